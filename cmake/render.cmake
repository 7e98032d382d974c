# The virtual printer: the ESC/P interpreter (no drawing library), the cairo
# drawing layer and the cassfold-render program that joins them. Only
# cassfold-render links cairo and fontconfig; cassfold starts it when a run
# renders, so a run that only prints never loads them.

find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf cairo-svg cairo-png)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

cassfold_module(cassfold_render render cassfold_escp)
cassfold_module(cassfold_draw draw cassfold_render cassfold_platform PkgConfig::CAIRO PkgConfig::FONTCONFIG)
cassfold_module(cassfold_render_app app/render cassfold_draw cassfold_render cassfold_platform cassfold_version)

add_executable(cassfold-render src/app/render/main.cpp)
target_link_libraries(cassfold-render PRIVATE cassfold_render_app)
cassfold_lean_startup(cassfold-render)

# cassfold renders a label by running cassfold-render: next to itself first,
# then in the folder the programs are installed to. It links only the
# format names of the interpreter's module, nothing that draws.
include(GNUInstallDirs)
target_link_libraries(cassfold_app PUBLIC cassfold_render)
set_property(SOURCE src/app/label_output.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS CASSFOLD_INSTALLED_PROGRAM_FOLDER="${CMAKE_INSTALL_FULL_BINDIR}")
add_dependencies(cassfold cassfold-render)
