#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Session values kept for the life of the process: what the start-up leaves for the rest of
// the program, and the settings loaded by CargaConfiguracion.
struct ValoresSesion {
    // Start-up
    QString ClaveEquipo;
    double EstiloBarras = 1;
    QString ParametroAdicional;
    QString Menu;
    QString UsuarioLogeado;
    QString Caja;
    QString CadenaReportes; // holds the password for the report engine: never shown or logged
    std::uint32_t ColorFondo = 0xFFFFFF;
    std::uint32_t ColorLetra = 0;
    QString DirectorioAplicacion;

    // Settings (TA_CONFIGURACION)
    bool MostrarStockenConsultas = false;
    QString TituloClientes;
    QString TituloProveedores;
    QString ArchivoTareas;
    bool EXIGECLAVECONSULTALIKEARTICULOS = false;
    bool UsaConsultaLike = false;
    QString CantidadDecimales = QStringLiteral(" ");
    bool UsaMultilesMonedas = false;
    bool UsaFacturaProforma = false;
    QString UNIDADDEMEDIDA_M3;
    QString UNIDADDEMEDIDA_BL;
    QString UNIDADDEMEDIDA_KG;
    bool ModuloOrdenDeTrabajo = true;
};

ValoresSesion& Global();
// Back to the values a new process starts with (tests).
void ReiniciaGlobal();

// The folder of the program's own files (SvcUtil::CarpetaPrograma), with a trailing separator.
// OPHARINA_DIR_PROGRAMA overrides it. Read only: what the program writes goes to the user's folders.
QString DirectorioPrograma();
