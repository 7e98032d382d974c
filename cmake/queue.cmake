# Printing to CUPS queues. libcups is linked only into the print-queue module,
# a shared object that the program loads when a run prints to a queue, so
# cassfold itself starts without it.

# Where the module is installed, and the same place seen from the installed program.
set(CASSFOLD_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cassfold)
file(RELATIVE_PATH cassfold_module_from_program
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CASSFOLD_MODULE_INSTALL_DIR})
set_property(SOURCE src/platform/shared_object.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS CASSFOLD_INSTALLED_MODULE_FOLDER="${cassfold_module_from_program}")

# cassfold_loadable_module(NAME SOURCE HEADER LIBRARY...): the shared object
# NAME.so made of src/SOURCE, which sees only src/HEADER, the interface it
# implements, and links LIBRARY. It is built next to the program, where a
# program in the build tree finds it first, and installed where the installed
# program looks.
function(cassfold_loadable_module name source header)
  add_library(${name} MODULE ${CMAKE_SOURCE_DIR}/src/${source})
  cassfold_publish(${name} ${header})
  target_include_directories(${name} PRIVATE ${CASSFOLD_INCLUDE_ROOTS}/${name})
  target_link_libraries(${name} PRIVATE ${ARGN})
  # It uses nothing of the C++ library and throws nothing, so it loads no C++
  # runtime of its own beside the one linked into the program.
  target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti)
  target_link_options(${name} PRIVATE -Wl,--as-needed)
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden)
  install(TARGETS ${name} LIBRARY DESTINATION ${CASSFOLD_MODULE_INSTALL_DIR})
endfunction()
