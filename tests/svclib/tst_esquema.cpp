#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/ArchivoEmbebido.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/EsquemaSQLite.h"
#include "svclib/SvcData.h"
#include "svclib/SvcLog.h"
#include "svclib/SvcUtil.h"
#include "svclib/sqlite/FormaCanonica.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

using Ordenes = QList<QPair<QString, QString>>;

const Ordenes kOrdenes{{QStringLiteral("000100000001A"), QStringLiteral("primera")},
                       {QStringLiteral("000100000002A"), QStringLiteral("O'Brien; con ñandú")},
                       {QStringLiteral("000200000001B"), QStringLiteral("tercera")}};

quint32 enteroDeCabecera(const QString& ruta, int posicion) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray b = f.read(100);
    return b.size() == 100 ? qFromBigEndian<quint32>(b.constData() + posicion) : 0;
}

// A stamp as the open session reads it (the header on disk may lag behind the WAL).
quint32 pragma(const QString& nombre) {
    auto rs = SvcData::AbreRecordset(QStringLiteral("PRAGMA ") + nombre);
    return static_cast<quint32>(rs.campo(0).toLongLong());
}

bool conecta(const QString& ruta) {
    SvcData::parametros() = SvcData::Parametros{};
    SvcData::parametros().BaseDatos = ruta;
    return SvcData::Conectar(true);
}

Ordenes ordenesGuardadas() {
    Ordenes r;
    auto rs = SvcData::AbreRecordset(
        QStringLiteral("SELECT IdOrden, Observaciones FROM V_MV_OPHarina ORDER BY IdOrden"));
    for (; !rs.Eof(); rs.MoveNext())
        r << qMakePair(rs.campo(0).toString(), rs.campo(1).toString());
    return r;
}

