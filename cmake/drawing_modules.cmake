# cassfold-render's drawing modules: each a shared object holding one
# drawing's libraries (cairo for labels, Pango for cards), loaded by
# cassfold-render only for a run that draws with it, so that cassfold-render
# starts with the C library alone and a label never loads Pango.

# cassfold_drawing_module(NAME SOURCE [OWN_CXX_RUNTIME] LIBRARY...): the
# shared object NAME.so made of src/SOURCE, its entry point, and the folder
# libraries LIBRARY. Only that entry point is exported: the libraries' code
# stays the module's own, beside the program's copy of what both use. With
# OWN_CXX_RUNTIME, outside the sanitizer build, it carries its own C++
# library, as the programs do, so that loading it maps no shared C++
# runtime; a module whose libraries bring the shared one (libqpdf) uses
# that, so that one runtime serves them both. It is built next to the
# program, where a program in the build tree finds it first, and installed
# where the installed program looks.
function(cassfold_drawing_module name source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "OWN_CXX_RUNTIME" "" "")
  add_library(${name} MODULE ${CMAKE_SOURCE_DIR}/src/${source})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--as-needed -Wl,-z,defs)
  if(arg_OWN_CXX_RUNTIME AND NOT CASSFOLD_SANITIZE)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  install(TARGETS ${name} LIBRARY DESTINATION ${CASSFOLD_MODULE_INSTALL_DIR})
endfunction()
