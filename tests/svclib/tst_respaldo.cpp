// Copies of the embedded database: consistent while others write, restorable, kept per day.
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/ArchivoEmbebido.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/EsquemaSQLite.h"
#include "svclib/Rescate.h"
#include "svclib/Respaldo.h"
#include "svclib/SvcData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

QStringList ordenes() {
    QStringList r;
    auto rs = SvcData::AbreRecordset(QStringLiteral(
        "SELECT IdOrden || '|' || ifnull(Observaciones, '') FROM V_MV_OPHarina ORDER BY IdOrden"));
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.campo(0).toString();
    return r;
}

void agregaOrdenes(int desde, int cuantas) {
    Conexion& c = SvcData::conexion();
    Transaccion t(c);
    for (int i = desde; i < desde + cuantas; ++i)
        c.Execute(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden, Observaciones) VALUES ('0007%1X', %2)")
                      .arg(i, 8, 10, QLatin1Char('0'))
                      .arg(SvcData::LiteralTexto(QStringLiteral("orden %1 con 'comillas' y ñ").arg(i))));
    t.commit();
}

// A page of the file as a torn write leaves it: its first bytes kept, the rest of it zeros and
// a page type that does not exist.
void rompePagina(const QString& ruta, qint64 pagina, int desde) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek((pagina - 1) * 4096 + desde));
    QCOMPARE(f.write(QByteArray(1, '\x07') + QByteArray(4096 - desde - 1, '\0')), 4096 - desde);
}

qint64 uno(const QString& sql) {
    auto rs = SvcData::AbreRecordset(sql);
    return rs.Eof() ? -1 : rs.campo(0).toLongLong();
}

} // namespace

class TstRespaldo : public QObject {
    Q_OBJECT
private slots:
    void copiaConsistenteMientrasOtraEstacionGraba();
    void destinoExistenteNoSeSobrescribe();
    void diariaUnaPorDiaYSoloLasUltimas();
    void recuperaLoLegible_data();
    void recuperaLoLegible();
    void recuperarNoSobrescribeNiInventa();
    void verificacionDiariaVeLoQueUnaHerramientaRompio_data();
    void verificacionDiariaVeLoQueUnaHerramientaRompio();
};

void TstRespaldo::copiaConsistenteMientrasOtraEstacionGraba() {
    BaseDePrueba base;
    QVERIFY(base.abierta());
    agregaOrdenes(1, 500);
    const QStringList guardadas = ordenes();

    // Another station is in the middle of a save: its rows must not be in the copy, and the
    // copy must not wait for it.
    const QString otra = QStringLiteral("otra-estacion");
    {
        QSqlDatabase db = SvcData::abreSQLite(otra, base.ruta(), {});
        QVERIFY(db.isOpen());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO V_MV_OPHarina (IdOrden) VALUES ('000999999999X')")));

        const QString copia = QDir(base.dir()).filePath(QStringLiteral("copias/molino-copia.db"));
        Respaldo::copia(SvcData::conexion().db(), copia);
        QVERIFY(q.exec(QStringLiteral("COMMIT")));
        db.close();

        // Restored in place of a lost database, the copy holds every order and opens as ours.
        SvcData::Desconectar();
        const QString restaurada = QDir(base.dir()).filePath(QStringLiteral("restaurada.db"));
        QVERIFY(QFile::copy(copia, restaurada));
        OperadorGuion op;
        SvcData::parametros().BaseDatos = restaurada;
        QVERIFY(SvcData::Conectar(true));
        QCOMPARE(ordenes(), guardadas);
        QVERIFY(op.sinSorpresas());
    }
    QSqlDatabase::removeDatabase(otra);
}

void TstRespaldo::destinoExistenteNoSeSobrescribe() {
    BaseDePrueba base;
    QVERIFY(base.abierta());
    const QString destino = QDir(base.dir()).filePath(QStringLiteral("ya-existe.db"));
    {
        QFile f(destino);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("lo que ya estaba");
    }
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, Respaldo::copia(SvcData::conexion().db(), destino));
    QFile f(destino);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("lo que ya estaba"));
    QCOMPARE(QDir(base.dir()).entryList({QStringLiteral("*parcial*")}, QDir::Files), QStringList());
}