// A folder of version folders: copies of the built-in ones up to `hasta` (all of them and the
// demo data when 0), plus the extra version folders given (number -> scripts).
void armaCarpeta(const QString& destino, int hasta, const QMap<int, QString>& extras) {
    const QDir incluida(QStringLiteral(":/schema/sqlite"));
    for (const QString& sub : incluida.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (hasta > 0 && (sub == QStringLiteral("demo") || sub.toInt() > hasta)) continue;
        QDir().mkpath(destino + u'/' + sub);
        const QDir origen(incluida.filePath(sub));
        for (const QString& f : origen.entryList(QDir::Files))
            QVERIFY(QFile::copy(origen.filePath(f), destino + u'/' + sub + u'/' + f));
    }
    for (auto it = extras.constBegin(); it != extras.constEnd(); ++it) {
        const QString sub = destino + QStringLiteral("/%1").arg(it.key(), 4, 10, QLatin1Char('0'));
        QDir().mkpath(sub);
        QFile f(sub + QStringLiteral("/10_prueba.sql"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(it.value().toUtf8());
    }
}

// Every column of every movement, in posting order (NULL told apart from 0 and the empty text);
// with `comoClaves`, each code in the canonical form the current schema keeps.
QList<QVariantList> movimientos(bool comoClaves = false) {
    QList<QVariantList> r;
    auto rs = SvcData::AbreRecordset(QStringLiteral("SELECT * FROM V_MV_STOCK ORDER BY IdMovimiento"));
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList fila;
        for (int i = 0; i < rs.cantidadCampos(); ++i) {
            QVariant v = rs.campo(i).isNull() ? QVariant(QStringLiteral("<NULL>")) : rs.campo(i);
            if (comoClaves && !rs.campo(i).isNull() && FormaCanonica::esColumnaDeClave(rs.nombreCampo(i)))
                v = FormaCanonica::canonica(v.toString());
            fila << v;
        }
        r << fila;
    }
    return r;
}

// A balance through a stock view, and whether SQLite reads it by a seek on the movements.
QPair<double, bool> saldo(const QString& sql) {
    QSqlQuery plan(SvcData::conexion().db());
    bool busca = false;
    if (plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        while (plan.next())
            busca =
                busca || plan.value(3).toString().contains(QStringLiteral("USING INDEX IX_Stock_Articulo ("));
    plan.finish();
    auto rs = SvcData::AbreRecordset(sql);
    return {rs.Eof() ? 0.0 : rs.campo(0).toDouble(), busca};
}

// A tool run on a file: its standard output (rows "a|b", one a line) or, when it failed, "error: "
// and its standard error.
QString herramienta(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return QStringLiteral("error: no terminó");
    const QString salida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("error: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
    return salida;
}

QString python() {
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(debian) ? debian : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// One statement (or, for the shell, a dot command) through the sqlite3 shell or Python's sqlite3,
// with nothing loaded.
QString enHerramienta(const QString& cual, const QString& ruta, const QString& sql) {
    if (cual == QStringLiteral("sqlite3"))
        return herramienta(QStringLiteral("sqlite3"),
                           {QStringLiteral("-bail"), QStringLiteral("-batch"), ruta, sql});
    return herramienta(
        python(), {QStringLiteral("-c"),
                   QStringLiteral("import sqlite3, sys\n"
                                  "c = sqlite3.connect(sys.argv[1])\n"
                                  "try:\n"
                                  "    filas = c.execute(sys.argv[2]).fetchall()\n"
                                  "    c.commit()\n"
                                  "except sqlite3.Error as e:\n"
                                  "    sys.exit(str(e))\n"
                                  "print('\\n'.join('|'.join('' if v is None else str(v) for v in f) for f "
                                  "in filas))\n"),
                   ruta, sql});
}

// The file copied through the tool's own dump into a new one.
QString volcadoEnOtro(const QString& cual, const QString& ruta, const QString& destino) {
    if (cual == QStringLiteral("sqlite3"))
        return herramienta(QStringLiteral("/bin/sh"),
                           {QStringLiteral("-c"),
                            QStringLiteral("sqlite3 -bail \"$0\" .dump | sqlite3 -bail \"$1\""), ruta,
                            destino});
    return herramienta(python(), {QStringLiteral("-c"),
                                  QStringLiteral("import sqlite3, sys\n"
                                                 "a = sqlite3.connect(sys.argv[1])\n"
                                                 "b = sqlite3.connect(sys.argv[2])\n"
                                                 "b.executescript('\\n'.join(a.iterdump()))\n"),
                                  ruta, destino});
}

// The rows the program reads for a statement, as the tools print them.
QString enPrograma(const QString& sql) {
    QStringList filas;
    for (auto rs = SvcData::AbreRecordset(sql); !rs.Eof(); rs.MoveNext()) {
        QStringList valores;
        for (int i = 0; i < rs.cantidadCampos(); ++i)
            valores << rs.campo(i).toString();
        filas << valores.join(u'|');
    }
    return filas.join(u'\n');
}

} // namespace

class TstEsquema : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nuevaLlevaMarcaYVersion();
    void ajenosNoSeTocan_data();
    void ajenosNoSeTocan();
    void sinVersionSeReconoceYSeMarca();
    void versionAnteriorSeActualizaConSusFilas();
    void actualizacionFallidaNoDejaNada();
    void movimientosDeVersion4SeConservan_data();
    void movimientosDeVersion4SeConservan();
    void danadaNoSeEscribeYDiceComoRecuperarla_data();
    void danadaNoSeEscribeYDiceComoRecuperarla();
    void herramientasUsanElArchivo_data();
    void herramientasUsanElArchivo();
    void gemelosDeLaVersion2SeConservan();
    void clavesDelEsquemaSonLasDelDialecto();
    void esquemaComoElDeLosGuionesSeReconoceSinLeerTablas_data();
    void esquemaComoElDeLosGuionesSeReconoceSinLeerTablas();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_carpetaArchivos;
};

void TstEsquema::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // The files under test sit in a folder of their own, so the log never counts as a neighbour.
    m_carpetaArchivos = m_dir->filePath(QStringLiteral("bases"));
    QDir().mkpath(m_carpetaArchivos);
    SvcLog::estableceArchivo(m_dir->filePath(QStringLiteral("opharina.log")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use")));
}

void TstEsquema::cleanup() {
    SvcData::Desconectar();
    EsquemaSQLite::estableceCarpeta(QString());
}

void TstEsquema::nuevaLlevaMarcaYVersion() {
    const QString ruta = m_carpetaArchivos + QStringLiteral("/nueva.db");
    OperadorGuion op;
    QVERIFY(conecta(ruta));
    QVERIFY(EsquemaSQLite::versionUltima() >= 1);
    QCOMPARE(enteroDeCabecera(ruta, 68), EsquemaSQLite::IdAplicacion);
    QCOMPARE(enteroDeCabecera(ruta, 60), quint32(EsquemaSQLite::versionUltima()));
    QVERIFY(SvcData::ExisteValor(QStringLiteral("V_MV_OPHarina"), QStringLiteral("000300000041X"),
                                 QStringLiteral("IdOrden"))); // demo data
    // Nothing of the making is left beside it.
    const QStringList vecinos = QDir(m_carpetaArchivos).entryList(QDir::Files);
    QVERIFY2(vecinos.filter(QStringLiteral(".nueva-")).isEmpty(), qPrintable(vecinos.join(u' ')));
    QVERIFY(op.sinSorpresas());
}

void TstEsquema::ajenosNoSeTocan_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("no es SQLite") << "texto"
                                  << "no es un archivo de base de datos SQLite";
    QTest::newRow("SQLite de otro programa") << "ajena"
                                             << "le faltan tablas o columnas";
    QTest::newRow("SQLite de otro programa en WAL") << "ajena wal"
                                                    << "le faltan tablas o columnas";
    QTest::newRow("SQLite sin tablas") << "sin tablas"
                                       << "sin tablas";
    QTest::newRow("otro application_id") << "otro id"
                                         << "de otro programa (application_id 0x12345678";
    QTest::newRow("sin versión y le falta una columna") << "falta columna"
                                                        << "V_MV_OPHarina.Observaciones";
    QTest::newRow("versión más nueva") << "más nueva"
                                       << "es de una versión más nueva del programa";
    QTest::newRow("vacío") << "vacío"
                           << "está vacío (0 bytes)";
}

void TstEsquema::ajenosNoSeTocan() {
    QFETCH(QString, tipo);
    QFETCH(QString, mensaje);
    const QString ruta = m_carpetaArchivos + QStringLiteral("/archivo.db");
    if (tipo == QStringLiteral("texto")) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    } else if (tipo.startsWith(QStringLiteral("ajena"))) {
        ArchivoDePrueba::ajena(ruta, tipo.endsWith(QStringLiteral("wal")));
    } else if (tipo == QStringLiteral("sin tablas")) {
        ArchivoDePrueba::ejecuta(ruta,
                                 {QStringLiteral("CREATE TABLE t (x)"), QStringLiteral("DROP TABLE t")});
    } else if (tipo == QStringLiteral("otro id")) {
        ArchivoDePrueba::sinVersion(ruta, kOrdenes);
        ArchivoDePrueba::ejecuta(ruta, {QStringLiteral("PRAGMA application_id = %1").arg(0x12345678)});
    } else if (tipo == QStringLiteral("falta columna")) {
        ArchivoDePrueba::sinVersion(ruta, kOrdenes);
        ArchivoDePrueba::ejecuta(ruta,
                                 {QStringLiteral("ALTER TABLE V_MV_OPHarina DROP COLUMN Observaciones")});
    } else if (tipo == QStringLiteral("más nueva")) {
        ArchivoDePrueba::sinVersion(ruta, kOrdenes);
        ArchivoDePrueba::ejecuta(
            ruta, {QStringLiteral("PRAGMA application_id = %1").arg(EsquemaSQLite::IdAplicacion),
                   QStringLiteral("PRAGMA user_version = %1").arg(EsquemaSQLite::versionUltima() + 1)});
    } else if (tipo == QStringLiteral("vacío")) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QByteArray antes = ArchivoDePrueba::huella(ruta);
    OperadorGuion op;
    QVERIFY(!conecta(ruta));
    QVERIFY(!SvcData::Conectado());
    QCOMPARE(op.mensajes.size(), 1);
    QVERIFY2(op.mensajes[0].texto.contains(mensaje), qPrintable(op.mensajes[0].texto));
    QVERIFY2(op.mensajes[0].texto.contains(ruta), qPrintable(op.mensajes[0].texto));
    // Not a byte, not a time stamp, no journal, -wal or -shm beside it.
    QCOMPARE(ArchivoDePrueba::huella(ruta), antes);
}

void TstEsquema::sinVersionSeReconoceYSeMarca() {
    const QString ruta = m_carpetaArchivos + QStringLiteral("/antigua.db");
    ArchivoDePrueba::sinVersion(ruta, kOrdenes);
    QCOMPARE(enteroDeCabecera(ruta, 68), 0u);
    OperadorGuion op;
    QVERIFY(conecta(ruta));
    QCOMPARE(pragma(QStringLiteral("application_id")), EsquemaSQLite::IdAplicacion);
    QCOMPARE(pragma(QStringLiteral("user_version")), quint32(EsquemaSQLite::versionUltima()));
    QCOMPARE(ordenesGuardadas(), kOrdenes);
    QVERIFY(op.sinSorpresas());
}

void TstEsquema::versionAnteriorSeActualizaConSusFilas() {
    // A file of version 1, made by a program that knew only version 1.
    const QString soloPrimera = m_dir->filePath(QStringLiteral("esquema-1"));
    armaCarpeta(soloPrimera, 1, {});
    EsquemaSQLite::estableceCarpeta(soloPrimera);
    QCOMPARE(EsquemaSQLite::versionUltima(), 1);
    const QString ruta = m_carpetaArchivos + QStringLiteral("/version1.db");
    QVERIFY(conecta(ruta));
    for (const auto& [id, obs] : kOrdenes)
        SvcData::conexion().Execute(
            QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, Observaciones) VALUES (%1, %2)")
                .arg(SvcData::LiteralTexto(id), SvcData::LiteralTexto(obs)));
    const Ordenes antes = ordenesGuardadas();
    SvcData::Desconectar();
    QCOMPARE(enteroDeCabecera(ruta, 60), 1u);

    // The next program: every version it ships plus one more that adds a column and a table.
    const int siguiente = [] {
        EsquemaSQLite::estableceCarpeta(QString());
        return EsquemaSQLite::versionUltima() + 1;
    }();
    const QString conSiguiente = m_dir->filePath(QStringLiteral("esquema-siguiente"));
    armaCarpeta(
        conSiguiente, 0,
        {{siguiente, QStringLiteral("ALTER TABLE V_MV_OPHarina ADD COLUMN Turno VARCHAR(10);\n"
                                    "CREATE TABLE TA_TURNOS (Turno VARCHAR(10) NOT NULL PRIMARY KEY);\n"
                                    "INSERT INTO TA_TURNOS VALUES ('mañana'), ('tarde');\n")}});
    EsquemaSQLite::estableceCarpeta(conSiguiente);
    OperadorGuion op;
    QVERIFY(conecta(ruta));
    QCOMPARE(pragma(QStringLiteral("user_version")), quint32(siguiente));
    QCOMPARE(ordenesGuardadas(), antes);
    QCOMPARE(ordenesGuardadas(), kOrdenes);
    auto turnos = SvcData::AbreRecordset(QStringLiteral("SELECT count(*) FROM TA_TURNOS"));
    QCOMPARE(turnos.campo(0).toInt(), 2);
    turnos.cierra();
    QCOMPARE(SvcData::conexion().Execute(QStringLiteral("UPDATE V_MV_OPHarina SET Turno = 'tarde'")), 3);
    QVERIFY(op.sinSorpresas());
}

