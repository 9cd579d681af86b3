// The production order as a core type, without the window: reading it from the table, its rules
// and the checks it passes before it is saved.
#include "order/datos/Orden.h"
#include "order/datos/OrdenOP.h"
#include "support/BaseDePrueba.h"
#include "support/OrdenDeMuestra.h"
#include "svclib/ErrorEjecucion.h"
#include "svclib/SvcData.h"

#include <QtTest>

namespace {

// Returns no value for a text that is not a quantity, such as an empty one; the rules tests rely
// on this difference.
std::optional<Numerico> cantidad(const QString& texto) {
    return Orden::leeCantidad(texto);
}

// Writes a quantity with a decimal comma and writes "-" when there is none, so a missing quantity
// and a zero ("0") stay distinct in comparisons.
QString texto(const std::optional<Numerico>& n) {
    return n ? n->aTexto(QLatin1Char(',')) : QStringLiteral("-");
}

// An order that passes every check, milled this year.
Orden ordenValida() {
    // All three dates are today, so the year-range check (20 years back, 5 ahead) passes in any
    // year the tests run.
    const QString hoy = Orden::Dia::escribe(QDate::currentDate());
    Orden o = OrdenDeMuestra::orden(QStringLiteral("000300000042X"), QStringLiteral("muestra"));
    o.fechaEmision = o.diaMolienda = o.diaMezcla = Orden::Dia(hoy);
    return o;
}

// One change to an order, named as the boxes are.
void cambia(Orden& o, const QString& campo, const QString& valor) {
    // Destination fields end in their number, 1 to 4, so "CliDestino2" sets destinos[1]. An
    // unknown field name marks the test failed.
    if (campo == QLatin1String("id"))
        o.id = valor;
    else if (campo == QLatin1String("FechaEmision"))
        o.fechaEmision = Orden::Dia(valor);
    else if (campo == QLatin1String("DiaMolienda"))
        o.diaMolienda = Orden::Dia(valor);
    else if (campo == QLatin1String("DiaMezcla"))
        o.diaMezcla = Orden::Dia(valor);
    else if (campo == QLatin1String("TipoDeHarina"))
        o.tipoDeHarina = valor;
    else if (campo == QLatin1String("Cantidad"))
        o.cantidad = cantidad(valor);
    else if (campo == QLatin1String("CantidadSilo4"))
        o.silos[3].cantidad = cantidad(valor);
    else if (campo.startsWith(QLatin1String("CliDestino")))
        o.destinos[campo.back().digitValue() - 1].cliente = valor;
    else if (campo.startsWith(QLatin1String("CantidadDestino")))
        o.destinos[campo.back().digitValue() - 1].cantidad = cantidad(valor);
    else
        QFAIL(qPrintable(campo));
}

// The client check handed to problemaAlGrabar; it asks the database through OrdenOP::BuscaCliente.
bool esCliente(const QString& codigo) {
    return OrdenOP::BuscaCliente(codigo).existe;
}

} // namespace

// Only some slots open a BaseDePrueba; the rules, states, identification and date tests work on
// values alone.
class TstOrden : public QObject {
    Q_OBJECT
private slots:
    void leeOrdenGrabada_data();
    void leeOrdenGrabada();
    void grabadaSeLeeIgual();
    void reglas_data();
    void reglas();
    void problemaAlGrabar_data();
    void problemaAlGrabar();
    void estados_data();
    void estados();
    void identificacion_data();
    void identificacion();
    void dia_data();
    void dia();
    void alGrabarEnLaMismaTransaccion();
};

// The demo orders as the table holds them: empty destinations without quantity, annulled or not.
void TstOrden::leeOrdenGrabada_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("molienda");
    QTest::addColumn<QString>("harina");
    QTest::addColumn<QString>("trigo");
    QTest::addColumn<QStringList>("silos");
    // "=-" is a destination with no client and no quantity.
    QTest::addColumn<QStringList>("destinos"); // client=quantity
    QTest::addColumn<bool>("anulada");
    QTest::newRow("grabada") << "000300000041X" << true << "11/12/2026"
                             << "37500"
                             << "50000" << QStringList{"20000", "15000", "10000", "5000"}
                             << QStringList{"C0010=20000", "C0015=17500", "=-", "=-"} << false;
    QTest::newRow("anulada") << "000300000040X" << true << "06/12/2026"
                             << "22500"
                             << "30000" << QStringList{"15000", "15000", "0", "0"}
                             << QStringList{"C0002=22500", "=-", "=-", "=-"} << true;
    QTest::newRow("inexistente") << "000300000099X" << false << QString() << QString() << QString()
                                 << QStringList() << QStringList() << false;
}

