# Benchmarks (bench/): built with the program so they keep compiling, but
# never registered with CTest; scripts/bench runs them. They use the doubles
# of tests/support for the operating system. Left out of the
# sanitizer build, where timings mean nothing.
option(CASSFOLD_BENCHMARKS "Build the benchmarks in bench/" ON)

if(CASSFOLD_BENCHMARKS AND NOT CASSFOLD_SANITIZE)
  find_package(benchmark REQUIRED)

  # The pieces of the print path and the String operations, one program.
  add_executable(cassfold-bench
    ${CMAKE_SOURCE_DIR}/bench/label_bench.cpp
    ${CMAKE_SOURCE_DIR}/bench/string_bench.cpp)
  target_link_libraries(cassfold-bench PRIVATE cassfold_app cassfold_label cassfold_tape cassfold_test_support benchmark::benchmark_main)
  set_target_properties(cassfold-bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

  # The renderer's floor: cairo writing one line of text to a PDF. Built
  # wherever cairo's development files are; scripts/bench uses it only when
  # the renderer (cassfold-render) is built too.
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(CASSFOLD_BENCH_CAIRO QUIET IMPORTED_TARGET cairo)
  endif()
  if(CASSFOLD_BENCH_CAIRO_FOUND)
    add_executable(cairo-one-line ${CMAKE_SOURCE_DIR}/bench/cairo_one_line.cpp)
    target_link_libraries(cairo-one-line PRIVATE PkgConfig::CASSFOLD_BENCH_CAIRO)
    set_target_properties(cairo-one-line PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endif()

  # The card drawing's floor: Pango over cairo writing one line to a PDF.
  pkg_check_modules(CASSFOLD_BENCH_PANGO QUIET IMPORTED_TARGET pangocairo)
  if(CASSFOLD_BENCH_PANGO_FOUND)
    add_executable(pango-one-line ${CMAKE_SOURCE_DIR}/bench/pango_one_line.cpp)
    target_link_libraries(pango-one-line PRIVATE PkgConfig::CASSFOLD_BENCH_PANGO)
    set_target_properties(pango-one-line PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endif()

  # cassfold-import's floor: TagLib reading the tags and lengths of a folder.
  add_executable(taglib-folder-floor ${CMAKE_SOURCE_DIR}/bench/taglib_folder_floor.cpp)
  target_link_libraries(taglib-folder-floor PRIVATE PkgConfig::TAGLIB)
  set_target_properties(taglib-folder-floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

  # The virtual printer's interpreter and drawing, and the card's layout and
  # drawing, in cassfold-bench too.
  target_sources(cassfold-bench PRIVATE ${CMAKE_SOURCE_DIR}/bench/render_bench.cpp
    ${CMAKE_SOURCE_DIR}/bench/card_bench.cpp)
  target_link_libraries(cassfold-bench PRIVATE cassfold_draw cassfold_card)
endif()
