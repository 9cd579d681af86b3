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
                throw FallaValidacion{Orden::faltaCampo(campo)};
            // An order is for some flour: without its type or quantity it is not saved.
            if (Grabando && igual(campo, "TipoDeHarina"))
                if (const auto p = ordenEnPantalla().problemaDeTipoDeHarina()) throw FallaValidacion{*p};
            if (Grabando && igual(campo, "Cantidad"))
                if (const auto p = ordenEnPantalla().problemaDeCantidad()) throw FallaValidacion{*p};
            if (igual(campo, "FECHA")) {
                validaFecha(c, texto, false);
                for (const char* dia : {"DiaMolienda", "DiaMezcla"})
                    if (textoDe(QString::fromLatin1(dia)).trimmed().isEmpty())
                        ponTexto(QString::fromLatin1(dia), c->text());
            } else if (igual(campo, "DiaMolienda") || igual(campo, "DiaMezcla")) {
                validaFecha(c, texto, true);
            } else if (igual(campo, "Cantidad")) {
                if (!texto.isEmpty() && textoDe(QStringLiteral("CantidadTrigo")).trimmed().isEmpty() &&
                    !Grabando)
                    ponTexto(QStringLiteral("CantidadTrigo"),
                             Orden::trigoPara(SvcForm::LeeNumero(texto)).aTexto(SvcForm::SeparadorDecimal()));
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
                if (Grabando) pruebaCantidadesSilos();
            } else if (igual(campo, "PorcSilo1")) {
                // Percentages that follow the quantities are as right as the quantities, checked
                // just before; rounded for reading, their sum may show 99,99.
                if (Grabando && !porcentajesSiguenCantidades()) pruebaPorcentajesSilos();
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
    const OrdenOP::Cliente cliente = OrdenOP::BuscaCliente(editor->text());
    if (cliente.existe) {
        editor->setText(cliente.codigo); // as the clients' table spells it
        ponCelda(fila, 1, cliente.nombre);
        return;
    }
    ponCelda(fila, 1, QString());
    throw FallaValidacion{Orden::clienteDesconocido(fila, editor->text().trimmed())};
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

// The four silo quantities must add up exactly (four decimals) to the wheat to mix.
void FrmOPHarina::pruebaCantidadesSilos() {
    validaNumerosSilos(QStringLiteral("CantidadSilo"));
    const auto problema = ordenEnPantalla().problemaDeSilos();
    pintaSilos(QStringLiteral("CantidadSilo"), !problema);
    if (problema) throw FallaValidacion{*problema};
}

// Percentages the operator typed must add up exactly to 100.
void FrmOPHarina::pruebaPorcentajesSilos() {
    validaNumerosSilos(QStringLiteral("PorcSilo"));
    Numerico suma;
    for (int n = 1; n <= 4; ++n)
        suma += SvcForm::LeeNumero(textoDe(QStringLiteral("PorcSilo%1").arg(n)));
    const bool bien = suma == Numerico::desdeEntero(100);
    pintaSilos(QStringLiteral("PorcSilo"), bien);
    if (!bien) throw FallaValidacion{QStringLiteral("Error en asignación de porcentajes!!!")};
}

// A box not yet confirmed is read before it is added.
void FrmOPHarina::validaNumerosSilos(const QString& prefijo) {
    for (int n = 1; n <= 4; ++n)
        validaNumero(caja(prefijo + QString::number(n)));
}

void FrmOPHarina::pintaSilos(const QString& prefijo, bool bien) {
    for (int n = 1; n <= 4; ++n)
        pinta(caja(prefijo + QString::number(n)), bien ? kBlanco : kAmarillo);
}

// A valid date is written back in the one form that is stored; a year far from today is refused.
void FrmOPHarina::validaFecha(QLineEdit* c, const QString& texto, bool requerida) {
    if (const auto p = Orden::problemaDeDia(texto, requerida)) throw FallaValidacion{*p};
    c->setText(Orden::Dia::escribe(Orden::Dia::lee(texto)));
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
            .arg(m_idEnPantalla),
        QStringLiteral("Aviso al operador"), Operador::Icono::Pregunta, true);
}

void FrmOPHarina::restauraIdentificacion() {
    ponTexto(QStringLiteral("SUCURSAL"), m_idEnPantalla.mid(0, 4));
    ponTexto(QStringLiteral("NUMERO"), m_idEnPantalla.mid(4, 8));
    ponTexto(QStringLiteral("LETRA"), m_idEnPantalla.mid(12));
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