void TstOrden::leeOrdenGrabada() {
    QFETCH(QString, id);
    QFETCH(bool, existe);
    BaseDePrueba base;
    QVERIFY(base.abierta());
    const std::optional<Orden> o = OrdenOP::Lee(id);
    QCOMPARE(o.has_value(), existe);
    // For a missing order, the columns describing it are not read.
    if (!existe) return;
    QFETCH(QString, molienda);
    QFETCH(QString, harina);
    QFETCH(QString, trigo);
    QFETCH(QStringList, silos);
    QFETCH(QStringList, destinos);
    QFETCH(bool, anulada);
    QCOMPARE(o->id, id);
    QCOMPARE(o->diaMolienda.texto(), molienda);
    QCOMPARE(texto(o->cantidad), harina);
    QCOMPARE(texto(o->cantidadTrigo), trigo);
    QStringList s, d;
    for (const Orden::Silo& silo : o->silos)
        s << texto(silo.cantidad);
    for (const Orden::Destino& destino : o->destinos)
        d << destino.cliente.trimmed() + u'=' + texto(destino.cantidad);
    QCOMPARE(s, silos);
    QCOMPARE(d, destinos);
    QCOMPARE(o->estado, anulada ? Orden::Estado::Anulada : Orden::Estado::Guardada);
    QCOMPARE(o->silos[0].codigo.trimmed(), QStringLiteral("1"));
}

// What is saved is read back as it was given: decimals, missing quantities, quotes.
void TstOrden::grabadaSeLeeIgual() {
    BaseDePrueba base;
    QVERIFY(base.abierta());
    // The apostrophe in the observations makes the save quote its text for the read-back to match.
    Orden o = OrdenDeMuestra::orden(QStringLiteral("000300000042X"), QStringLiteral("O'Higgins"));
    o.cantidadTrigo = cantidad(QStringLiteral("40000,0001"));
    o.silos[3].cantidad = cantidad(QStringLiteral("10000,0001"));
    // A silo with no quantity and an empty fourth destination must come back as missing, not as
    // zero.
    o.silos[2].cantidad.reset();
    o.destinos[1].cantidad = cantidad(QStringLiteral("2000,25"));
    o.destinos[3] = {};
    // GrabaNueva answers 1 here, and the order can then be read back by its id.
    QCOMPARE(OrdenOP::GrabaNueva(o), 1);
    const std::optional<Orden> leida = OrdenOP::Lee(o.id);
    QVERIFY(leida);
    QCOMPARE(leida->estado, Orden::Estado::Guardada);
    QCOMPARE(leida->nroLote, o.id);
    QCOMPARE(leida->observaciones, o.observaciones);
    QCOMPARE(leida->fechaEmision, o.fechaEmision);
    QCOMPARE(leida->cantidad, o.cantidad);
    QCOMPARE(leida->cantidadTrigo, o.cantidadTrigo);
    for (int n = 0; n < Orden::CantidadSilos; ++n)
        QCOMPARE(leida->silos[n].cantidad, o.silos[n].cantidad);
    for (int n = 0; n < Orden::CantidadDestinos; ++n) {
        QCOMPARE(leida->destinos[n].cliente.trimmed(), o.destinos[n].cliente);
        QCOMPARE(leida->destinos[n].cantidad, o.destinos[n].cantidad);
    }
    QVERIFY(!leida->silosCuadran()); // 40000,0001 against 40000,0001 less the third silo
    QCOMPARE(OrdenOP::Anula(o.id), 1);
    QCOMPARE(OrdenOP::Lee(o.id)->estado, Orden::Estado::Anulada);
    // The copy read earlier still says Guardada, yet saving it answers OrdenAnulada, so the stored
    // state decides.
    QCOMPARE(OrdenOP::GrabaCambios(*leida), OrdenOP::OrdenAnulada);
}