void TstRespaldo::diariaUnaPorDiaYSoloLasUltimas() {
    BaseDePrueba base;
    QVERIFY(base.abierta());
    const QDate primero(2026, 12, 1);
    for (int dia = 0; dia < 10; ++dia) {
        agregaOrdenes(dia * 10 + 1, 10);
        const QString hecha =
            Respaldo::diaria(SvcData::conexion().db(), base.ruta(), primero.addDays(dia), 7);
        QCOMPARE(
            hecha,
            QDir(Respaldo::carpetaDiaria(base.ruta()))
                .filePath(QStringLiteral("molino-%1.db").arg(primero.addDays(dia).toString(Qt::ISODate))));
        // A second start the same day keeps the first copy of the day.
        QCOMPARE(Respaldo::diaria(SvcData::conexion().db(), base.ruta(), primero.addDays(dia), 7), QString());
    }
    QStringList esperadas;
    for (int dia = 3; dia < 10; ++dia)
        esperadas << QStringLiteral("molino-%1.db").arg(primero.addDays(dia).toString(Qt::ISODate));
    QCOMPARE(QDir(Respaldo::carpetaDiaria(base.ruta())).entryList(QDir::Files, QDir::Name), esperadas);
    const QString ultima = Respaldo::ultimaDiaria(base.ruta());
    QCOMPARE(ultima, QDir(Respaldo::carpetaDiaria(base.ruta())).filePath(esperadas.last()));

    // The newest copy, put back in place of the database, holds every order.
    const QStringList guardadas = ordenes();
    SvcData::Desconectar();
    QVERIFY(QFile::remove(base.ruta()));
    QVERIFY(QFile::copy(ultima, base.ruta()));
    OperadorGuion op;
    QVERIFY(SvcData::Conectar(true));
    QCOMPARE(ordenes(), guardadas);
    QVERIFY(op.sinSorpresas());
}

// opharina --recuperar on real page damage: every order on a readable page reaches the new file,
// which has the current schema and nothing else; the damaged file is only read.
void TstRespaldo::recuperaLoLegible_data() {
    QTest::addColumn<QString>("dano");
    QTest::newRow("una hoja de la tabla de órdenes") << "hoja";
    QTest::newRow("la primera página de la tabla de órdenes") << "raíz";
    QTest::newRow("una página de un índice de órdenes") << "índice";
    QTest::newRow("la página del esquema") << "esquema";
    QTest::newRow("la página del esquema también en el -wal, órdenes recientes solo en el -wal")
        << "esquema y wal";
}