void TstEsquema::actualizacionFallidaNoDejaNada() {
    const QString ruta = m_carpetaArchivos + QStringLiteral("/molino.db");
    QVERIFY(conecta(ruta));
    const Ordenes antes = ordenesGuardadas();
    SvcData::Desconectar();
    const int ultima = EsquemaSQLite::versionUltima();
    const QString rota = m_dir->filePath(QStringLiteral("esquema-roto"));
    armaCarpeta(rota, 0,
                {{ultima + 1, QStringLiteral("ALTER TABLE V_MV_OPHarina ADD COLUMN Turno VARCHAR(10);\n"
                                             "DELETE FROM V_MV_OPHarina;\n"
                                             "INSERT INTO tabla_que_no_existe VALUES (1);\n")}});
    EsquemaSQLite::estableceCarpeta(rota);
    {
        OperadorGuion op;
        QVERIFY(!conecta(ruta));
        QCOMPARE(op.mensajes.size(), 1);
        QVERIFY2(op.mensajes[0].texto.contains(QStringLiteral("tabla_que_no_existe")),
                 qPrintable(op.mensajes[0].texto));
    }
    EsquemaSQLite::estableceCarpeta(QString());
    QVERIFY(conecta(ruta));
    QCOMPARE(pragma(QStringLiteral("user_version")), quint32(ultima));
    QCOMPARE(ordenesGuardadas(), antes);
    QCOMPARE(SvcData::conexion().tamanoColumna(QStringLiteral("V_MV_OPHarina"), QStringLiteral("Turno")), -1);
}

