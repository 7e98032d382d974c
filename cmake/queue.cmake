# Printing to CUPS queues. libcups is linked only into the print-queue module,
# a shared object that the program loads when a run prints to a queue, so
# cassfold itself starts without it.

include(GNUInstallDirs)
find_package(Cups REQUIRED)

# Where the module is installed, and the same place seen from the installed program.
set(CASSFOLD_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cassfold)
file(RELATIVE_PATH cassfold_module_from_program
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CASSFOLD_MODULE_INSTALL_DIR})
set_property(SOURCE src/platform/module_print_service.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS CASSFOLD_INSTALLED_MODULE_FOLDER="${cassfold_module_from_program}")
target_link_libraries(cassfold_platform PUBLIC ${CMAKE_DL_LIBS})

# Built next to the program, where a program in the build tree finds it first.
# It sees only the interface it implements.
add_library(cassfold-cups MODULE src/platform/cups/cups_queue_module.cpp)
cassfold_publish(cassfold-cups platform/queue_module.h)
target_include_directories(cassfold-cups PRIVATE ${CASSFOLD_INCLUDE_ROOTS}/cassfold-cups)
target_link_libraries(cassfold-cups PRIVATE Cups::Cups)
# It uses nothing of the C++ library and throws nothing, so it loads no C++
# runtime of its own beside the one linked into the program.
target_compile_options(cassfold-cups PRIVATE -fno-exceptions -fno-rtti)
target_link_options(cassfold-cups PRIVATE -Wl,--as-needed)
set_target_properties(cassfold-cups PROPERTIES
  PREFIX "" SUFFIX ".so"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  CXX_VISIBILITY_PRESET hidden)
add_dependencies(cassfold cassfold-cups)
install(TARGETS cassfold-cups LIBRARY DESTINATION ${CASSFOLD_MODULE_INSTALL_DIR})

# A real cupsd in a scratch folder receives jobs through the module.
add_executable(queue_send tests/platform/queue_send.cpp)
target_link_libraries(queue_send PRIVATE cassfold_platform)
add_dependencies(queue_send cassfold-cups)
add_test(NAME cups_queue
  COMMAND ${CMAKE_SOURCE_DIR}/tests/platform/cups_queue_test.sh $<TARGET_FILE:queue_send> $<TARGET_FILE:cassfold>)

# The program itself starts without libcups (nor the drawing libraries).
add_test(NAME lean_start_up
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/lean_start_test.sh $<TARGET_FILE:cassfold> libcups libcairo libfontconfig libfreetype)
