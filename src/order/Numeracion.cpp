// Order numbering: the proposal of the next identification and the identification check.
#include "FrmOPHarina.h"

#include "datos/OrdenOP.h"
#include "svclib/Operador.h"
#include "svclib/SvcUtil.h"

#include <QLineEdit>

namespace {

constexpr int kCifrasNumero = 8;

// While the window re-initialises for a typed new order, the operator has already been told
// that the numbering is exhausted.
bool& callaNumeracionAgotada() {
    static bool callar = false;
    return callar;
}

struct CallaNumeracionAgotada {
    CallaNumeracionAgotada() { callaNumeracionAgotada() = true; }
    ~CallaNumeracionAgotada() { callaNumeracionAgotada() = false; }
};

} // namespace

void FrmOPHarina::Obtener_Nro_OP(QString& sucursal, QString& numero, QString& letra) {
    Manejador h(QStringLiteral("Obtener_Nro_Comprobante"));
    h.paso([&] {
        const OrdenOP::Identificacion p = OrdenOP::ProximaIdentificacion();
        sucursal = p.sucursal;
        numero = p.numero;
        letra = p.letra;
    });
}

void FrmOPHarina::AsignaNroComprobante() {
    QString sucursal, numero, letra = QStringLiteral("X");
    Obtener_Nro_OP(sucursal, numero, letra);
    const QString cifras = SvcUtil::FormatoCeros(SvcUtil::ValorEntero(numero), kCifrasNumero);
    ponTexto(QStringLiteral("SUCURSAL"), SvcUtil::FormatoCeros(SvcUtil::ValorEntero(sucursal), 4));
    ponTexto(QStringLiteral("LETRA"), letra.trimmed());
    if (cifras.size() <= kCifrasNumero) {
        ponTexto(QStringLiteral("NUMERO"), cifras);
        IdPropuesta = identificacion();
        return;
    }
    // Cut to eight digits, the next number would name an order that may well exist, and a
    // save would overwrite it. Nothing is proposed.
    ponTexto(QStringLiteral("NUMERO"), QString());
    if (callaNumeracionAgotada()) return;
    operador().mensaje(
        QStringLiteral(
            "Se agotó la numeración de órdenes: la última es %1%2 y el número siguiente no cabe en "
            "%3 cifras.\nNo se propone ningún número. Informe otra sucursal y su número a mano.")
            .arg(SvcUtil::FormatoCeros(SvcUtil::ValorEntero(sucursal), 4),
                 SvcUtil::FormatoCeros(SvcUtil::ValorEntero(numero) - 1, kCifrasNumero))
            .arg(kCifrasNumero),
        QStringLiteral("Aviso al operador..."), Operador::Icono::Advertencia);
}

bool FrmOPHarina::IsOPValida(const QString& numero) {
    return OrdenOP::NumeroDisponible(numero);
}

QString FrmOPHarina::identificacion() const {
    return (textoDe(QStringLiteral("SUCURSAL")) + textoDe(QStringLiteral("NUMERO")) +
            textoDe(QStringLiteral("LETRA")))
        .trimmed();
}

// Run when LETRA is validated: a stored order is loaded, a new one accepted, anything else refused.
void FrmOPHarina::validaIdentificacion() {
    const bool numeroEscrito = !textoDe(QStringLiteral("NUMERO")).trimmed().isEmpty();
    const QString sucursal =
        SvcUtil::FormatoCeros(SvcUtil::ValorEntero(textoDe(QStringLiteral("SUCURSAL"))), 4);
    const QString numero = SvcUtil::FormatoCeros(SvcUtil::ValorEntero(textoDe(QStringLiteral("NUMERO"))), 8);
    const QString letra = textoDe(QStringLiteral("LETRA")).trimmed().toUpper();
    ponTexto(QStringLiteral("LETRA"), letra);
    // Boxes left with Tab hold the number as typed ("41"): the order is looked up and loaded
    // under its whole identification.
    if (!textoDe(QStringLiteral("SUCURSAL")).trimmed().isEmpty())
        ponTexto(QStringLiteral("SUCURSAL"), sucursal);
    if (numeroEscrito) ponTexto(QStringLiteral("NUMERO"), numero);
    if (OrdenOP::Existe(sucursal + numero + letra)) {
        if (Grabando && ModoNuevo) {
            // Stored by another workstation since this new order was started: saving must not
            // overwrite that order.
            ordenGanadaPorOtro(sucursal + numero + letra);
            return;
        }
        if (!Grabando && sucursal + numero + letra == IdPropuesta) {
            // Another workstation saved an order under the number proposed here since it was
            // proposed: the operator asked for a new order, not to open that one (and type over it).
            const QString tomada = IdPropuesta;
            AsignaNroComprobante();
            if (identificacion() != tomada) {
                operador().mensaje(QStringLiteral("Otra estación ya usó el número %1. Se propone el %2.")
                                       .arg(tomada, identificacion()),
                                   QStringLiteral("Aviso al operador..."), Operador::Icono::Informacion);
                validaIdentificacion();
                return;
            }
        }
        ponModo(Modo::Modificar);
        if (!Grabando) AsignarDatos();
        return;
    }
    if (IsOPValida(numero)) {
        if (!Grabando) {
            {
                const CallaNumeracionAgotada callar;
                Inicializa();
            }
            // With the numbering exhausted there is no proposal to put back: the typed one stays.
            if (textoDe(QStringLiteral("NUMERO")).isEmpty()) {
                if (!numeroEscrito) {
                    HayError = true;
                    ponModo(Modo::Ninguno);
                    operador().mensaje(QStringLiteral("Se debe informar el Campo: NUMERO"),
                                       QStringLiteral("Aviso al operador..."), Operador::Icono::Error);
                    return;
                }
                ponTexto(QStringLiteral("SUCURSAL"), sucursal);
                ponTexto(QStringLiteral("NUMERO"), numero);
                ponTexto(QStringLiteral("LETRA"), letra);
            }
            DetalleOn(true);
        }
        ponModo(Modo::Nuevo);
        return;
    }
    HayError = true;
    // A save in progress keeps what the operator typed.
    if (!Grabando) Inicializa();
    operador().mensaje(QStringLiteral("Número de Orden de Producción inválido!!!"),
                       QStringLiteral("Aviso al operador..."), Operador::Icono::Error);
}
