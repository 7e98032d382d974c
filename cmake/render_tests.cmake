# Tests of the virtual printer: the interpreter alone, the drawing layer, the
# cassfold-render program's modules, and end-to-end runs of cassfold-render
# read back by poppler's pdftotext and libxml2's xmllint.

cassfold_unit_tests(render cassfold_render)
cassfold_unit_tests(draw cassfold_draw)

file(GLOB render_app_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/render/*_test.cpp)
add_executable(render_app_tests ${render_app_test_sources})
target_link_libraries(render_app_tests PRIVATE cassfold_render_app cassfold_test_support GTest::gtest_main)
gtest_discover_tests(render_app_tests DISCOVERY_TIMEOUT 30)

target_compile_definitions(e2e_tests PRIVATE CASSFOLD_RENDER_BINARY="$<TARGET_FILE:cassfold-render>")
add_dependencies(e2e_tests cassfold-render)
target_compile_definitions(e2e_tests PRIVATE
  CASSFOLD_INSTALLED_RENDERER="${CMAKE_INSTALL_FULL_BINDIR}/cassfold-render")
