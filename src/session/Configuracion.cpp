/*
 * Reads settings from TA_CONFIGURACION one key at a time and prepares the look-up catalogue file.
 * Cfg runs each database step through a handler that reports the error and lets the operator's
 * answer decide whether to go on. CargaConfiguracion calls Cfg once per setting and stores the
 * converted values in Global(). CreaArchivoConsultas writes fixed-width records at the path
 * SvcConsulta holds, so RutaArchivoConsultas' answer must be stored there first.
 */
#include "Configuracion.h"

#include "ModGlobal.h"
#include "svclib/SvcConsulta.h"
#include "svclib/SvcData.h"
#include "svclib/SvcUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

QString Cfg(const QString& clave) {
    // Only answer 5 (ignore) lets the procedure go on; any other answer leaves with "".
    QString resultado;
    Recordset rs;
    const QString sql = QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = ") +
                        SvcData::LiteralTexto(clave.trimmed());
    const auto paso = [](const std::function<void()>& accion) {
        try {
            accion();
            return true;
        } catch (const ErrorEjecucion& e) {
            return SvcUtil::ReportaError(e, QStringLiteral("Cfg")) == RespuestaError::Ignorar;
        }
    };
    // An abandoned step returns an empty string, unlike the single blank of a key without a row;
    // both read as false or empty once trimmed.
    if (!paso([&] { rs = SvcData::AbreRecordset(sql, 0, 1, -1); })) return {};
    if (!paso([&] {
            resultado =
                rs.Bof() ? QStringLiteral(" ") : SvcUtil::TextoCampo(rs.campo(QStringLiteral("Valor")));
        }))
        return {};
    SvcData::CierraRecordset(rs);
    return resultado;
}

namespace {

bool esSi(const QString& valor) {
    return valor.compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
}

std::uint32_t color(const QString& valor) {
    // The value is cast through a signed 32-bit integer, so a stored "-1" becomes 0xFFFFFFFF.
    const auto n = SvcUtil::ValorNumerico(valor).aEntero();
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(n)); // a 32-bit integer, as stored
}

} // namespace

// ArchivoTareas is built from the folder passed in rather than read from the table, so that folder
// must end with a separator.
void CargaConfiguracion(const QString& directorioAplicacion) {
    auto& g = Global();
    g.MostrarStockenConsultas = esSi(Cfg(QStringLiteral("MostrarStockenConsultas")));
    g.TituloClientes = Cfg(QStringLiteral("TituloClientes")).trimmed();
    g.TituloProveedores = Cfg(QStringLiteral("TituloProveedores")).trimmed();
    g.ArchivoTareas = directorioAplicacion + QStringLiteral("CVDOCTareas.crv");
    g.EXIGECLAVECONSULTALIKEARTICULOS = esSi(Cfg(QStringLiteral("EXIGECLAVECONSULTALIKEARTICULOS")));
    g.UsaConsultaLike = esSi(Cfg(QStringLiteral("UsaConsultaLike")));
    g.CantidadDecimales = Cfg(QStringLiteral("CantidadDecimales"));
    g.UsaMultilesMonedas = esSi(Cfg(QStringLiteral("UsaMultilesMonedas")));
    g.UsaFacturaProforma = esSi(Cfg(QStringLiteral("UsaFacturaProforma")));
    g.UNIDADDEMEDIDA_M3 = Cfg(QStringLiteral("UNIDADDEMEDIDA_M3")).trimmed();
    g.UNIDADDEMEDIDA_BL = Cfg(QStringLiteral("UNIDADDEMEDIDA_BL")).trimmed();
    g.UNIDADDEMEDIDA_KG = Cfg(QStringLiteral("UNIDADDEMEDIDA_KG")).trimmed();
    g.ColorFondo = color(Cfg(QStringLiteral("CFondo")));
    g.ColorLetra = color(Cfg(QStringLiteral("CLetra")));
    // Only an explicit "NO", in any case, turns the module off; a missing key, an abandoned read
    // or any other value leaves it on.
    g.ModuloOrdenDeTrabajo = Cfg(QStringLiteral("ModuloOrdenDeTrabajo"))
                                 .trimmed()
                                 .compare(QStringLiteral("NO"), Qt::CaseInsensitive) != 0;
    // Checked after every read, so a background that comes out as 0 is never kept and becomes
    // 0xFFFF00.
    if (g.ColorFondo == 0) g.ColorFondo = 0xFFFF00;
}

