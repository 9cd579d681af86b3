// Field validation: one box at a time, and every box before a save.
#include "FrmOPHarina.h"

#include "svclib/Numerico.h"
#include "svclib/Operador.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"
#include "svclib/gui/SvcForm.h"

#include "svclib/gui/GrillaFlex.h"
#include <QLineEdit>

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
    const QString texto = c->text().trimmed();
    const QString campo = SvcForm::DataField(c).trimmed();
    Manejador h(QStringLiteral("CAMPO_VALIDA"));
    try {
        h.paso([&] {
            if (!campo.isEmpty() && kRequeridos.contains(campo, Qt::CaseInsensitive) && texto.isEmpty())
                throw FallaValidacion{QStringLiteral("Se debe informar el Campo: ") + campo};
            if (igual(campo, "FECHA")) {
                if (!SvcForm::EsFecha(texto))
                    throw FallaValidacion{QStringLiteral("La Fecha Ingresada no es válida!!!")};
                for (const char* dia : {"DiaMolienda", "DiaMezcla"})
                    if (textoDe(QString::fromLatin1(dia)).trimmed().isEmpty())
                        ponTexto(QString::fromLatin1(dia), texto);
            } else if (igual(campo, "DiaMolienda") || igual(campo, "DiaMezcla")) {
                if (texto.isEmpty()) throw FallaValidacion{QStringLiteral("Debe informar la fecha!!!")};
                if (!SvcForm::EsFecha(texto))
                    throw FallaValidacion{QStringLiteral("La Fecha Ingresada no es válida!!!")};
            } else if (igual(campo, "Cantidad")) {
                if (!texto.isEmpty() && textoDe(QStringLiteral("CantidadTrigo")).trimmed().isEmpty() &&
                    !Grabando) {
                    const double trigo = SvcUtil::ValorNumerico(texto).aDoble() * 100 / 75;
                    ponTexto(QStringLiteral("CantidadTrigo"),
                             QString::number(trigo, 'g', 15).replace(u'.', SvcForm::SeparadorDecimal()));
                }
            } else if (igual(campo, "SUCURSAL") || igual(campo, "NUMERO")) {
                if (!texto.isEmpty())
                    c->setText(
                        SvcUtil::FormatoCeros(SvcUtil::ValorEntero(texto), igual(campo, "SUCURSAL") ? 4 : 8));
            } else if (igual(campo, "LETRA")) {
                validaIdentificacion();
            } else if (igual(campo, "Cliente")) {
                if (!texto.isEmpty()) validaCliente(c);
            } else if (igual(campo, "CantidadSilo1")) {
                if (Grabando)
                    pruebaSumaSilos(QStringLiteral("CantidadSilo"), textoDe(QStringLiteral("CantidadTrigo")),
                                    QStringLiteral("Error en asignación de cantidades!!!"));
            } else if (igual(campo, "PorcSilo1")) {
                if (Grabando)
                    pruebaSumaSilos(QStringLiteral("PorcSilo"), QStringLiteral("100"),
                                    QStringLiteral("Error en asignación de porcentajes!!!"));
            }
        });
    } catch (const FallaValidacion& f) {
        HayError = true;
        operador().mensaje(f.mensaje, QStringLiteral("Aviso al operador..."), Operador::Icono::Error);
    }
}

void FrmOPHarina::validaCliente(QLineEdit* editor) {
    const QVariant nombre = SvcData::BuscaValor(QStringLiteral("vt_clientes"), editor->text().trimmed(),
                                                QStringLiteral("codigo"), QStringLiteral("razon_social"));
    const int fila = MSFlexGrid1->Row();
    if (nombre.isValid()) {
        ponCelda(fila, 1, SvcUtil::TextoCampo(nombre));
        return;
    }
    ponCelda(fila, 1, QString());
    throw FallaValidacion{QStringLiteral("El código ingresado no corresponde a ningún cliente!!!")};
}

// The four boxes of a silo kind must add up exactly (four decimals) to the target.
bool FrmOPHarina::pruebaSumaSilos(const QString& prefijo, const QString& objetivo, const QString& mensaje) {
    Numerico suma;
    for (int n = 1; n <= 4; ++n)
        suma += SvcUtil::ValorNumerico(textoDe(prefijo + QString::number(n)));
    const bool bien = suma == SvcUtil::ValorNumerico(objetivo);
    for (int n = 1; n <= 4; ++n)
        pinta(caja(prefijo + QString::number(n)), bien ? kBlanco : kAmarillo);
    if (!bien) throw FallaValidacion{mensaje};
    return true;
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