void TstRespaldo::recuperaLoLegible() {
    QFETCH(QString, dano);
    QString ruta;
    qint64 pagina = 0;
    qint64 enLaPagina = 0; // orders on the damaged page
    qint64 ordenesAntes = 0;
    qint64 clientesAntes = 0;
    QTemporaryDir carpeta;
    {
        BaseDePrueba base;
        QVERIFY(base.abierta());
        agregaOrdenes(1, 3000);
        Conexion& c = SvcData::conexion();
        if (dano == QStringLiteral("hoja")) {
            pagina = uno(
                QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'V_MV_OPHarina' AND pagetype = 'leaf' "
                               "ORDER BY pageno LIMIT 1 OFFSET 20"));
            enLaPagina = uno(QStringLiteral("SELECT ncell FROM dbstat WHERE pageno = %1").arg(pagina));
        } else if (dano == QStringLiteral("raíz")) {
            pagina = uno(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'V_MV_OPHarina'"));
        } else if (dano == QStringLiteral("índice")) {
            pagina = uno(
                QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'sqlite_autoindex_V_MV_OPHarina_1' "
                               "AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 3"));
        } else {
            pagina = 1;
        }
        QVERIFY(pagina > 0);
        c.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // Orders committed after the last checkpoint live only in the -wal until the next one.
        if (dano == QStringLiteral("esquema y wal")) {
            c.Execute(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
            agregaOrdenes(5001, 40);
        }
        ordenesAntes = uno(QStringLiteral("SELECT count(*) FROM V_MV_OPHarina"));
        clientesAntes = uno(QStringLiteral("SELECT count(*) FROM VT_CLIENTES"));
        // The file and its -wal as a station killed now would leave them.
        for (const char* resto : {"", "-wal"})
            if (QFileInfo::exists(base.ruta() + QLatin1String(resto)))
                QVERIFY(QFile::copy(base.ruta() + QLatin1String(resto),
                                    carpeta.filePath(QStringLiteral("molino.db")) + QLatin1String(resto)));
        ruta = carpeta.filePath(QStringLiteral("molino.db"));
    }
    rompePagina(ruta, pagina, pagina == 1 ? 100 : 0);
    if (dano == QStringLiteral("esquema y wal")) {
        // Its newer copies in the -wal too (frames of 24 bytes of header and a page).
        QFile wal(ruta + QStringLiteral("-wal"));
        QVERIFY(wal.open(QIODevice::ReadWrite));
        const QByteArray todo = wal.readAll();
        int rotas = 0;
        for (qint64 p = 32; p + 24 + 4096 <= todo.size(); p += 24 + 4096)
            if (qFromBigEndian<quint32>(todo.constData() + p) == 1) {
                QVERIFY(wal.seek(p + 24 + 100));
                QCOMPARE(wal.write(QByteArray(1, '\x07') + QByteArray(4096 - 101, '\0')), 4096 - 100);
                ++rotas;
            }
        QVERIFY(rotas > 0);
    }
    const QByteArray danada = ArchivoDePrueba::huella(ruta);
    const QString nueva = carpeta.filePath(QStringLiteral("recuperada.db"));
    const Rescate::Informe informe = Rescate::recupera(ruta, nueva);
    QCOMPARE(ArchivoDePrueba::huella(ruta).left(64), danada.left(64));
    QCOMPARE(informe.porPaginas, dano.startsWith(QStringLiteral("esquema")));
    const QString resumen = Rescate::lineas(informe).join(u'\n');
    QVERIFY2(resumen.contains(nueva) && resumen.contains(ruta), qPrintable(resumen));
    if (dano == QStringLiteral("hoja"))
        QVERIFY2(resumen.contains(
                     QStringLiteral("V_MV_OPHarina: %1 filas guardadas; sin leer: las filas entre los "
                                    "rowid")
                         .arg(ordenesAntes - enLaPagina)),
                 qPrintable(resumen));

    OperadorGuion op;
    SvcData::parametros().BaseDatos = nueva;
    QVERIFY(SvcData::Conectar(true));
    QCOMPARE(uno(QStringLiteral("SELECT count(*) FROM V_MV_OPHarina")), ordenesAntes - enLaPagina);
    QCOMPARE(uno(QStringLiteral("SELECT count(*) FROM VT_CLIENTES")), clientesAntes);
    QCOMPARE(uno(QStringLiteral("PRAGMA user_version")), qint64(EsquemaSQLite::versionUltima()));
    auto rs = SvcData::AbreRecordset(QStringLiteral("PRAGMA integrity_check"));
    QCOMPARE(rs.campo(0).toString(), QStringLiteral("ok"));
    rs.cierra();
    // A salvaged order reads as it was written.
    QCOMPARE(SvcData::BuscaValor(QStringLiteral("V_MV_OPHarina"), QStringLiteral("000700000002X"),
                                 QStringLiteral("IdOrden"), QStringLiteral("Observaciones"))
                 .toString(),
             QStringLiteral("orden 2 con 'comillas' y ñ"));
    QVERIFY(op.sinSorpresas());
    SvcData::Desconectar();
}

