// Audit trail of document actions and the documents derived from another one.
#include "ClsCmnCptes.h"

#include "svclib/SvcData.h"
#include "svclib/SvcEstacion.h"
#include "svclib/SvcUtil.h"

#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QVariant>

namespace {

// Trims the type code, brings it to a fixed width of 4 and quotes it as an SQL text literal. The
// audit insert and the queries on derived documents both use this form.
QString literalTipo(const QString& tc) {
    return SvcData::LiteralTexto(SvcUtil::AnchoFijo(tc.trimmed(), 4));
}

// Each step of the audit write is on its own: a failure is passed over, never reported.
void sinReportar(const std::function<void()>& paso) {
    // Only ErrorEjecucion is swallowed; any other exception still leaves the step and reaches the
    // caller.
    try {
        paso();
    } catch (const ErrorEjecucion&) {
    }
}

// The base query for documents whose origin is this type and document. It has no ORDER BY, so
// callers can append further AND conditions to it.
QString condicionDerivados(const QString& tc, const QString& sucNroLetra) {
    return QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TCORIGEN = ") + literalTipo(tc) +
           QStringLiteral(" AND COMPROBANTEORIGEN = ") + SvcData::LiteralTexto(sucNroLetra.trimmed());
}

} // namespace

// Builds an INSERT into V_MV_CPTEACCIONES from the column/value pairs of ListaPares(). Each value
// is added in its own guarded step, so a value that fails leaves only its own column out. With
// GeneraSentencia the statement is handed back and not run; otherwise it is run, and a failure is
// ignored.
void ClsCmnCptes::ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                  bool lEsAlta, bool lEsModificacion, bool GeneraSentencia,
                                  QString& SentenciaSQL) {
    QString sentencia = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    // The pair list is shared through ListaPares(), so it is cleared first to keep pairs from an
    // earlier call out of this statement.
    auto& pares = ListaPares();
    sinReportar([&] { pares.clear(); });
    sinReportar([&] { pares.append({QStringLiteral("TC"), literalTipo(TC)}); });
    sinReportar([&] { pares.append({QStringLiteral("IdComprobante"), SvcData::LiteralTexto(SucNroLetra)}); });
    sinReportar([&] {
        pares.append(
            {QStringLiteral("IdComplemento"), SvcData::LiteralSQL(IdComplemento, QStringLiteral("@"))});
    });
    // Alta takes precedence over modificación. For example, both flags true give "A", and both
    // false give "B".
    const QString accion = lEsAlta           ? QStringLiteral("A")
                           : lEsModificacion ? QStringLiteral("M")
                                             : QStringLiteral("B");
    sinReportar([&] { pares.append({QStringLiteral("Tipo_accion"), SvcData::LiteralTexto(accion)}); });
    sinReportar([&] {
        // The stamp is text with a two-digit year and minute precision, such as "05/03/24 14:07".
        const QString ahora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm"));
        pares.append({QStringLiteral("FECHAHORA"), SvcData::LiteralTexto(ahora)});
    });
    sinReportar([&] {
        pares.append({QStringLiteral("Usuario"), SvcData::LiteralTexto(SvcEstacion::NombreUsuario())});
    });
    sinReportar([&] {
        pares.append({QStringLiteral("PC"), SvcData::LiteralTexto(SvcEstacion::NombreEquipo())});
    });
    // SYSTEMUSER is always written as the empty SQL literal.
    sinReportar([&] { pares.append({QStringLiteral("SYSTEMUSER"), QStringLiteral("''")}); });
    sinReportar([&] { sentencia = SvcData::ArmaInsert(sentencia, pares, true); });
    // Nothing is executed on this path. SentenciaSQL is only written here and is left as it was
    // when the statement is executed.
    if (GeneraSentencia) {
        SentenciaSQL = sentencia;
        return;
    }
    sinReportar([&] { SvcData::conexion().Execute(sentencia); });
}

