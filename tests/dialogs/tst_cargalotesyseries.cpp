// The lot and serial dialog against a real database: entry mode with its previous lists, keys
// and fill buttons; outgoing mode with the stock, the spread, the checks and their messages; and
// the two capture operations that drive it.
#include "dialogs/lotserial/FrmCargaLotesySeries.h"
#include "docservices/ClsCmnCptes.h"
#include "support/BaseDePrueba.h"
#include "support/OperadorGuion.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/GrillaFlex.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

const QString Y = QString(QChar(0xFF));

void ejecuta(const QString& sql) {
    SvcData::conexion().Execute(sql);
}

QString lit(const QString& t) {
    return SvcData::LiteralTexto(t);
}

void articulo(const QString& codigo, bool serie, bool lote) {
    ejecuta("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdUnidad, USASERIE, USALOTE) VALUES (" +
            lit(SvcUtil::AnchoFijo(codigo, 25)) + ", 'Articulo de prueba', 'UN', " + QString::number(serie) +
            ", " + QString::number(lote) + ")");
}

void stock(const QString& codigo, const QString& deposito, const QString& lote, const QString& serie,
           int cantidad) {
    static int secuencia = 0;
    ejecuta(
        "INSERT INTO V_MV_STOCK (TC, IdComprobante, Secuencia, IdDeposito, IdArticulo, NroLote, NroSerie, "
        "IdUnidad, Cantidad) VALUES ('RMC', '000100000001X', " +
        QString::number(++secuencia) + ", " + lit(SvcUtil::AnchoFijo(deposito, 4)) + ", " +
        lit(SvcUtil::AnchoFijo(codigo, 25)) + ", " + lit(lote) + ", " + lit(serie) + ", 'UN', " +
        QString::number(cantidad) + ")");
}

struct Dialogo {
    std::unique_ptr<FrmCargaLotesySeries> d = std::make_unique<FrmCargaLotesySeries>();
    GrillaFlex& g() const { return *d->grilla(); }
    QLineEdit& editor() const { return *d->editor(); }
    QString celda(int f, int c) const { return g().TextMatrix(f, c); }
    QStringList columna(int c) const {
        QStringList t;
        for (int f = 1; f < g().Rows(); ++f)
            t << celda(f, c);
        return t;
    }
    void carga() {
        d->CargaDatos();
        d->show();
        QApplication::setActiveWindow(d.get());
        g().setFocus();
    }
    // Types a text into a cell: the first key opens the editor, the rest go to it, then `fin`.
    void escribe(int fila, int col, const QString& texto, Qt::Key fin = Qt::Key_Return) {
        g().setFocus();
        g().setRow(fila);
        g().setCol(col);
        QTest::keyClicks(&g(), texto.left(1));
        if (texto.size() > 1) QTest::keyClicks(&editor(), texto.mid(1));
        QTest::keyClick(&editor(), fin);
    }
    void acepta() {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    }
};

Dialogo entrada(double cantidad, bool serie, bool lote, const QString& seriesAnt = {},
                const QString& lotesAnt = {}) {
    Dialogo x;
    x.d->Cantidad = cantidad;
    x.d->EsSerie = serie;
    x.d->EsLote = lote;
    x.d->Articulo = QStringLiteral("TART");
    x.d->SeriesAnteriores = seriesAnt;
    x.d->LotesAnteriores = lotesAnt;
    x.carga();
    return x;
}

Dialogo salida(const QString& art, double cantidad, bool serie, bool lote, const QString& claves = {},
               const QString& cantidades = {}, bool mostrar = true) {
    Dialogo x;
    x.d->Cantidad = cantidad;
    x.d->Articulo = art;
    x.d->EsConsultaDeSerieLote = true;
    x.d->EsSerie = serie;
    x.d->EsLote = lote;
    x.d->Deposito = QStringLiteral("0001");
    x.d->Lotes = claves;
    x.d->Series = cantidades;
    x.d->MostrarForm = mostrar;
    x.carga();
    return x;
}

