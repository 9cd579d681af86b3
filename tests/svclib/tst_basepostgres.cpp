// The PostgreSQL server path: creating the schema in an empty database, refusing the others,
// and what the schema promises (case-insensitive codes, LIKE, lengths, exact sums, duplicates).
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"

#include <QTest>

class TstBasePostgres : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void creaSoloEnBaseVacia_data();
    void creaSoloEnBaseVacia();
    void noArrancaEnBaseVaciaNiAjena_data();
    void noArrancaEnBaseVaciaNiAjena();
    void esquemaComoElDelServidor();
};

namespace {
SvcData::Parametros parametros(const QString& base) {
    SvcData::Parametros p;
    p.Motor = QStringLiteral("PostgreSQL");
    p.Servidor = ServidorDePrueba::carpeta();
    p.BaseDatos = base;
    p.Usuario = QStringLiteral("opharina");
    return p;
}

// What each kind of database holds before the program sees it.
void prepara(const QString& base, const QString& clase) {
    if (clase == QStringLiteral("ajena"))
        ServidorDePrueba::ejecuta(
            {QStringLiteral("CREATE TABLE recetas (id INTEGER PRIMARY KEY, nombre TEXT)"),
             QStringLiteral("INSERT INTO recetas VALUES (1, 'pan')")},
            base);
}

int tablas(const QString& base) {
    return ServidorDePrueba::ejecuta({QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                     "WHERE table_schema = 'public'")},
                                     base)
        .toInt();
}
} // namespace

void TstBasePostgres::initTestCase() {
    QVERIFY2(BaseDePrueba::porPostgres(), "runs only on the test run's PostgreSQL server");
}

void TstBasePostgres::creaSoloEnBaseVacia_data() {
    QTest::addColumn<QString>("clase");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("vacía") << "vacia" << 0 << "Se creó el esquema";
    QTest::newRow("con el esquema") << "nuestra" << 1 << "ya tiene el esquema";
    QTest::newRow("de otro programa") << "ajena" << 1 << "no está vacía";
}

void TstBasePostgres::creaSoloEnBaseVacia() {
    QFETCH(QString, clase);
    QFETCH(int, resultado);
    QFETCH(QString, mensaje);
    const QString base = ServidorDePrueba::baseVacia();
    prepara(base, clase);
    if (clase == QStringLiteral("nuestra")) {
        OperadorGuion antes;
        QCOMPARE(SvcData::CreaBaseServidor(parametros(base)), 0);
        ServidorDePrueba::ejecuta({QStringLiteral("UPDATE vt_clientes SET telefono = 'marca'")}, base);
    }
    const int tablasAntes = tablas(base);
    OperadorGuion op;
    QCOMPARE(SvcData::CreaBaseServidor(parametros(base)), resultado);
    QCOMPARE(op.mensajes.size(), 1);
    QVERIFY2(op.mensajes[0].texto.contains(mensaje), qPrintable(op.mensajes[0].texto));
    if (clase == QStringLiteral("vacia")) {
        QCOMPARE(
            ServidorDePrueba::ejecuta({QStringLiteral("SELECT COUNT(*) FROM vt_clientes")}, base).toInt(),
            20);
    } else {
        QCOMPARE(tablas(base), tablasAntes); // untouched
        if (clase == QStringLiteral("nuestra"))
            QCOMPARE(ServidorDePrueba::ejecuta(
                         {QStringLiteral("SELECT COUNT(*) FROM vt_clientes WHERE telefono <> 'marca'")}, base)
                         .toInt(),
                     0);
    }
    ServidorDePrueba::borra(base);
}

void TstBasePostgres::noArrancaEnBaseVaciaNiAjena_data() {
    QTest::addColumn<QString>("clase");
    QTest::newRow("vacía") << "vacia";
    QTest::newRow("de otro programa") << "ajena";
}

void TstBasePostgres::noArrancaEnBaseVaciaNiAjena() {
    QFETCH(QString, clase);
    const QString base = ServidorDePrueba::baseVacia();
    prepara(base, clase);
    const int tablasAntes = tablas(base);
    OperadorGuion op;
    SvcData::parametros() = parametros(base);
    QVERIFY(!SvcData::Conectar(false));
    QVERIFY(!SvcData::Conectado());
    QCOMPARE(op.mensajes.size(), 1);
    QVERIFY2(op.mensajes[0].texto.contains(QStringLiteral("opharina --crear-base")),
             qPrintable(op.mensajes[0].texto));
    QCOMPARE(tablas(base), tablasAntes);
    SvcData::parametros() = SvcData::Parametros{};
    ServidorDePrueba::borra(base);
}

void TstBasePostgres::esquemaComoElDelServidor() {
    BaseDePrueba db;
    QVERIFY(db.abierta());
    auto& c = SvcData::conexion();
    auto cuenta = [&](const QString& sql) { return SvcData::AbreRecordset(sql).campo(0).toInt(); };
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE Codigo = 'c0001'")), 1);
    const int conMayuscula =
        cuenta(QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE Codigo LIKE 'C000%'"));
    QVERIFY(conMayuscula > 0);
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM [VT_CLIENTES] WHERE Codigo LIKE 'c000%'")),
             conMayuscula);
    QCOMPARE(c.tamanoColumna(QStringLiteral("VT_CLIENTES"), QStringLiteral("codigo")), 15);
    QCOMPARE(c.tamanoColumna(QStringLiteral("V_RemitosPendientes"), QStringLiteral("TC")), 4);
    try {
        c.Execute(QStringLiteral(
            "INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('1234567890123456', 'x')"));
        QFAIL("a code longer than its column was stored");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.numero(), int(ErrorEjecucion::ErrorBaseDatos));
    }
    try {
        c.Execute(QStringLiteral("INSERT INTO VT_CLIENTES (Codigo, Razon_Social) VALUES ('C0001', 'x')"));
        QFAIL("a duplicate code was stored");
    } catch (const ErrorEjecucion& e) {
        QCOMPARE(e.numero(), int(ErrorEjecucion::ClaveDuplicada));
    }
    c.Execute(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IdArticuloInsumo, Cantidad) VALUES "
                             "('Z', 'A', 0.1), ('Z', 'B', 0.1), ('Z', 'C', 0.1)"));
    QCOMPARE(SvcData::AbreRecordset(
                 QStringLiteral("SELECT SUM(Cantidad) - 0.3 FROM V_MA_INSUMOS WHERE IDARTICULO = 'z'"))
                 .campo(0)
                 .toString()
                 .toDouble(),
             0.0);
}

QTEST_GUILESS_MAIN(TstBasePostgres)
#include "tst_basepostgres.moc"