// The new file is never one that exists; a damaged file that is not there is said so.
void TstRespaldo::recuperarNoSobrescribeNiInventa() {
    QTemporaryDir carpeta;
    const QString existente = carpeta.filePath(QStringLiteral("existente.db"));
    {
        QFile f(existente);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("lo que ya estaba");
    }
    BaseDePrueba base;
    QVERIFY(base.abierta());
    SvcData::Desconectar();
    const auto numero = [](const QString& danada, const QString& nueva) {
        try {
            Rescate::recupera(danada, nueva);
        } catch (const ErrorEjecucion& e) {
            return std::make_pair(e.numero(), e.descripcion());
        }
        return std::make_pair(0, QString());
    };
    auto [n, texto] = numero(base.ruta(), existente);
    QCOMPARE(n, ErrorEjecucion::AccesoArchivo);
    QVERIFY2(texto.contains(existente) && texto.contains(QStringLiteral("ya existe")), qPrintable(texto));
    QFile f(existente);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("lo que ya estaba"));
    const QString falta = carpeta.filePath(QStringLiteral("falta.db"));
    std::tie(n, texto) = numero(falta, carpeta.filePath(QStringLiteral("nueva.db")));
    QCOMPARE(n, ErrorEjecucion::ArchivoNoEncontrado);
    QVERIFY2(texto.contains(falta), qPrintable(texto));
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files), QStringList{QStringLiteral("existente.db")});
}

// A tool can still break a key: with the file's checks turned off, or with a collation of its own
// under NOCASE's name (as Python's create_collation allows). The day's check (with the day's copy)
// finds both, and the program is told the file is damaged.
void TstRespaldo::verificacionDiariaVeLoQueUnaHerramientaRompio_data() {
    QTest::addColumn<QString>("herramienta"); // Python, with the file's connection as c
    QTest::addColumn<QString>("hallado");
    QTest::newRow("sin las restricciones del archivo")
        << "c.execute('PRAGMA ignore_check_constraints = ON')\n"
           "c.execute(\"INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('lñ-1 ', 'fuera de "
           "forma')\")\n"
        << "CHECK constraint failed in VT_CLIENTES";
    QTest::newRow("con una intercalación propia llamada NOCASE")
        << "c.create_collation('NOCASE', lambda a, b: (a > b) - (a < b))\n"
           "c.execute(\"INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('c0001', 'repetido')\")\n"
        << "non-unique entry in index";
}

void TstRespaldo::verificacionDiariaVeLoQueUnaHerramientaRompio() {
    QFETCH(QString, herramienta);
    QFETCH(QString, hallado);
    BaseDePrueba base;
    QVERIFY(base.abierta());
    const QDate hoy(2026, 12, 20);
    Respaldo::ResultadoDiario r = Respaldo::tareaDiaria(base.ruta(), hoy, 2);
    QVERIFY(!r.copia.isEmpty());
    QVERIFY(r.revisada);
    QCOMPARE(r.revision.estado, ArchivoEmbebido::Estado::Intacta);
    // Today's copy exists: a second start that day neither copies nor checks.
    r = Respaldo::tareaDiaria(base.ruta(), hoy, 2);
    QVERIFY(r.copia.isEmpty() && !r.revisada);
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sqlite3, sys\nc = sqlite3.connect(sys.argv[1])\n") + herramienta +
                      QStringLiteral("c.commit()\n"),
                  base.ruta()});
    QVERIFY2(python.waitForFinished(60000) && python.exitCode() == 0,
             qPrintable(QString::fromUtf8(python.readAllStandardError())));
    r = Respaldo::tareaDiaria(base.ruta(), hoy.addDays(1), 2);
    QVERIFY(r.revisada);
    QCOMPARE(r.revision.estado, ArchivoEmbebido::Estado::Danada);
    QVERIFY2(r.revision.detalle.join(u' ').contains(hallado), qPrintable(r.revision.detalle.join(u' ')));
}

QTEST_GUILESS_MAIN(TstRespaldo)
#include "tst_respaldo.moc"