// Lot A: 5, lot B: 10 of a lot-only article; lots A/X: 4, A/Y: 2, B/Z: 6 of a lot-and-serial one.
void stockDePrueba() {
    articulo(QStringLiteral("TLOTE"), false, true);
    stock(QStringLiteral("TLOTE"), QStringLiteral("0001"), QStringLiteral("B"), QString(), 10);
    stock(QStringLiteral("TLOTE"), QStringLiteral("0001"), QStringLiteral("A"), QString(), 5);
    stock(QStringLiteral("TLOTE"), QStringLiteral("0002"), QStringLiteral("C"), QString(), 50);
    articulo(QStringLiteral("TAMBOS"), true, true);
    stock(QStringLiteral("TAMBOS"), QStringLiteral("0001"), QStringLiteral("A"), QStringLiteral("X"), 4);
    stock(QStringLiteral("TAMBOS"), QStringLiteral("0001"), QStringLiteral("A"), QStringLiteral("Y"), 2);
    stock(QStringLiteral("TAMBOS"), QStringLiteral("0001"), QStringLiteral("B"), QStringLiteral("Z"), 6);
}

void alAbrirse(std::function<void(FrmCargaLotesySeries&)> accion) {
    auto* reloj = new QTimer;
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        auto* d = qobject_cast<FrmCargaLotesySeries*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        reloj->stop();
        reloj->deleteLater();
        accion(*d);
    });
    reloj->start();
}

} // namespace

class TstCargaLotesYSeries : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_db = std::make_unique<BaseDePrueba>();
        QVERIFY(m_db->abierta());
    }
    void cleanup() { m_db.reset(); }

    void entradaCarga_data();
    void entradaCarga();
    void entradaAcepta_data();
    void entradaAcepta();
    void entradaTeclas();
    void botonesDeLlenado();
    void salidaCarga_data();
    void salidaCarga();
    void cancela();
    void pideSerieLote();
    void pideSerieLoteSalidas_data();
    void pideSerieLoteSalidas();
    void pideSerieLoteSalidasMostrando();

private:
    std::unique_ptr<BaseDePrueba> m_db;
};

void TstCargaLotesYSeries::entradaCarga_data() {
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<bool>("serie");
    QTest::addColumn<bool>("lote");
    QTest::addColumn<QString>("seriesAnt");
    QTest::addColumn<QString>("lotesAnt");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QStringList>("col2");
    QTest::addColumn<QStringList>("col3");
    QTest::addColumn<QString>("titulo");
    const QStringList lote{"", "ITEM", "Número de Lote", ""};
    QTest::newRow("3 unidades") << 3.0 << false << true << ""
                                << "" << lote << QStringList{"", "", ""} << QStringList{"", "", ""}
                                << "Números de Lote (Deposito: )";
    QTest::newRow("2,5 unidades son 3 filas")
        << 2.5 << true << false << ""
        << "" << QStringList{"", "ITEM", "Número de Serie", ""} << QStringList{"", "", ""}
        << QStringList{"", "", ""} << "Números de Serie (Deposito: )";
    QTest::newRow("lote y serie anteriores")
        << 2.0 << true << true << "|S1|S2|"
        << "|L1|L1|" << QStringList{"", "ITEM", "Número de Lote", "Número de Serie"}
        << QStringList{"L1", "L1"} << QStringList{"S1", "S2"} << "Números de Lote y Serie (Deposito: )";
    QTest::newRow("serie anterior con guion, sin barra inicial")
        << 3.0 << true << false << "S1|-| S3 |"
        << "" << QStringList{"", "ITEM", "Número de Serie", ""} << QStringList{"S1", "-", " S3 "}
        << QStringList{"", "", ""} << "Números de Serie (Deposito: )";
    // More previous items than units: the rows there are take them, the rest are left out.
    QTest::newRow("lista anterior mas larga que la grilla")
        << 2.0 << false << true << ""
        << "|L1|L2|L3|L4|" << lote << QStringList{"L1", "L2"} << QStringList{"", ""}
        << "Números de Lote (Deposito: )";
    QTest::newRow("sin serie ni lote")
        << 1.0 << false << false << ""
        << "" << lote << QStringList{""} << QStringList{""} << "Numeros de Serie";
}