// Totals, the silos' shares and the extraction rate against the band 70-80 %.
void TstOrden::reglas_data() {
    QTest::addColumn<QString>("harina");
    QTest::addColumn<QString>("trigo");
    QTest::addColumn<QStringList>("silos");
    QTest::addColumn<QString>("totalSilos");
    QTest::addColumn<bool>("cuadran");
    QTest::addColumn<QString>("primerSilo");
    QTest::addColumn<QString>("rendimiento");
    QTest::addColumn<bool>("fuera");
    // 30000 of flour from 40000 of wheat is 75 %, inside 70-80. The first silo is 10000 of 40000,
    // that is 25.
    QTest::newRow("en la banda") << "30000"
                                 << "40000" << QStringList{"10000", "10000", "10000", "10000"} << "40000"
                                 << true << "25"
                                 << "75" << false;
    // 100 of 300 is 33,33 both as the first silo's share and as the rate, shown with two decimals.
    // 33,33 is below 70, so it is out of the band.
    QTest::newRow("tercios") << "100"
                             << "300" << QStringList{"100", "100", "100", ""} << "300" << true << "33,33"
                             << "33,33" << true;
    // With no wheat, neither the share nor the rate has a value, and the order counts as out of
    // the band. The empty silos add up to 0.
    QTest::newRow("sin trigo") << "100"
                               << "" << QStringList{"", "", "", ""} << "0" << true << "-"
                               << "-" << true;
    // The silos add up to 39999,9999 against 40000 of wheat, so a shortfall of one ten-thousandth
    // already breaks the balance.
    QTest::newRow("un diezmilésimo de menos")
        << "30000"
        << "40000" << QStringList{"10000", "10000", "10000", "9999,9999"} << "39999,9999" << false << "25"
        << "75" << false;
    // Held against the band at four decimals: 80,006 is out, though it reads 80,01.
    QTest::newRow("apenas fuera") << "8000,6"
                                  << "10000" << QStringList{"10000", "", "", ""} << "10000" << true << "100"
                                  << "80,01" << true;
    // 7000 of 10000 is exactly 70, which is inside the band, so the lower bound is included. The
    // first silo's share is 2501 of 10000, that is 25,01.
    QTest::newRow("borde inferior") << "7000"
                                    << "10000" << QStringList{"2501", "7499", "", ""} << "10000" << true
                                    << "25,01"
                                    << "70" << false;
    // parte x 100 of these does not fit a quantity; the share does.
    QTest::newRow("cantidades grandes")
        << "90000000000"
        << "100000000000" << QStringList{"100000000000", "", "", ""} << "100000000000" << true << "100"
        << "90" << true;
}

void TstOrden::reglas() {
    QFETCH(QString, harina);
    QFETCH(QString, trigo);
    QFETCH(QStringList, silos);
    QFETCH(QString, totalSilos);
    QFETCH(bool, cuadran);
    QFETCH(QString, primerSilo);
    QFETCH(QString, rendimiento);
    QFETCH(bool, fuera);
    Orden o;
    o.cantidad = cantidad(harina);
    o.cantidadTrigo = cantidad(trigo);
    for (int n = 0; n < Orden::CantidadSilos; ++n)
        o.silos[n].cantidad = cantidad(silos[n]);
    QCOMPARE(o.totalSilos().aTexto(QLatin1Char(',')), totalSilos);
    QCOMPARE(o.silosCuadran(), cuadran);
    QCOMPARE(texto(o.participacionSilo(0)), primerSilo);
    // The band is passed in, so the same order can be judged against other limits.
    const Orden::Rendimiento r = o.rendimiento(Orden::Banda{70, 80});
    QCOMPARE(texto(r.valor), rendimiento);
    QCOMPARE(r.fuera, fuera);
}