// Movements of a version-4 file keep every column through the upgrade (the codes in their canonical
// form, without the padding and with accented lower case in upper case), and their balances, read
// by article and deposit through the index.
void TstEsquema::movimientosDeVersion4SeConservan_data() {
    // TC, IdComprobante, IdComplemento, IdDeposito, IdArticulo, NroLote, NroSerie, Cantidad
    QTest::addColumn<QString>("valores");
    QTest::addColumn<QString>("articulo");
    QTest::addColumn<QString>("deposito");
    QTest::newRow("compra sin complemento, con serie")
        << "'RMC ', '000100000001X', NULL, '0001', 'CERN-120                 ', NULL, "
           "'S-0001                   ', 1"
        << "CERN-120"
        << "0001";
    QTest::newRow("ajuste con complemento 0 y lote, código en minúsculas")
        << "'AJ  ', '000100000002X', 0, '0002', 'trigo-pan                ', 'L-7                      ', "
           "NULL, 250.5"
        << "TRIGO-PAN"
        << "0002";
    QTest::newRow("código con eñe y lote y serie, salida")
        << "'OP  ', '000300000001X', 3, '0001', 'ÑANDÚ-1                  ', 'lñ-1                     ', "
           "'s-9                      ', -3"
        << "ñandú-1"
        << "0001";
    QTest::newRow("código que ocupa todo el ancho")
        << "'FC  ', '000100000004A', 1, 'D1  ', 'ABCDEFGHIJKLMNOPQRSTUVWXY', 'L', 'S', 2"
        << "ABCDEFGHIJKLMNOPQRSTUVWXY"
        << "d1";
}

void TstEsquema::movimientosDeVersion4SeConservan() {
    QFETCH(QString, valores);
    QFETCH(QString, articulo);
    QFETCH(QString, deposito);
    const QString hasta4 = m_dir->filePath(QStringLiteral("esquema-4"));
    armaCarpeta(hasta4, 4, {});
    EsquemaSQLite::estableceCarpeta(hasta4);
    const QString ruta = m_carpetaArchivos + QStringLiteral("/version4.db");
    QVERIFY(conecta(ruta));
    // The case's movement three times, as three sequences of its document, written as that version
    // wrote them (the statements of this program would put the codes in canonical form).
    for (int secuencia = 1; secuencia <= 3; ++secuencia) {
        QSqlQuery q(SvcData::conexion().db());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, IdDeposito, "
                                      "IdArticulo, NroLote, NroSerie, Cantidad, Secuencia) VALUES (%1, %2)")
                           .arg(valores)
                           .arg(secuencia)));
    }
    const QString padded = SvcData::LiteralTexto(SvcUtil::AnchoFijo(articulo, 25));
    const QString dep = SvcData::LiteralTexto(SvcUtil::AnchoFijo(deposito, 4));
    const QStringList consultas{
        QStringLiteral("SELECT STOCK FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = %1 AND IDDEPOSITO = %2")
            .arg(padded, dep),
        QStringLiteral(
            "SELECT SUM(Cantidad) FROM STK_SERIES_Y_LOTES WHERE IdArticulo = %1 AND IdDeposito = %2")
            .arg(padded, dep)};
    const QList<QVariantList> antes = movimientos();
    const QList<QVariantList> esperados = movimientos(true);
    QCOMPARE(antes.size(), 3);
    QCOMPARE(antes[0][7].toString().size(), 25); // IdArticulo as that version stored it, padded
    QList<double> saldosAntes;
    for (const QString& c : consultas)
        saldosAntes << saldo(c).first;
    QVERIFY(saldosAntes[0] != 0);
    SvcData::Desconectar();
    QCOMPARE(enteroDeCabecera(ruta, 60), 4u);

    EsquemaSQLite::estableceCarpeta(QString());
    OperadorGuion op;
    QVERIFY(conecta(ruta));
    QCOMPARE(pragma(QStringLiteral("user_version")), quint32(EsquemaSQLite::versionUltima()));
    QCOMPARE(movimientos(), esperados);
    for (int i = 0; i < consultas.size(); ++i) {
        const auto [despues, busca] = saldo(consultas[i]);
        QCOMPARE(despues, saldosAntes[i]);
        QVERIFY2(busca, qPrintable(consultas[i]));
    }
    QVERIFY(op.sinSorpresas());
}