// True when any row of V_MV_CPTE names this type, number and complement as its origin. Annulled
// rows count only when TenerEnCuentaAnulados is set.
bool ClsCmnCptes::EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra,
                                                  const QString& Complemento, bool TenerEnCuentaAnulados) {
    QString sql = condicionDerivados(TC, SucNroLetra) + QStringLiteral(" AND COMPLEMENTOORIGEN = ") +
                  SvcData::LiteralTexto(Complemento) + u' ';
    if (!TenerEnCuentaAnulados) sql += QStringLiteral(" AND ANULADA = 0");
    auto rs = SvcData::AbreRecordset(sql);
    // Only existence is checked, so the first row is enough and no field is read.
    return !rs.Eof();
}

// Sums Importe over every non-annulled derived document of any complement, because no
// COMPLEMENTOORIGEN condition is added. With no rows, the default Numerico is returned.
Numerico ClsCmnCptes::ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra) {
    auto rs =
        SvcData::AbreRecordset(condicionDerivados(TC, SucNroLetra) + QStringLiteral(" AND ANULADA = 0"));
    Numerico total;
    for (; !rs.Eof(); rs.MoveNext())
        total += SvcUtil::ValorNumerico(SvcUtil::TextoCampo(rs.campo(QStringLiteral("Importe"))));
    return total;
}

Numerico ClsCmnCptes::ImporteCargosReales(const QString& Cuenta) {
    Manejador h(QStringLiteral("ImporteCargosReales@"));
    Numerico importe;
    h.paso([&] {
        auto rs = SvcData::AbreRecordset(
            QStringLiteral("SELECT SUM (SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = ") +
            SvcData::LiteralTexto(Cuenta.trimmed()));
        // SUM gives one row; when there is no row, importe keeps its default.
        if (!rs.Eof())
            importe = SvcUtil::ValorNumerico(SvcUtil::TextoCampo(rs.campo(QStringLiteral("Importe"))));
    });
    // When the handler reports the step abandoned, the default Numerico is returned instead of any
    // partial value.
    return h.abandonado() ? Numerico() : importe;
}

// Sets Cliente and Matricula on the given form and then shows it modally.
void ClsCmnCptes::ControlDeCargosReales(QObject* FrmCtrlCargosReales, const QString& Cliente,
                                        const QString& Matricula) {
    const auto noAdmite = [](const char* que) {
        return ErrorEjecucion(
            438, QStringLiteral("El objeto no admite esta propiedad o método: %1").arg(QLatin1String(que)),
            QStringLiteral("ControlDeCargosReales"));
    };
    // A null form raises error 91 before any property is touched.
    if (!FrmCtrlCargosReales)
        throw ErrorEjecucion(91, QStringLiteral("Variable de objeto no establecida"),
                             QStringLiteral("ControlDeCargosReales"));
    // setProperty on an undeclared name would create a dynamic property and return false. Checking
    // indexOfProperty first turns a missing or unwritable property into error 438 that carries its
    // name.
    for (const auto& [nombre, valor] : {std::pair{"Cliente", Cliente}, std::pair{"Matricula", Matricula}}) {
        if (FrmCtrlCargosReales->metaObject()->indexOfProperty(nombre) < 0 ||
            !FrmCtrlCargosReales->setProperty(nombre, valor))
            throw noAdmite(nombre);
    }
    // Modal show: the suite's windows answer Show(1); a Qt dialog answers exec().
    const QMetaObject* meta = FrmCtrlCargosReales->metaObject();
    // Show(int) is tried before exec(). A direct connection runs the call on this thread and
    // returns only when the method does.
    if (meta->indexOfMethod("Show(int)") >= 0) {
        QMetaObject::invokeMethod(FrmCtrlCargosReales, "Show", Qt::DirectConnection, Q_ARG(int, 1));
        return;
    }
    // A form with neither method raises error 438 under the name "Show".
    if (meta->indexOfMethod("exec()") < 0) throw noAdmite("Show");
    int resultado = 0;
    QMetaObject::invokeMethod(FrmCtrlCargosReales, "exec", Qt::DirectConnection,
                              Q_RETURN_ARG(int, resultado));
}