// The checks before a save, in the order the window asks them, each with its message; the
// clients are the database's, on every engine.
void TstOrden::problemaAlGrabar_data() {
    QTest::addColumn<QStringList>("cambios"); // campo=valor, applied in order
    QTest::addColumn<QString>("mensaje");
    const int anio = QDate::currentDate().year();
    // Years are valid from 20 before to 5 after the current one; the "año lejano" row uses 21
    // years back, just outside.
    const QString lejos =
        QStringLiteral("La Fecha Ingresada no es válida!!!\nEl año debe estar entre %1 y %2.")
            .arg(anio - 20)
            .arg(anio + 5);
    // With no changes the order passes, and value_or turns "no problem" into the empty text.
    QTest::newRow("completa") << QStringList() << QString();
    // A 12-character id, without its letter, is reported as a missing LETRA.
    QTest::newRow("sin letra") << QStringList{"id=000300000042"} << "Se debe informar el Campo: LETRA";
    QTest::newRow("sin fecha") << QStringList{"FechaEmision= "} << "Se debe informar el Campo: FECHA";
    QTest::newRow("fecha imposible") << QStringList{"FechaEmision=31/02/2026"}
                                     << "La Fecha Ingresada no es válida!!!";
    QTest::newRow("año lejano") << QStringList{QStringLiteral("DiaMolienda=01/01/%1").arg(anio - 21)}
                                << lejos;
    QTest::newRow("sin día de mezcla") << QStringList{"DiaMezcla="} << "Debe informar la fecha!!!";
    // A type of flour made only of spaces counts as missing.
    QTest::newRow("sin tipo de harina")
        << QStringList{"TipoDeHarina=  "}
        << "Se debe informar el Campo: TipoDeHarina (Tipo de Harina a Producir)";
    QTest::newRow("sin cantidad") << QStringList{"Cantidad="}
                                  << "Se debe informar el Campo: Cantidad (Cantidad de Harina a Producir)";
    // A quantity of 0,0000 is present but zero, which gets its own message instead of the
    // missing-field one.
    QTest::newRow("cantidad cero") << QStringList{"Cantidad=0,0000"}
                                   << "La Cantidad de Harina a Producir debe ser mayor que cero.";
    QTest::newRow("silos sin cuadrar")
        << QStringList{"CantidadSilo4=9999"} << "Error en asignación de cantidades!!!";
    // The code is trimmed before the look-up and the message, so " Z'Z " is reported as Z'Z.
    QTest::newRow("cliente desconocido")
        << QStringList{"CliDestino2= Z'Z "}
        << "El código ingresado no corresponde a ningún cliente!!!\nDestino 2: código Z'Z.";
    QTest::newRow("cantidad sin cliente")
        << QStringList{"CliDestino3=", "CantidadDestino3=1500,5"}
        << "Falta el cliente del destino 3!!!\nLa cantidad 1500,5 no tiene cliente.";
    // A destination with no client and a quantity of 0 passes; only a non-zero quantity needs a
    // client.
    QTest::newRow("destino vacío o en cero")
        << QStringList{"CliDestino4=", "CantidadDestino4=0"} << QString();
    // Three changes break three checks, and only the first in the window's order is reported: the
    // type of flour before the silos and the destinations.
    QTest::newRow("el primero que falla")
        << QStringList{"CantidadSilo4=1", "TipoDeHarina=", "CliDestino1=X"}
        << "Se debe informar el Campo: TipoDeHarina (Tipo de Harina a Producir)";
}

void TstOrden::problemaAlGrabar() {
    QFETCH(QStringList, cambios);
    QFETCH(QString, mensaje);
    BaseDePrueba base;
    QVERIFY(base.abierta());
    Orden o = ordenValida();
    for (const QString& c : cambios)
        cambia(o, c.section(u'=', 0, 0), c.section(u'=', 1));
    QCOMPARE(o.problemaAlGrabar(esCliente).value_or(QString()), mensaje);
}

// Of the nine pairs, only Nueva to Guardada, Guardada to Guardada and Guardada to Anulada are
// allowed.
void TstOrden::estados_data() {
    using E = Orden::Estado;
    QTest::addColumn<Orden::Estado>("desde");
    QTest::addColumn<Orden::Estado>("hacia");
    QTest::addColumn<bool>("puede");
    QTest::newRow("se graba") << E::Nueva << E::Guardada << true;
    QTest::newRow("nueva no se anula") << E::Nueva << E::Anulada << false;
    QTest::newRow("nueva sigue nueva") << E::Nueva << E::Nueva << false;
    QTest::newRow("se graba de nuevo") << E::Guardada << E::Guardada << true;
    QTest::newRow("se anula") << E::Guardada << E::Anulada << true;
    QTest::newRow("grabada no vuelve a nueva") << E::Guardada << E::Nueva << false;
    QTest::newRow("anulada no se graba") << E::Anulada << E::Guardada << false;
    QTest::newRow("anulada no se anula otra vez") << E::Anulada << E::Anulada << false;
    QTest::newRow("anulada no vuelve a nueva") << E::Anulada << E::Nueva << false;
}

void TstOrden::estados() {
    QFETCH(Orden::Estado, desde);
    QFETCH(Orden::Estado, hacia);
    QFETCH(bool, puede);
    QCOMPARE(Orden::puedePasar(desde, hacia), puede);
}

void TstOrden::identificacion_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("bienFormada");
    QTest::addColumn<QString>("impresa");
    // A 13-character id is branch, number and letter (4, 8 and 1 characters), printed with hyphens
    // between them.
    QTest::newRow("del programa") << "000300000039X" << true << "0003-00000039-X";
    QTest::newRow("letra en blanco") << "000300000039 " << false << "0003-00000039- ";
    QTest::newRow("letra en el número") << "0003000000A9X" << false << "0003-000000A9-X";
    // An id of another form is printed unchanged.
    QTest::newRow("otra forma") << "OP-39" << false << "OP-39";
    QTest::newRow("vacía") << "" << false << "";
}