// A damaged page is never written past: met while in use it stops that statement and every later
// write with the message of a damaged file; after a session that did not end cleanly the start
// checks the whole file and refuses it. Either way the file keeps every byte.
void TstEsquema::danadaNoSeEscribeYDiceComoRecuperarla_data() {
    QTest::addColumn<bool>("terminoMal");
    QTest::addColumn<bool>("numeroReusado"); // the mark's process id now names a later process
    QTest::newRow("cerrada bien: el daño se encuentra al leer") << false << false;
    QTest::newRow("sesión anterior interrumpida: se verifica al abrir") << true << false;
    QTest::newRow("corte de luz: el número de la sesión es hoy de otro proceso") << true << true;
}

void TstEsquema::danadaNoSeEscribeYDiceComoRecuperarla() {
    QFETCH(bool, terminoMal);
    QFETCH(bool, numeroReusado);
    const QString ruta = m_carpetaArchivos + QStringLiteral("/molino.db");
    QVERIFY(conecta(ruta));
    // Enough orders for the table to span many pages, so one of them can be damaged alone.
    SvcData::conexion().Execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO V_MV_OPHarina (IdOrden, Observaciones) "
                       "SELECT '0005' || substr('00000000' || i, -8) || 'X', hex(randomblob(60)) FROM n"));
    auto rs = SvcData::AbreRecordset(
        QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = 'V_MV_OPHarina'"));
    const qint64 raiz = rs.campo(0).toLongLong();
    rs.cierra();
    SvcData::conexion().Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    SvcData::Desconectar();
    QVERIFY(raiz > 1);
    {
        // The page type of the table's root becomes one that does not exist.
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((raiz - 1) * 4096));
        QCOMPARE(f.write(QByteArray(1, '\x07')), 1);
    }
    // A process that is no longer running left its mark: that session did not end cleanly.
    qint64 muerto = 4194000;
    while (ArchivoEmbebido::procesoVivo(muerto))
        --muerto;
    if (numeroReusado) {
        // Written long before this process started, under its number.
        QFile marca(QStringLiteral("%1.en-uso-%2").arg(ruta).arg(QCoreApplication::applicationPid()));
        QVERIFY(marca.open(QIODevice::WriteOnly));
        QVERIFY(
            marca.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
    } else if (terminoMal) {
        QVERIFY(QFile(QStringLiteral("%1.en-uso-%2").arg(ruta).arg(muerto)).open(QIODevice::WriteOnly));
    }
    const QByteArray antes = ArchivoDePrueba::huella(ruta);
    const auto diceComoSeguir = [&](const QString& texto) {
        QVERIFY2(texto.contains(QStringLiteral("está dañada")) && texto.contains(ruta), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("opharina --recuperar \"%1\"").arg(ruta)), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("respaldo diario")), qPrintable(texto));
    };
    OperadorGuion op;
    if (terminoMal) {
        QVERIFY(!conecta(ruta));
        QCOMPARE(op.mensajes.size(), 1);
        diceComoSeguir(op.mensajes[0].texto);
        QCOMPARE(ArchivoDePrueba::huella(ruta), antes);
        return;
    }
    QVERIFY(conecta(ruta));
    int numero = 0;
    try {
        SvcData::AbreRecordset(
            QStringLiteral("SELECT count(*) FROM V_MV_OPHarina WHERE Observaciones <> ''"));
    } catch (const ErrorEjecucion& e) {
        numero = e.numero();
        diceComoSeguir(e.descripcion());
    }
    QCOMPARE(numero, ArchivoEmbebido::ErrorArchivoDanado);
    // Intact tables are still read; nothing is written any more, not even to them.
    QVERIFY(SvcData::ExisteValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("C0001"),
                                 QStringLiteral("Codigo")));
    numero = 0;
    try {
        SvcData::conexion().Execute(
            QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('N1', 'Nuevo')"));
    } catch (const ErrorEjecucion& e) {
        numero = e.numero();
        diceComoSeguir(e.descripcion());
    }
    QCOMPARE(numero, ArchivoEmbebido::ErrorArchivoDanado);
    SvcData::Desconectar();
    // Its mark stays: the next start checks the file whole, and refuses it.
    QVERIFY(
        !ArchivoEmbebido::marcasHuerfanas(ruta).isEmpty() ||
        QFileInfo::exists(QStringLiteral("%1.en-uso-%2").arg(ruta).arg(QCoreApplication::applicationPid())));
    QVERIFY(!conecta(ruta));
    QCOMPARE(op.mensajes.size(), 1);
    diceComoSeguir(op.mensajes[0].texto);
    QCOMPARE(ArchivoDePrueba::huella(ruta).left(64), antes.left(64)); // the bytes; its marks differ
}