void TstCargaLotesYSeries::entradaCarga() {
    QFETCH(double, cantidad);
    QFETCH(bool, serie);
    QFETCH(bool, lote);
    QFETCH(QString, seriesAnt);
    QFETCH(QString, lotesAnt);
    QFETCH(QStringList, titulos);
    QFETCH(QStringList, col2);
    QFETCH(QStringList, col3);
    QFETCH(QString, titulo);
    OperadorGuion op;
    auto x = entrada(cantidad, serie, lote, seriesAnt, lotesAnt);
    QCOMPARE(x.d->windowTitle(), titulo);
    QCOMPARE(x.g().Rows(), static_cast<int>(col2.size()) + 1);
    QStringList t;
    for (int c = 0; c < 4; ++c)
        t << x.celda(0, c);
    QCOMPARE(t, titulos);
    QStringList items;
    for (int f = 1; f < x.g().Rows(); ++f)
        items << QString::number(f);
    QCOMPARE(x.columna(1), items);
    QCOMPARE(x.columna(2), col2);
    QCOMPARE(x.columna(3), col3);
    QCOMPARE(x.g().ColWidth(0), 0);
    QCOMPARE(x.g().ColWidth(3) > 0, serie && lote);
    if (qEnvironmentVariableIsSet("OPHARINA_CAPTURAS"))
        x.d->grab().save(qEnvironmentVariable("OPHARINA_CAPTURAS") + "/entrada_" + QTest::currentDataTag() +
                         ".png");
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::entradaAcepta_data() {
    QTest::addColumn<bool>("serie");
    QTest::addColumn<bool>("lote");
    QTest::addColumn<int>("unidades");
    QTest::addColumn<QStringList>("tecleo"); // "fila,col,texto"
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("lotes");
    QTest::newRow("solo lote, fila 1") << false << true << 3 << QStringList{"1,2,L1"} << ""
                                       << "|L1|L1|L1|";
    QTest::newRow("solo serie, fila 1") << true << false << 2 << QStringList{"1,2,S1"} << "|S1|S1|"
                                        << "";
    QTest::newRow("solo serie, filas distintas")
        << true << false << 2 << QStringList{"2,2,S2", "1,2,S1"} << "|S1|S2|"
        << "";
    QTest::newRow("lote y serie") << true << true << 2 << QStringList{"1,2,L1", "1,3,S1"} << "|S1|-|"
                                  << "|L1|L1|";
}

void TstCargaLotesYSeries::entradaAcepta() {
    QFETCH(bool, serie);
    QFETCH(bool, lote);
    QFETCH(int, unidades);
    QFETCH(QStringList, tecleo);
    QFETCH(QString, series);
    QFETCH(QString, lotes);
    OperadorGuion op;
    auto x = entrada(unidades, serie, lote);
    for (const QString& t : tecleo) {
        const QStringList p = t.split(QLatin1Char(','));
        x.escribe(p[0].toInt(), p[1].toInt(), p[2]);
    }
    x.acepta();
    QVERIFY(!x.d->isVisible());
    QCOMPARE(x.d->Series, series);
    QCOMPARE(x.d->Lotes, lotes);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::entradaTeclas() {
    OperadorGuion op;
    auto x = entrada(3, true, true, "|S1|S2|S3|", "|L1|L2|L3|");
    // Enter moves along the row, then to the next row's first number.
    x.escribe(1, 2, QStringLiteral("LA"));
    QCOMPARE(x.g().Col(), 3);
    QTest::keyClick(&x.g(), Qt::Key_Return); // opens the editor with the cell's text
    QVERIFY(x.editor().isVisible());
    QCOMPARE(x.editor().text(), QStringLiteral("S1"));
    QTest::keyClick(&x.editor(), Qt::Key_Return);
    QCOMPARE(x.g().Row(), 2);
    QCOMPARE(x.g().Col(), 2);
    // Escape drops the typed text of a row other than the first.
    x.escribe(2, 2, QStringLiteral("ZZ"), Qt::Key_Escape);
    QVERIFY(!x.editor().isVisible());
    QCOMPARE(x.celda(2, 2), QStringLiteral("L2"));
    // Up and Down store the text and move.
    x.escribe(2, 3, QStringLiteral("T2"), Qt::Key_Up);
    QCOMPARE(x.celda(2, 3), QStringLiteral("T2"));
    QCOMPARE(x.g().Row(), 1);
    x.escribe(1, 3, QStringLiteral("T1"), Qt::Key_Down);
    QCOMPARE(x.celda(1, 3), QStringLiteral("T1"));
    QCOMPARE(x.g().Row(), 2);
    // Clicking another cell stores the text too.
    x.g().setRow(3);
    x.g().setCol(2);
    QTest::keyClicks(&x.g(), QStringLiteral("N"));
    QTest::keyClicks(&x.editor(), QStringLiteral("3"));
    const QRect r = x.g().visualRect(x.g().model()->index(0, 3));
    QTest::mouseClick(x.g().viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(x.celda(3, 2), QStringLiteral("N3"));
    // The fixed ITEM column opens nothing.
    x.g().setCol(1);
    QTest::keyClicks(&x.g(), QStringLiteral("Q"));
    QVERIFY(!x.editor().isVisible());
    QCOMPARE(x.celda(1, 1), QStringLiteral("1"));
    x.acepta();
    QCOMPARE(x.d->Lotes, QStringLiteral("|LA|L2|N3|"));
    QCOMPARE(x.d->Series, QStringLiteral("|T1|T2|S3|"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::botonesDeLlenado() {
    OperadorGuion op;
    auto x = entrada(5, true, false, "|A|B|C|D|E|");
    QList<QAction*> botones = x.d->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions();
    QCOMPARE(botones.size(), 2);
    QCOMPARE(botones[0]->toolTip(),
             QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"));
    QCOMPARE(botones[1]->toolTip(), QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada"));
    x.g().setRow(2);
    x.g().setCol(2);
    botones[1]->trigger();
    QCOMPARE(x.columna(2), (QStringList{"A", "B", "", "", ""}));
    x.g().setRow(4);
    QTest::keyClick(x.d.get(), Qt::Key_D, Qt::ControlModifier); // the fill button's shortcut
    QCOMPARE(x.columna(2), (QStringList{"A", "B", "", "", ""}));
    x.g().setRow(1);
    botones[0]->trigger();
    QCOMPARE(x.columna(2), (QStringList{"A", "A", "A", "A", "A"}));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::salidaCarga_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("serie");
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<QString>("claves");
    QTest::addColumn<QString>("cantidades");
    QTest::addColumn<QStringList>("lotes");
    QTest::addColumn<QStringList>("stock");
    QTest::addColumn<QStringList>("tomar");
    QTest::addColumn<QString>("listaClaves");
    QTest::addColumn<QString>("listaCantidades");
    QTest::newRow("reparto automatico") << "TLOTE" << false << 7.0 << ""
                                        << "" << QStringList{"A", "B"} << QStringList{"5", "10"}
                                        << QStringList{"5", "2"} << "|A" + Y + "|B" + Y + "|"
                                        << "|5|2|";
    QTest::newRow("reparto que se detiene")
        << "TAMBOS" << true << 3.0 << ""
        << "" << QStringList{"A", "A", "B"} << QStringList{"4", "2", "6"} << QStringList{"3", "", ""}
        << "|A" + Y + "X|A" + Y + "Y|B" + Y + "Z|"
        << "|3|-|-|";
    QTest::newRow("cantidades anteriores por clave")
        << "TAMBOS" << true << 3.0 << "|A" + Y + "X|"
        << "|3|" << QStringList{"A", "A", "B"} << QStringList{"4", "2", "6"} << QStringList{"3", "0", "0"}
        << "|A" + Y + "X|A" + Y + "Y|B" + Y + "Z|"
        << "|3|0|0|";
    QTest::newRow("cantidad anterior con guion")
        << "TLOTE" << false << 0.0 << "|A" + Y + "|B" + Y + "|"
        << "|-|2.0|" << QStringList{"A", "B"} << QStringList{"5", "10"} << QStringList{"0", "2"}
        << "|A" + Y + "|B" + Y + "|"
        << "|0|2|";
}

void TstCargaLotesYSeries::salidaCarga() {
    QFETCH(QString, art);
    QFETCH(bool, serie);
    QFETCH(double, cantidad);
    QFETCH(QString, claves);
    QFETCH(QString, cantidades);
    QFETCH(QStringList, lotes);
    QFETCH(QStringList, stock);
    QFETCH(QStringList, tomar);
    QFETCH(QString, listaClaves);
    QFETCH(QString, listaCantidades);
    OperadorGuion op;
    stockDePrueba();
    auto x = salida(art, cantidad, serie, true, claves, cantidades);
    QCOMPARE(x.celda(0, 0), QStringLiteral("LOTE"));
    QCOMPARE(x.celda(0, 3), QStringLiteral("CANT. "));
    QCOMPARE(x.g().ColWidth(1) > 0, serie); // SERIE hidden for a lot-only article
    QCOMPARE(x.columna(0), lotes);
    QCOMPARE(x.columna(2), stock);
    QCOMPARE(x.columna(3), tomar);
    if (qEnvironmentVariableIsSet("OPHARINA_CAPTURAS"))
        x.d->grab().save(qEnvironmentVariable("OPHARINA_CAPTURAS") + "/salida_" + QTest::currentDataTag() +
                         ".png");
    x.d->Cantidad = x.d->SumaFilas(-1); // accepted as it stands
    x.acepta();
    QCOMPARE(x.d->Lotes, listaClaves);
    QCOMPARE(x.d->Series, listaCantidades);
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::cancela() {
    OperadorGuion op;
    stockDePrueba();
    auto x = salida(QStringLiteral("TLOTE"), 7, false, true, "|A" + Y + "|", "|1|");
    QTest::mouseClick(x.d->findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    QVERIFY(!x.d->isVisible());
    QCOMPARE(x.d->Lotes, "|A" + Y + "|");
    QCOMPARE(x.d->Series, QStringLiteral("|1|"));
    auto e = entrada(2, true, false);
    e.d->CmdCancelar_Click();
    QVERIFY(!e.d->isVisible());
    QCOMPARE(e.d->Series, QString());
}

void TstCargaLotesYSeries::pideSerieLote() {
    OperadorGuion op;
    ClsCmnCptes c;
    QString series = QStringLiteral("x");
    QString lotes = QStringLiteral("y");
    c.PideSerieLote(QStringLiteral("TART"), 0, QStringLiteral("|S1|"), QStringLiteral("|L1|"), series, lotes,
                    true, true);
    QCOMPARE(series, QString());
    QCOMPARE(lotes, QString());
    alAbrirse([](FrmCargaLotesySeries& d) {
        QCOMPARE(d.etiquetaArticulo()->text(), QStringLiteral("TART"));
        QCOMPARE(d.grilla()->TextMatrix(1, 2), QStringLiteral("L1"));
        d.CmdAceptar_Click();
    });
    c.PideSerieLote(QStringLiteral("TART"), 2, QStringLiteral("|S1|S2|"), QStringLiteral("|L1|L1|"), series,
                    lotes, true, true);
    QCOMPARE(series, QStringLiteral("|S1|S2|"));
    QCOMPARE(lotes, QStringLiteral("|L1|L1|"));
    alAbrirse([](FrmCargaLotesySeries& d) { d.CmdCancelar_Click(); });
    c.PideSerieLote(QStringLiteral("TART"), 2, QStringLiteral("|S1|S2|"), {}, series, lotes, true, false);
    QCOMPARE(series, QString());
    QCOMPARE(lotes, QString());
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::pideSerieLoteSalidas_data() {
    QTest::addColumn<double>("cantidad");
    QTest::addColumn<QString>("deposito");
    QTest::addColumn<QString>("claves");
    QTest::addColumn<QString>("cantidades");
    QTest::addColumn<double>("cantidadFinal");
    QTest::addColumn<QString>("depositoFinal");
    QTest::addColumn<bool>("corto");
    QTest::newRow("cantidad 0 solo fija el deposito") << 0.0 << ""
                                                      << "ant"
                                                      << "ant" << 0.0 << "0001" << false;
    QTest::newRow("stock suficiente") << 7.0 << "0001"
                                      << "|A" + Y + "|B" + Y + "|"
                                      << "|5|2|" << 7.0 << "0001" << false;
    QTest::newRow("deposito por defecto") << 15.0 << ""
                                          << "|A" + Y + "|B" + Y + "|"
                                          << "|5|10|" << 15.0 << "0001" << false;
    QTest::newRow("deposito 1 de ancho fijo") << 2.0 << "1"
                                              << "|D" + Y + "|"
                                              << "|2|" << 2.0 << "1" << false;
    QTest::newRow("stock corto") << 16.0 << "0001"
                                 << "ant"
                                 << "ant" << 16.0 << "0001" << true;
}

void TstCargaLotesYSeries::pideSerieLoteSalidas() {
    QFETCH(double, cantidad);
    QFETCH(QString, deposito);
    QFETCH(QString, claves);
    QFETCH(QString, cantidades);
    QFETCH(double, cantidadFinal);
    QFETCH(QString, depositoFinal);
    QFETCH(bool, corto);
    OperadorGuion op;
    stockDePrueba();
    stock(QStringLiteral("TLOTE"), QStringLiteral("1"), QStringLiteral("D"), QString(), 3);
    ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'DepositoDefault'"));
    ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('DepositoDefault', '0001')"));
    if (corto) op.esperaMensaje(QStringLiteral("El Stock es Menor a la cantidad solicitada "));
    ClsCmnCptes c;
    QString nuevasClaves = QStringLiteral("ant");
    QString nuevasCantidades = QStringLiteral("ant");
    c.PideSerieLote_Salidas(QStringLiteral("TLOTE"), QStringLiteral("Harina"), cantidad, corto ? "ant" : "",
                            corto ? "ant" : "", nuevasClaves, nuevasCantidades, true, false, deposito, false);
    QCOMPARE(deposito, depositoFinal);
    QCOMPARE(cantidad, cantidadFinal);
    QCOMPARE(nuevasClaves, claves);
    QCOMPARE(nuevasCantidades, cantidades);
    QVERIFY(!QApplication::activeModalWidget());
    if (corto) QCOMPARE(op.mensajes.value(0).titulo, QStringLiteral("Aviso al Operador!!!"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

void TstCargaLotesYSeries::pideSerieLoteSalidasMostrando() {
    OperadorGuion op;
    stockDePrueba();
    stock(QStringLiteral("TLOTE"), QStringLiteral("1"), QStringLiteral("D"), QString(), 3);
    alAbrirse([](FrmCargaLotesySeries& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Números de Lote (Deposito: 1   )"));
        QCOMPARE(d.etiquetaArticulo()->text(), QStringLiteral("TLOTE - Harina"));
        QCOMPARE(d.grilla()->TextMatrix(1, 0), QStringLiteral("D"));
        QCOMPARE(d.grilla()->TextMatrix(1, 3), QStringLiteral("1"));
        d.grilla()->setTextMatrix(1, 3, QStringLiteral("3"));
        d.CmdAceptar_Click(); // "supera": take 3
    });
    op.respondePregunta(true);
    ClsCmnCptes c;
    double cantidad = 1;
    QString deposito = QStringLiteral("1");
    QString claves;
    QString cantidades;
    c.PideSerieLote_Salidas(QStringLiteral("TLOTE"), QStringLiteral("Harina"), cantidad, {}, {}, claves,
                            cantidades, true, false, deposito, true);
    QCOMPARE(cantidad, 3.0);
    QCOMPARE(claves, "|D" + Y + "|");
    QCOMPARE(cantidades, QStringLiteral("|3|"));
    QVERIFY2(op.sinSorpresas(), qPrintable(op.resumen()));
}

QTEST_MAIN(TstCargaLotesYSeries)
#include "tst_cargalotesyseries.moc"
