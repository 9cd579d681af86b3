# How the program is installed (`cmake --install`) and packaged (`cpack -G DEB`).
#
#   bin/opharina                                     the program
#   lib/opharina/extensiones/opharina_sqlite.so      what it loads at run time
#   share/opharina/opharina.ini                      its own files (read, never written)
#   share/applications/ar.molino.opharina.desktop    the menu entry
#   share/metainfo/ar.molino.opharina.metainfo.xml   AppStream metadata
#   share/icons/hicolor/{48x48,128x128,scalable}/apps/ar.molino.opharina.{png,svg}
#   share/man/man1/opharina.1.gz                     made from the program's --help
#   share/doc/opharina/{copyright,changelog.gz}
#
# The program finds lib/opharina and share/opharina from its own folder (SvcUtil::CarpetaPrograma,
# SvcData's extension look-up), so these relative places are fixed here and there: no multiarch
# libdir, any prefix. What it writes goes to the user's folders, never under the prefix.

set(OPHARINA_ID ar.molino.opharina)
# The release of PROJECT_VERSION: the metadata's release entry, the manual page and the changelog.
set(OPHARINA_FECHA_VERSION 2026-12-13)
set(OPHARINA_URL_CAPTURA "https://opharina.molino.example/capturas/orden.png"
    CACHE STRING "Published address of the screenshot named by the AppStream metadata")

set(empaque ${PROJECT_SOURCE_DIR}/packaging)
set(empaque_bin ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${empaque_bin})

install(TARGETS opharina RUNTIME DESTINATION bin)
# Guarded: the extension goes away once the embedded file needs no code of ours to be read. A
# folder of its own below lib/opharina: CPack gives a package with a shared object directly in a
# folder of /usr/lib maintainer scripts that run ldconfig, which a private module does not need.
if(TARGET opharina_sqlite)
  install(TARGETS opharina_sqlite LIBRARY DESTINATION lib/opharina/extensiones
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/config/opharina.ini DESTINATION share/opharina)

install(FILES ${empaque}/${OPHARINA_ID}.desktop DESTINATION share/applications)
configure_file(${empaque}/${OPHARINA_ID}.metainfo.xml.in ${empaque_bin}/${OPHARINA_ID}.metainfo.xml @ONLY)
install(FILES ${empaque_bin}/${OPHARINA_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${empaque}/${OPHARINA_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${empaque}/copyright DESTINATION share/doc/opharina)

if(UNIX)
  # The icon's bitmaps are drawn from its SVG (rsvg-convert, Debian's librsvg2-bin).
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(GZIP gzip REQUIRED)
  foreach(lado 48 128)
    set(png ${empaque_bin}/${lado}x${lado}/${OPHARINA_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${empaque_bin}/${lado}x${lado}
      COMMAND ${RSVG_CONVERT} -w ${lado} -h ${lado} -o ${png} ${empaque}/${OPHARINA_ID}.svg
      DEPENDS ${empaque}/${OPHARINA_ID}.svg
      COMMENT "Icono de ${lado} px")
    list(APPEND iconos ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${lado}x${lado}/apps)
  endforeach()

  # The manual page: its options and description are the program's own --help.
  set(manual ${empaque_bin}/opharina.1)
  add_custom_command(OUTPUT ${manual} ${manual}.gz
    COMMAND bash ${empaque}/pagina-manual.sh $<TARGET_FILE:opharina> ${empaque}/opharina.1.in ${manual}
            ${PROJECT_VERSION} ${OPHARINA_FECHA_VERSION}
    COMMAND ${GZIP} -9 -n -f -k ${manual}
    DEPENDS opharina ${empaque}/pagina-manual.sh ${empaque}/opharina.1.in
    COMMENT "Página de manual desde --help")
  install(FILES ${manual}.gz DESTINATION share/man/man1)

  # A native package's changelog, dated as the release.
  execute_process(COMMAND date -u -R -d "${OPHARINA_FECHA_VERSION} 12:00"
                  OUTPUT_VARIABLE OPHARINA_FECHA_CHANGELOG OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${empaque}/changelog.in ${empaque_bin}/changelog @ONLY)
  add_custom_command(OUTPUT ${empaque_bin}/changelog.gz
    COMMAND ${GZIP} -9 -n -f -k ${empaque_bin}/changelog
    DEPENDS ${empaque_bin}/changelog)
  install(FILES ${empaque_bin}/changelog.gz DESTINATION share/doc/opharina)

  add_custom_target(opharina_empaque ALL DEPENDS ${iconos} ${manual} ${manual}.gz ${empaque_bin}/changelog.gz)
endif()

# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME opharina)
set(CPACK_PACKAGE_VENDOR "Molino")
set(CPACK_PACKAGE_CONTACT "Sistemas del Molino <sistemas@molino.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "carga de órdenes de producción de harinas del molino")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "La ventana de carga de las órdenes de producción de harina: el operador
propone, graba, vuelve a cargar, modifica, anula, lista e imprime las órdenes
con el teclado. Trabaja sobre una base SQLite de cada usuario o sobre un
servidor PostgreSQL o SQL Server compartido por varias estaciones, e incluye
los informes de trazabilidad y de producción del día.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries it links are found by dpkg-shlibdeps; what Qt opens by name at run time is not:
# the SQL drivers, the X11/Wayland platform plugins, and the Spanish texts of Qt's dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc, qt6-qpa-plugins, qt6-translations-l10n")
# SQL Server through ODBC: the driver manager and FreeTDS.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "unixodbc, tdsodbc")
include(CPack)