// The file the program writes is an ordinary SQLite file: the sqlite3 shell and Python's sqlite3
// read, check, copy and change it with nothing loaded, and a statement as the program sends it
// (its trace) answers the same there as in the program. What a tool writes either keeps the keys
// as the program needs them or is refused by the file itself.
void TstEsquema::herramientasUsanElArchivo_data() {
    QTest::addColumn<QString>("herramienta");
    QTest::addColumn<QString>("operacion");
    for (const char* h : {"sqlite3", "python3"})
        for (const char* o : {"cuenta", "where con minúsculas", "where con eñe y blancos", "order by", "like",
                              "saldo por la vista", "integrity_check", "volcado en otro archivo", "vacuum",
                              "update de un nombre", "update de una clave fuera de forma",
                              "insert de una clave repetida en otro caso"})
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(h), QString::fromUtf8(o))))
                << QString::fromLatin1(h) << QString::fromUtf8(o);
}

void TstEsquema::herramientasUsanElArchivo() {
    QFETCH(QString, herramienta);
    QFETCH(QString, operacion);
    if (herramienta == QStringLiteral("python3"))
        QVERIFY2(!python().isEmpty(), "falta python3: lo instala scripts/deps.sh");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(),
             "falta sqlite3: lo instala scripts/deps.sh");
    const QString ruta = m_carpetaArchivos + QStringLiteral("/molino.db");
    QVERIFY(conecta(ruta));
    Conexion& c = SvcData::conexion();
    for (const char* fila :
         {"'lñ-1', 'Ñandú S.A.'", "'LÑ-2   ', 'panadería del sur'", "'c0099 ', 'Señor Molinero'"})
        c.Execute(QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES (%1)")
                      .arg(QString::fromUtf8(fila)));
    // Each statement as the program sends it, and its answer in the program.
    const QMap<QString, QString> lecturas{
        {QStringLiteral("cuenta"), QStringLiteral("SELECT count(*) FROM V_MV_OPHarina")},
        {QStringLiteral("where con minúsculas"),
         QStringLiteral("SELECT IdOrden, TipoTrigo FROM V_MV_OPHarina WHERE IdOrden = '000300000041x'")},
        {QStringLiteral("where con eñe y blancos"),
         QStringLiteral("SELECT Codigo, Razon_Social FROM VT_CLIENTES WHERE Codigo = 'lñ-2  '")},
        {QStringLiteral("order by"), QStringLiteral("SELECT Codigo FROM VT_CLIENTES ORDER BY Codigo")},
        {QStringLiteral("like"),
         QStringLiteral("SELECT Codigo FROM VT_CLIENTES WHERE Razon_Social LIKE '%PANADER%' "
                        "ORDER BY Codigo")},
        {QStringLiteral("saldo por la vista"),
         QStringLiteral("SELECT printf('%.4f', STOCK) FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = 'har000' "
                        "AND IDDEPOSITO = '0001'")},
    };
    QString comoEnPrograma;
    QString respuesta;
    if (lecturas.contains(operacion)) {
        const QString sql = c.traduce(lecturas[operacion]);
        respuesta = enPrograma(sql);
        QVERIFY2(!respuesta.isEmpty(), qPrintable(sql));
        comoEnPrograma = sql;
    }
    SvcData::Desconectar();
    if (!comoEnPrograma.isEmpty()) {
        QCOMPARE(enHerramienta(herramienta, ruta, comoEnPrograma), respuesta);
        return;
    }
    const auto integra = [&](const QString& archivo) {
        QCOMPARE(enHerramienta(QStringLiteral("sqlite3"), archivo, QStringLiteral("PRAGMA integrity_check")),
                 QStringLiteral("ok"));
    };
    const QString ordenes = QStringLiteral("SELECT count(*) FROM V_MV_OPHarina");
    const QString cuantas = enHerramienta(herramienta, ruta, ordenes);
    if (operacion == QStringLiteral("integrity_check")) {
        QCOMPARE(enHerramienta(herramienta, ruta, QStringLiteral("PRAGMA integrity_check")),
                 QStringLiteral("ok"));
    } else if (operacion == QStringLiteral("volcado en otro archivo")) {
        const QString otro = m_carpetaArchivos + QStringLiteral("/volcado.db");
        QCOMPARE(volcadoEnOtro(herramienta, ruta, otro), QString());
        integra(otro);
        QCOMPARE(enHerramienta(herramienta, otro, ordenes), cuantas);
        // The copy is a database of the program, as it was.
        QVERIFY(conecta(otro));
        QCOMPARE(enPrograma(ordenes), cuantas);
        QVERIFY(SvcData::ExisteValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("LÑ-1"),
                                     QStringLiteral("Codigo")));
    } else if (operacion == QStringLiteral("vacuum")) {
        QCOMPARE(enHerramienta(herramienta, ruta, QStringLiteral("VACUUM")), QString());
        integra(ruta);
        QCOMPARE(enHerramienta(herramienta, ruta, ordenes), cuantas);
    } else if (operacion == QStringLiteral("update de un nombre")) {
        QCOMPARE(
            enHerramienta(herramienta, ruta,
                          QStringLiteral("UPDATE VT_CLIENTES SET Razon_Social = 'Molinería Ñ' WHERE Codigo = "
                                         "'C0001'")),
            QString());
        integra(ruta);
        QVERIFY(conecta(ruta));
        QCOMPARE(SvcData::BuscaValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("c0001"),
                                     QStringLiteral("Codigo"), QStringLiteral("Razon_Social"))
                     .toString(),
                 QStringLiteral("Molinería Ñ"));
    } else {
        // The file refuses what would make two keys equal for the program, or a key out of form.
        const bool fueraDeForma = operacion == QStringLiteral("update de una clave fuera de forma");
        const QString sql =
            fueraDeForma
                ? QStringLiteral("UPDATE VT_CLIENTES SET Codigo = 'ñ-9 ' WHERE Codigo = 'C0002'")
                : QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('c0001', 'x')");
        const QString r = enHerramienta(herramienta, ruta, sql);
        QVERIFY2(r.startsWith(QStringLiteral("error: ")) &&
                     r.contains(fueraDeForma ? QStringLiteral("CHECK constraint failed: Codigo")
                                             : QStringLiteral("UNIQUE constraint failed")),
                 qPrintable(r));
        integra(ruta);
        QVERIFY(conecta(ruta));
        QVERIFY(SvcData::ExisteValor(QStringLiteral("VT_CLIENTES"), QStringLiteral("c0002"),
                                     QStringLiteral("Codigo")));
    }
}