void TstOrden::identificacion() {
    QFETCH(QString, id);
    QFETCH(bool, bienFormada);
    QFETCH(QString, impresa);
    QCOMPARE(Orden::bienFormada(id), bienFormada);
    QCOMPARE(Orden::identificacionImpresa(id), impresa);
    // Ids of 13 characters rebuild to the same text through Identificacion::de, even when they are
    // not well formed.
    if (id.size() == 13) QCOMPARE(Orden::Identificacion::de(id).id(), id);
}

void TstOrden::dia_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("fecha");
    QTest::newRow("como se guarda") << "13/12/2026" << QDate(2026, 12, 13);
    // Single digits and a two-digit year are read as day/month/year, so "1/2/26" is 1 February
    // 2026.
    QTest::newRow("cifras sueltas, año corto") << "1/2/26" << QDate(2026, 2, 1);
    QTest::newRow("día imposible") << "31/02/2026" << QDate();
    QTest::newRow("ISO no es la forma regional") << "2026-02-01" << QDate();
    QTest::newRow("vacío") << "" << QDate();
}

void TstOrden::dia() {
    QFETCH(QString, texto);
    QFETCH(QDate, fecha);
    QCOMPARE(Orden::Dia(texto).fecha(), fecha);
    // For valid dates, the Dia constructor and Dia::lee must read the text to the same day,
    // compared in written form.
    if (fecha.isValid()) QCOMPARE(Orden::Dia::escribe(fecha), Orden::Dia::escribe(Orden::Dia::lee(texto)));
}

// Statements registered for a save run inside its transaction, with the order as stored and the
// state it had; when one fails, nothing of the save stays.
void TstOrden::alGrabarEnLaMismaTransaccion() {
    BaseDePrueba base;
    QVERIFY(base.abierta());
    QStringList vistos;
    bool falla = false;
    const int registro = OrdenOP::RegistraAlGrabar([&](Conexion& con, const Orden& o, Orden::Estado antes) {
        // Records the id, the state before the save and the state after, both as integers.
        vistos << QStringLiteral("%1 %2 %3").arg(o.id).arg(int(antes)).arg(int(o.estado));
        // Writes the order's lot number into client C0001's name, so the test can see whether the
        // hook's own write survived.
        con.Execute(QStringLiteral("UPDATE VT_CLIENTES SET Razon_Social = ") +
                    SvcData::LiteralTexto(o.nroLote) + QStringLiteral(" WHERE Codigo = 'C0001'"));
        if (falla) throw ErrorEjecucion(1, QStringLiteral("posteo rechazado"), QStringLiteral("prueba"));
    });
    const auto razon = [] { return OrdenOP::BuscaCliente(QStringLiteral("C0001")).nombre; };
    const QString antes = razon();

    // The failing hook throws inside the save; neither the order nor the hook's change to C0001
    // remains.
    falla = true;
    QVERIFY_THROWS_EXCEPTION(ErrorEjecucion, OrdenOP::GrabaNueva(ordenValida()));
    QVERIFY(!OrdenOP::Existe(QStringLiteral("000300000042X")));
    QCOMPARE(razon(), antes);

    falla = false;
    QCOMPARE(OrdenOP::GrabaNueva(ordenValida()), 1);
    QCOMPARE(razon(), QStringLiteral("000300000042X"));
    // An annulment also runs the hook, recorded as 1 then 2.
    QCOMPARE(OrdenOP::Anula(QStringLiteral("000300000041X")), 1);
    OrdenOP::QuitaAlGrabar(registro);
    // After QuitaAlGrabar, annulling 3-39 adds nothing to the record.
    QCOMPARE(OrdenOP::Anula(QStringLiteral("000300000039X")), 1);
    // Order 42 appears twice: the hook ran in the failed save before throwing, and again in the
    // successful one.
    QCOMPARE(vistos, (QStringList{"000300000042X 0 1", "000300000042X 0 1", "000300000041X 1 2"}));
    // No transaction is left open after the failed save or the later ones.
    QVERIFY(!SvcData::conexion().enTransaccion());
}

QTEST_GUILESS_MAIN(TstOrden)
#include "tst_orden.moc"
