// Copies of the embedded database: consistent while others write, restorable, kept per day.
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/EsquemaSQLite.h"
#include "svclib/Respaldo.h"
#include "svclib/SvcData.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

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

} // namespace

class TstRespaldo : public QObject {
    Q_OBJECT
private slots:
    void copiaConsistenteMientrasOtraEstacionGraba();
    void destinoExistenteNoSeSobrescribe();
    void diariaUnaPorDiaYSoloLasUltimas();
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

QTEST_GUILESS_MAIN(TstRespaldo)
#include "tst_respaldo.moc"
