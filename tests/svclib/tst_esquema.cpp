#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/EsquemaSQLite.h"
#include "svclib/SvcData.h"
#include "svclib/SvcLog.h"
#include "svclib/SvcUtil.h"
#include "svclib/sqlite/FormaCanonica.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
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
    void danadaNoSeAbreYDiceComoRecuperarla();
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

void TstEsquema::danadaNoSeAbreYDiceComoRecuperarla() {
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
    auto tamano = SvcData::AbreRecordset(QStringLiteral("PRAGMA page_size"));
    const qint64 pagina = tamano.campo(0).toLongLong();
    tamano.cierra();
    SvcData::Desconectar();
    QVERIFY(raiz > 1);
    {
        // The page type of the table's root becomes one that does not exist.
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((raiz - 1) * pagina));
        QCOMPARE(f.write(QByteArray(1, '\x07')), 1);
    }
    const QByteArray antes = ArchivoDePrueba::huella(ruta);
    OperadorGuion op;
    QVERIFY(!conecta(ruta));
    QCOMPARE(op.mensajes.size(), 1);
    const QString texto = op.mensajes[0].texto;
    QVERIFY2(texto.contains(QStringLiteral("está dañada")) && texto.contains(ruta), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral(".recover")) && texto.contains(QStringLiteral("respaldo")),
             qPrintable(texto));
    QCOMPARE(ArchivoDePrueba::huella(ruta), antes);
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
