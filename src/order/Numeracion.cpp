// Order numbering: the proposal of the next identification and the identification check.
#include "FrmOPHarina.h"

#include "datos/OrdenOP.h"
#include "svclib/Operador.h"
#include "svclib/SvcUtil.h"

#include <QLineEdit>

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
    ponTexto(QStringLiteral("SUCURSAL"), SvcUtil::FormatoCeros(SvcUtil::ValorEntero(sucursal), 4));
    ponTexto(QStringLiteral("NUMERO"), SvcUtil::FormatoCeros(SvcUtil::ValorEntero(numero), 8));
    ponTexto(QStringLiteral("LETRA"), letra.trimmed());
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
    const QString sucursal =
        SvcUtil::FormatoCeros(SvcUtil::ValorEntero(textoDe(QStringLiteral("SUCURSAL"))), 4);
    const QString numero = SvcUtil::FormatoCeros(SvcUtil::ValorEntero(textoDe(QStringLiteral("NUMERO"))), 8);
    const QString letra = textoDe(QStringLiteral("LETRA")).trimmed().toUpper();
    ponTexto(QStringLiteral("LETRA"), letra);
    if (OrdenOP::Existe(sucursal + numero + letra)) {
        if (Grabando && ModoNuevo) {
            // Stored by another workstation since this new order was started: saving must not
            // overwrite that order.
            ordenGanadaPorOtro(sucursal + numero + letra);
            return;
        }
        ModoModificar = true;
        ModoNuevo = ModoAnular = false;
        if (!Grabando) AsignarDatos();
        return;
    }
    if (IsOPValida(numero)) {
        if (!Grabando) {
            Inicializa();
            DetalleOn(true);
        }
        ModoNuevo = true;
        ModoAnular = ModoModificar = false;
        return;
    }
    HayError = true;
    // A save in progress keeps what the operator typed.
    if (!Grabando) Inicializa();
    operador().mensaje(QStringLiteral("Número de Orden de Producción inválido!!!"),
                       QStringLiteral("Aviso al operador..."), Operador::Icono::Error);
}