namespace {

// Pads or cuts text to exactly `ancho` bytes: "ABC" at width 5 gives "ABC  ". Characters outside
// Latin-1 become '?' through toLatin1.
QByteArray campoFijo(const QString& texto, int ancho) {
    QByteArray bytes = texto.toLatin1().left(ancho);
    bytes.append(QByteArray(ancho - bytes.size(), ' '));
    return bytes;
}

} // namespace

// The program-folder copy wins whenever it exists. Otherwise the user's path is returned whether
// or not that file exists yet, so the caller checks for it and creates it.
QString RutaArchivoConsultas() {
    const QString nombre = QStringLiteral("consultas.crv");
    const QString delPrograma = DirectorioPrograma() + nombre;
    if (QFileInfo::exists(delPrograma)) return delPrograma;
    // The program's folder may be read-only (an installed program): the user gets a copy.
    const QString carpeta = SvcUtil::CarpetaConfiguracionUsuario();
    return carpeta.isEmpty() ? QString() : QDir(carpeta).filePath(nombre);
}

void CreaArchivoConsultas() {
    struct Registro {
        const char* titulo;
        const char* tabla;
        const char* columnas;
    };
    static constexpr Registro registros[] = {
        {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
        {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
        {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
        {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    };
    const QString ruta = SvcConsulta::estado().ArchivoConsultas;
    if (ruta.isEmpty())
        throw ErrorEjecucion(ErrorEjecucion::AccesoArchivo,
                             QStringLiteral("No hay carpeta de configuración del usuario (la variable HOME "
                                            "no está definida) donde crearlo."),
                             QStringLiteral("CreaArchivoConsultas"));
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!QDir().mkpath(carpeta))
        throw ErrorEjecucion(ErrorEjecucion::AccesoArchivo,
                             QStringLiteral("No se puede crear la carpeta \"%1\"").arg(carpeta),
                             QStringLiteral("CreaArchivoConsultas"));
    QFile f(ruta);
    // ReadWrite creates a missing file and keeps an existing one, so the records go after what it
    // already holds.
    if (!f.open(QIODevice::ReadWrite))
        throw ErrorEjecucion(ErrorEjecucion::AccesoArchivo,
                             QStringLiteral("No se puede escribir \"%1\": %2").arg(ruta, f.errorString()),
                             QStringLiteral("CreaArchivoConsultas"));
    for (const auto& r : registros) {
        // The record number follows the current size: an empty file gives 1 (offset 0), and one
        // full record gives 1202 / 1202 + 1 = 2 (offset 1202). A cut-short tail is overwritten,
        // since the division drops it.
        const qint64 numero = f.size() / LargoRegistroConsultas + 1;
        QByteArray registro;
        registro += campoFijo(QString::fromLatin1(r.titulo).trimmed(), 100);
        registro += campoFijo(QString::fromLatin1(r.tabla), 100);
        registro += campoFijo(QString::fromLatin1(r.columnas).trimmed(), 500);
        registro += campoFijo(QString(), 500);
        registro += "\r\n";
        if (!f.seek((numero - 1) * LargoRegistroConsultas) || f.write(registro) != registro.size())
            throw ErrorEjecucion(ErrorEjecucion::AccesoArchivo,
                                 QStringLiteral("No se puede escribir \"%1\": %2").arg(ruta, f.errorString()),
                                 QStringLiteral("CreaArchivoConsultas"));
    }
    if (!f.flush())
        throw ErrorEjecucion(ErrorEjecucion::AccesoArchivo,
                             QStringLiteral("No se puede escribir \"%1\"").arg(ruta),
                             QStringLiteral("CreaArchivoConsultas"));
}
