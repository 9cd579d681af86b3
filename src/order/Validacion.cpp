// Field validation: one box at a time, and every box before a save.
#include "FrmOPHarina.h"

#include "datos/OrdenOP.h"
#include "svclib/Numerico.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/SvcForm.h"

#include "svclib/gui/GrillaFlex.h"
#include <QDate>
#include <QLineEdit>
#include <QLocale>

namespace {

const QString kRequeridos = QStringLiteral("FECHA,FECHAESTINICIO,FECHAESTFIN,SUCURSAL,NUMERO,LETRA,NOMBRE,"
                                           "DOMICILIO,LOCALIDAD,CODIGOPOSTAL,MATRICULA,MODELO,"
                                           "SERIE,CUENTA,IDDEPOSITO");
constexpr unsigned kAmarillo = 0xFFFF;
constexpr unsigned kBlanco = 0xFFFFFF;

// A failed check: the one message of this call.
struct FallaValidacion {
    QString mensaje;
};

bool igual(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Dates of orders: a few years back for late entries, a few ahead for planning.
constexpr int kAniosAtras = 20;
constexpr int kAniosAdelante = 5;

// A date typed in the regional order of day, month and year, with one or two digits for day
// and month and two or four for the year (two: this century); invalid when it is none.
QDate leeFecha(const QString& texto) {
    const QString largo = SvcForm::FormatoFecha();
    QString corto = largo;
    corto.replace(QStringLiteral("dd"), QStringLiteral("d"))
        .replace(QStringLiteral("MM"), QStringLiteral("M"));
    const QLocale l;
    for (const QString& f : {largo, corto}) {
        const QDate d = l.toDate(texto, f);
        if (d.isValid()) return d;
        QString dosCifras = f;
        const QDate siglo = l.toDate(texto, dosCifras.replace(QStringLiteral("yyyy"), QStringLiteral("yy")));
        if (siglo.isValid()) return siglo.addYears(2000 - 1900);
    }
    return {};
}

} // namespace

void FrmOPHarina::CampoValida(QLineEdit* c) {
    HayError = false;
    const QString campo = SvcForm::DataField(c).trimmed();
    Manejador h(QStringLiteral("CAMPO_VALIDA"));
    try {
        // A check the operator left unfinished (a lost connection, answered "leave") is no pass.
        const bool terminada = h.paso([&] {
            validaNumero(c);
            const QString texto = c->text().trimmed();
            if (!campo.isEmpty() && kRequeridos.contains(campo, Qt::CaseInsensitive) && texto.isEmpty())
                throw FallaValidacion{QStringLiteral("Se debe informar el Campo: ") + campo};
            // An order is for some flour: without its type or quantity it is not saved.
            if (Grabando && (igual(campo, "TipoDeHarina") || igual(campo, "Cantidad")) && texto.isEmpty())
                throw FallaValidacion{QStringLiteral("Se debe informar el Campo: ") + campo +
                                      (igual(campo, "Cantidad")
                                           ? QStringLiteral(" (Cantidad de Harina a Producir)")
                                           : QStringLiteral(" (Tipo de Harina a Producir)"))};
            if (Grabando && igual(campo, "Cantidad") && SvcForm::LeeNumero(texto).esCero())
                throw FallaValidacion{
                    QStringLiteral("La Cantidad de Harina a Producir debe ser mayor que cero.")};
            if (igual(campo, "FECHA")) {
                validaFecha(c, texto);
                for (const char* dia : {"DiaMolienda", "DiaMezcla"})
                    if (textoDe(QString::fromLatin1(dia)).trimmed().isEmpty())
                        ponTexto(QString::fromLatin1(dia), c->text());
            } else if (igual(campo, "DiaMolienda") || igual(campo, "DiaMezcla")) {
                if (texto.isEmpty()) throw FallaValidacion{QStringLiteral("Debe informar la fecha!!!")};
                validaFecha(c, texto);
            } else if (igual(campo, "Cantidad")) {
                if (!texto.isEmpty() && textoDe(QStringLiteral("CantidadTrigo")).trimmed().isEmpty() &&
                    !Grabando) {
                    // At the four decimals a quantity is stored and typed with (133,3333 for 100).
                    const Numerico trigo =
                        SvcForm::LeeNumero(texto) * Numerico::desdeEntero(100) / Numerico::desdeEntero(75);
                    ponTexto(QStringLiteral("CantidadTrigo"), trigo.aTexto(SvcForm::SeparadorDecimal()));
                }
            } else if (igual(campo, "SUCURSAL") || igual(campo, "NUMERO")) {
                if (!texto.isEmpty())
                    c->setText(
                        SvcUtil::FormatoCeros(SvcUtil::ValorEntero(texto), igual(campo, "SUCURSAL") ? 4 : 8));
            } else if (igual(campo, "LETRA")) {
                if (!Grabando && !descartaCambios()) {
                    // The order on screen stays, under its own identification.
                    restauraIdentificacion();
                    HayError = true;
                    return;
                }
                validaIdentificacion();
            } else if (igual(campo, "Cliente")) {
                if (!texto.isEmpty()) validaCliente(c);
            } else if (igual(campo, "CantidadSilo1")) {
                if (Grabando)
                    pruebaSumaSilos(QStringLiteral("CantidadSilo"), textoDe(QStringLiteral("CantidadTrigo")),
                                    QStringLiteral("Error en asignación de cantidades!!!"));
            } else if (igual(campo, "PorcSilo1")) {
                // Percentages that follow the quantities are as right as the quantities, checked
                // just before; rounded for reading, their sum may show 99,99.
                if (Grabando && !porcentajesSiguenCantidades())
                    pruebaSumaSilos(QStringLiteral("PorcSilo"), QStringLiteral("100"),
                                    QStringLiteral("Error en asignación de porcentajes!!!"));
            }
        });
        if (!terminada) HayError = true;
    } catch (const FallaValidacion& f) {
        HayError = true;
        operador().mensaje(f.mensaje, QStringLiteral("Aviso al operador..."), Operador::Icono::Error);
    }
}

void FrmOPHarina::validaCliente(QLineEdit* editor) {
    const int fila = MSFlexGrid1->Row();
    const Cliente cliente = buscaCliente(editor->text());
    if (cliente.existe) {
        editor->setText(cliente.codigo); // as the clients' table spells it
        ponCelda(fila, 1, cliente.nombre);
        return;
    }
    ponCelda(fila, 1, QString());
    throw FallaValidacion{mensajeClienteDesconocido(fila, editor->text().trimmed())};
}

QString FrmOPHarina::mensajeClienteDesconocido(int fila, const QString& codigo) {
    return QStringLiteral("El código ingresado no corresponde a ningún cliente!!!\nDestino %1: código %2.")
        .arg(fila)
        .arg(codigo);
}

// What the operator sees as a box's name: the grid's editor stands for the destination's quantity.
QString FrmOPHarina::nombreDeCampo(const QLineEdit* c) const {
    if (c == TxtEdit) return QStringLiteral("Cantidad del destino %1").arg(MSFlexGrid1->Row());
    return SvcForm::DataField(c);
}

// A number box holds a number as the region writes it, written back in its plain form; what
// cannot be read, a negative quantity or a fifth decimal is refused, naming the box.
void FrmOPHarina::validaNumero(QLineEdit* c) {
    if (SvcForm::FiltroDe(c) != SvcForm::Filtro::Numero) return;
    const QString motivo = motivoNumero(c->text(), nombreDeCampo(c));
    if (!motivo.isEmpty()) {
        if (c != TxtEdit) pinta(c, kAmarillo);
        throw FallaValidacion{motivo};
    }
    const QString plano = textoNumero(c->text());
    if (plano != c->text()) c->setText(plano);
}

// Why a typed quantity is not taken (empty when it is).
QString FrmOPHarina::motivoNumero(const QString& texto, const QString& nombre) {
    Numerico::Lectura lectura;
    const Numerico valor = SvcForm::LeeNumero(texto, &lectura);
    if (lectura == Numerico::Lectura::Numero && valor < Numerico())
        return QStringLiteral("El campo %1 no admite cantidades negativas: \"%2\".")
            .arg(nombre, texto.trimmed());
    return SvcForm::MotivoNumero(lectura, texto.trimmed()).replace(QStringLiteral("%1"), nombre);
}

// The plain regional form of a number that reads ("30.000" is "30000"); anything else as it is.
QString FrmOPHarina::textoNumero(const QString& texto) {
    Numerico::Lectura lectura;
    const Numerico valor = SvcForm::LeeNumero(texto, &lectura);
    return lectura == Numerico::Lectura::Numero ? valor.aTexto(SvcForm::SeparadorDecimal()) : texto;
}

// The four boxes of a silo kind must add up exactly (four decimals) to the target.
bool FrmOPHarina::pruebaSumaSilos(const QString& prefijo, const QString& objetivo, const QString& mensaje) {
    Numerico suma;
    for (int n = 1; n <= 4; ++n) {
        QLineEdit* c = caja(prefijo + QString::number(n));
        validaNumero(c); // a box not yet confirmed is read before it is added
        suma += SvcForm::LeeNumero(c->text());
    }
    const bool bien = suma == SvcForm::LeeNumero(objetivo);
    for (int n = 1; n <= 4; ++n)
        pinta(caja(prefijo + QString::number(n)), bien ? kBlanco : kAmarillo);
    if (!bien) throw FallaValidacion{mensaje};
    return true;
}

// A valid date is written back in the one form that is stored; a year far from today is refused.
void FrmOPHarina::validaFecha(QLineEdit* c, const QString& texto) {
    const QString invalida = QStringLiteral("La Fecha Ingresada no es válida!!!");
    const QDate d = leeFecha(texto);
    if (!d.isValid()) throw FallaValidacion{invalida};
    const int anio = QDate::currentDate().year();
    if (d.year() < anio - kAniosAtras || d.year() > anio + kAniosAdelante)
        throw FallaValidacion{invalida + QStringLiteral("\nEl año debe estar entre %1 y %2.")
                                             .arg(anio - kAniosAtras)
                                             .arg(anio + kAniosAdelante)};
    c->setText(QLocale().toString(d, SvcForm::FormatoFecha()));
}

// What an order is made of, as the boxes and the grid show it; the percentages are left out
// (they follow the quantities and are never stored).
QStringList FrmOPHarina::fotoDeLaOrden() const {
    QStringList foto;
    for (QLineEdit* c : txtfields) {
        const QString campo = SvcForm::DataField(c);
        if (!campo.startsWith(QStringLiteral("PorcSilo")) && !igual(campo, "SUCURSAL") &&
            !igual(campo, "NUMERO") && !igual(campo, "LETRA"))
            foto << c->text();
    }
    for (int fila = 1; fila <= OrdenOP::FilasDestino; ++fila)
        foto << textoCelda(fila, 0) << textoCelda(fila, 2);
    foto << (TxtEdit->isVisible() ? TxtEdit->text() : QString());
    return foto;
}

bool FrmOPHarina::hayCambios() const {
    return m_foto && fotoDeLaOrden() != *m_foto;
}

// True when the order on screen may go: unchanged, or the operator says so (No by default).
bool FrmOPHarina::descartaCambios() {
    if (!hayCambios()) return true;
    return operador().pregunta(
        QStringLiteral("¿Descarta los cambios de la orden?\nLa orden %1 tiene cambios sin grabar.")
            .arg(IdEnPantalla),
        QStringLiteral("Aviso al operador"), Operador::Icono::Pregunta, true);
}

void FrmOPHarina::restauraIdentificacion() {
    ponTexto(QStringLiteral("SUCURSAL"), IdEnPantalla.mid(0, 4));
    ponTexto(QStringLiteral("NUMERO"), IdEnPantalla.mid(4, 8));
    ponTexto(QStringLiteral("LETRA"), IdEnPantalla.mid(12));
}

bool FrmOPHarina::Datosvalidos() {
    HayError = false;
    for (QLineEdit* c : txtfields) {
        CampoValida(c);
        if (HayError == true) break;
    }
    if (HayError != true) destinosValidos();
    return HayError != true;
}
