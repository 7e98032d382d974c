# Manual pages, installation, the Debian package and the shell completion.

include(GNUInstallDirs)
find_program(SCDOC scdoc REQUIRED)
find_program(GZIP gzip REQUIRED)

# Each page is written in scdoc, given the version, converted to roff, and
# compressed for installation.
set(cassfold_man_dir ${CMAKE_BINARY_DIR}/man)
function(cassfold_man_page name)
  set(source ${CMAKE_SOURCE_DIR}/docs/man/${name}.1.scd)
  configure_file(${source} ${cassfold_man_dir}/${name}.1.scd @ONLY)
  add_custom_command(OUTPUT ${cassfold_man_dir}/${name}.1 ${cassfold_man_dir}/${name}.1.gz
    COMMAND ${SCDOC} < ${cassfold_man_dir}/${name}.1.scd > ${cassfold_man_dir}/${name}.1
    COMMAND ${GZIP} -9 -n -c ${cassfold_man_dir}/${name}.1 > ${cassfold_man_dir}/${name}.1.gz
    DEPENDS ${cassfold_man_dir}/${name}.1.scd
    COMMENT "Writing the manual page ${name}(1)")
  add_custom_target(${name}_man ALL DEPENDS ${cassfold_man_dir}/${name}.1 ${cassfold_man_dir}/${name}.1.gz)
endfunction()
cassfold_man_page(cassfold)
cassfold_man_page(cassfold-render)
cassfold_man_page(cassfold-import)
cassfold_man_page(cassfold-edit)

install(TARGETS cassfold cassfold-render cassfold-import cassfold-edit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${cassfold_man_dir}/cassfold.1.gz ${cassfold_man_dir}/cassfold-render.1.gz
  ${cassfold_man_dir}/cassfold-import.1.gz ${cassfold_man_dir}/cassfold-edit.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, where its relative links point.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS README.md)
file(STRINGS README.md cassfold_readme_pictures REGEX "!\\[[^]]*\\]\\([^)]+\\)")
foreach(line IN LISTS cassfold_readme_pictures)
  string(REGEX REPLACE ".*!\\[[^]]*\\]\\(([^)]+)\\).*" "\\1" picture "${line}")
  get_filename_component(picture_folder ${picture} DIRECTORY)
  install(FILES ${picture} DESTINATION ${CMAKE_INSTALL_DOCDIR}/${picture_folder})
endforeach()
# Debian's copyright file, and the changelog compressed as a native package keeps it.
install(FILES packaging/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/debian/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(cassfold_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES examples/side-a.txt examples/side-b.txt examples/example-tape.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES packaging/cassfold.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME cassfold)
install(FILES packaging/cassfold-render.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME cassfold-render)
install(FILES packaging/cassfold-import.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME cassfold-import)
install(FILES packaging/cassfold-edit.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME cassfold-edit)


# cpack -G DEB: a package for /usr with its library dependencies worked out
# by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cassfold)
set(CPACK_PACKAGE_VENDOR "cassfold developers")
set(CPACK_PACKAGE_CONTACT "cassfold developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print audio cassette inlay labels on ESC/P printers")
set(CPACK_PACKAGE_DESCRIPTION
  "cassfold reads one plain-text track list per tape side, wraps long track lines to
the label's side column, shows a preview, asks whether it is right, and prints
the inlay card of an audio cassette on an ESC/P dot-matrix printer: a printer
device, a file, or a CUPS print queue. cassfold-import writes those track
lists from playlists (M3U, PLS, XSPF), CUE sheets and folders of audio files,
shared between the sides to fit the tape.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client, bash-completion")
include(CPack)