// A version-2 file may hold a stock movement twice under one sequence (that version could write
// them). The upgrade keeps every movement, the repeated ones under new sequences of their document,
// and says which in the log and to the operator; the file as it was is kept first, and the upgraded
// one is compacted.
void TstEsquema::gemelosDeLaVersion2SeConservan() {
    const QString hasta2 = m_dir->filePath(QStringLiteral("esquema-2"));
    armaCarpeta(hasta2, 2, {});
    EsquemaSQLite::estableceCarpeta(hasta2);
    const QString ruta = m_carpetaArchivos + QStringLiteral("/version2.db");
    QVERIFY(conecta(ruta));
    const QString movimiento =
        QStringLiteral("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, "
                       "IdArticulo, Cantidad) "
                       "VALUES ('RM  ', '%1', %2, %3, '0001', 'HAR000                   ', %4)");
    for (const QString& sql :
         {movimiento.arg(QStringLiteral("000100000007X"), QStringLiteral("0")).arg(1).arg(-5),
          movimiento.arg(QStringLiteral("000100000007X"), QStringLiteral("0")).arg(1).arg(-5),
          movimiento.arg(QStringLiteral("000100000007X"), QStringLiteral("0")).arg(2).arg(-3),
          movimiento.arg(QStringLiteral("000100000008X"), QStringLiteral("NULL")).arg(1).arg(-2),
          movimiento.arg(QStringLiteral("000100000008X"), QStringLiteral("NULL")).arg(1).arg(-7)}) {
        QSqlQuery q(SvcData::conexion().db());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
    const QString saldo =
        QStringLiteral("SELECT STOCK FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = 'HAR000' AND "
                       "IDDEPOSITO = '0001'");
    const double antes = SvcData::AbreRecordset(saldo).campo(0).toDouble();
    SvcData::Desconectar();
    QCOMPARE(enteroDeCabecera(ruta, 60), 2u);

    EsquemaSQLite::estableceCarpeta(QString());
    OperadorGuion op;
    QVERIFY(conecta(ruta));
    QCOMPARE(pragma(QStringLiteral("user_version")), quint32(EsquemaSQLite::versionUltima()));
    QCOMPARE(SvcData::AbreRecordset(saldo).campo(0).toDouble(), antes);
    auto rs = SvcData::AbreRecordset(
        QStringLiteral("SELECT IdComprobante || ':' || Secuencia FROM V_MV_STOCK WHERE "
                       "IdComprobante IN ('000100000007X', '000100000008X') ORDER BY "
                       "IdMovimiento"));
    QStringList secuencias;
    for (; !rs.Eof(); rs.MoveNext())
        secuencias << rs.campo(0).toString();
    QCOMPARE(secuencias, QStringList({"000100000007X:1", "000100000007X:3", "000100000007X:2",
                                      "000100000008X:1", "000100000008X:2"}));
    const QStringList avisos = SvcData::avisosAlConectar();
    QCOMPARE(avisos.size(), 1);
    QVERIFY2(avisos[0].contains(ruta) && avisos[0].contains(QStringLiteral("se conservaron todos")),
             qPrintable(avisos[0]));
    QFile log(m_dir->filePath(QStringLiteral("opharina.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString registro = QString::fromUtf8(log.readAll());
    QVERIFY2(registro.contains(
                 QStringLiteral("Comprobante RM 000100000007X (complemento 0): el movimiento de stock")) &&
                 registro.contains(QStringLiteral("con los mismos datos; se conservan los dos")) &&
                 registro.contains(QStringLiteral("Comprobante RM 000100000008X: el movimiento de stock")),
             qPrintable(registro));
    // Compacted: the rebuilt tables left no free pages.
    QCOMPARE(SvcData::AbreRecordset(QStringLiteral("PRAGMA freelist_count")).campo(0).toInt(), 0);
    SvcData::Desconectar();
    // The copy from before is the version-2 file with its twins.
    const QString copia = EsquemaSQLite::copiaPrevia(ruta, 2);
    QCOMPARE(enteroDeCabecera(copia, 60), 2u);
    {
        // Read with the old version's collation, which the program's connections register.
        QSqlDatabase vieja = SvcData::abreSQLite(QStringLiteral("copia-previa"), copia, {});
        QSqlQuery q(vieja);
        QVERIFY(
            q.exec(QStringLiteral("SELECT count(*) FROM V_MV_STOCK WHERE IdComprobante IN ('000100000007X', "
                                  "'000100000008X') AND Secuencia = 1")) &&
            q.next());
        QCOMPARE(q.value(0).toInt(), 4);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copia-previa"));
    QVERIFY(op.sinSorpresas());
}

// The columns the dialect puts in canonical form are exactly those whose values the schema checks
// for it: one list in the code, one in the scripts, the same on every table.
void TstEsquema::clavesDelEsquemaSonLasDelDialecto() {
    QVERIFY(conecta(m_carpetaArchivos + QStringLiteral("/molino.db")));
    QSqlQuery q(SvcData::conexion().db());
    QVERIFY(q.exec(QStringLiteral(
        "SELECT m.name, m.sql, c.name, c.type FROM sqlite_master m, pragma_table_info(m.name) c "
        "WHERE m.type = 'table'")));
    int claves = 0;
    while (q.next()) {
        const QString columna = q.value(2).toString();
        const bool conRestriccion = q.value(1).toString().contains(FormaCanonica::restriccion(columna));
        const bool esTexto = q.value(3).toString().contains(QStringLiteral("CHAR"), Qt::CaseInsensitive);
        QVERIFY2(conRestriccion == (esTexto && FormaCanonica::esColumnaDeClave(columna)),
                 qPrintable(q.value(0).toString() + u'.' + columna));
        claves += conRestriccion;
    }
    QVERIFY(claves > 50);
}

QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"

void TstEsquema::esquemaComoElDeLosGuionesSeReconoceSinLeerTablas_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("comoLaReferencia");
    QTest::addColumn<QString>("falta");
    QTest::newRow("nueva") << "nueva" << true << "";
    QTest::newRow("de la versión 1, actualizada") << "version1" << true << "";
    QTest::newRow("con una tabla de otro programa") << "tablaDeMas" << false << "";
    QTest::newRow("sin una vista") << "sinVista" << false << "STK_SALDOS_UNIDADES";
}

// The check's quick answer (the schema's text is the scripts') must hold for every file the
// scripts made, new or upgraded, and never hide a missing view.
void TstEsquema::esquemaComoElDeLosGuionesSeReconoceSinLeerTablas() {
    QFETCH(QString, caso);
    QFETCH(bool, comoLaReferencia);
    QFETCH(QString, falta);
    const QString ruta = m_carpetaArchivos + QStringLiteral("/caso.db");
    if (caso == QStringLiteral("version1")) {
        const QString soloPrimera = m_dir->filePath(QStringLiteral("esquema-1"));
        armaCarpeta(soloPrimera, 1, {});
        EsquemaSQLite::estableceCarpeta(soloPrimera);
        QVERIFY(conecta(ruta));
        SvcData::Desconectar();
        EsquemaSQLite::estableceCarpeta(QString());
    }
    QVERIFY(conecta(ruta));
    if (caso == QStringLiteral("tablaDeMas"))
        SvcData::conexion().Execute(QStringLiteral("CREATE TABLE OTRO_PROGRAMA (Clave INTEGER)"));
    if (caso == QStringLiteral("sinVista")) SvcData::conexion().Execute(QStringLiteral("DROP VIEW ") + falta);
    QSqlDatabase db = SvcData::conexion().db();
    QCOMPARE(EsquemaSQLite::esComoLaReferencia(db, EsquemaSQLite::versionUltima()), comoLaReferencia);
    const QStringList faltan = EsquemaSQLite::faltantes(db, EsquemaSQLite::versionUltima());
    QCOMPARE(faltan, falta.isEmpty() ? QStringList() : QStringList{falta});
}
