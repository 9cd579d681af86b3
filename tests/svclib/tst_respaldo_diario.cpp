// The day's copy made on another thread and connection while the session goes on saving: it
// restores every order saved before it began, and as many are kept as the setting says.
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/Respaldo.h"
#include "svclib/SvcData.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#include <future>

namespace {

QSet<QString> ordenes() {
    QSet<QString> r;
    auto rs = SvcData::AbreRecordset(QStringLiteral("SELECT IdOrden FROM V_MV_OPHarina"));
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.campo(0).toString();
    return r;
}

void agregaOrdenes(int desde, int cuantas) {
    Conexion& c = SvcData::conexion();
    Transaccion t(c);
    c.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                             "INSERT INTO V_MV_OPHarina (IdOrden, Observaciones) SELECT '0007' || "
                             "substr('00000000' || i, -8) || 'X', 'orden ' || i FROM n")
                  .arg(desde)
                  .arg(desde + cuantas - 1));
    t.commit();
}

// The files of the copies' folder, partial ones included.
QStringList copias(const QString& base) {
    return QDir(Respaldo::carpetaDiaria(base))
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TstRespaldoDiario : public QObject {
    Q_OBJECT
private slots:
    void restauraLoGrabadoAntesDeEmpezar();
    void conservadas_data();
    void conservadas();
};

void TstRespaldoDiario::restauraLoGrabadoAntesDeEmpezar() {
    BaseDePrueba base;
    QVERIFY(base.abierta());
    agregaOrdenes(1, 20000);
    const QSet<QString> antes = ordenes();
    const QDate hoy(2026, 12, 14);
    auto tarea = std::async(std::launch::async, [&] { return Respaldo::tareaDiaria(base.ruta(), hoy, 2); });
    // The session keeps saving while the copy runs: never kept waiting by it.
    for (int i = 0; i < 20; ++i)
        agregaOrdenes(100000 + i * 10, 10);
    const Respaldo::ResultadoDiario r = tarea.get();
    QVERIFY2(r.falla.isEmpty(), qPrintable(r.falla));
    QVERIFY(r.revisada);
    QCOMPARE(r.revision.estado, ArchivoEmbebido::Estado::Intacta);
    const QString hecha = QStringLiteral("molino-2026-12-14.db");
    QCOMPARE(QFileInfo(r.copia).fileName(), hecha);
    QCOMPARE(copias(base.ruta()), QStringList{hecha});

    // Put back in place of the database, the copy holds every order saved before it began.
    SvcData::Desconectar();
    QVERIFY(QFile::remove(base.ruta()));
    QVERIFY(QFile::copy(r.copia, base.ruta()));
    OperadorGuion op;
    QVERIFY(SvcData::Conectar(true));
    const QSet<QString> restauradas = ordenes();
    // (Orders saved while it ran may be in it too: a copy is what was committed when it began.)
    QVERIFY(restauradas.contains(antes));
    QVERIFY(op.sinSorpresas());
}

void TstRespaldoDiario::conservadas_data() {
    QTest::addColumn<QString>("configurado");
    QTest::addColumn<int>("conservadas");
    QTest::newRow("en blanco: dos") << "" << 2;
    QTest::newRow("tres") << " 3 " << 3;
    QTest::newRow("una") << "1" << 1;
    QTest::newRow("cero no deja ninguna: dos") << "0" << 2;
    QTest::newRow("negativa: dos") << "-4" << 2;
    QTest::newRow("no es un número: dos") << "siete" << 2;
}

// As many copies as the setting says are kept, the newest: each is the database's size.
void TstRespaldoDiario::conservadas() {
    QFETCH(QString, configurado);
    QFETCH(int, conservadas);
    QCOMPARE(Respaldo::diariasConservadas(configurado), conservadas);
    BaseDePrueba base;
    QVERIFY(base.abierta());
    const QDate primero(2026, 12, 1);
    for (int dia = 0; dia < 4; ++dia) {
        agregaOrdenes(dia * 10 + 1, 10);
        const Respaldo::ResultadoDiario r =
            Respaldo::tareaDiaria(base.ruta(), primero.addDays(dia), conservadas);
        QVERIFY2(r.falla.isEmpty(), qPrintable(r.falla));
    }
    QStringList esperadas;
    for (int dia = std::max(0, 4 - conservadas); dia < 4; ++dia)
        esperadas << QStringLiteral("molino-%1.db").arg(primero.addDays(dia).toString(Qt::ISODate));
    QCOMPARE(copias(base.ruta()), esperadas);
}

QTEST_GUILESS_MAIN(TstRespaldoDiario)
#include "tst_respaldo_diario.moc"
