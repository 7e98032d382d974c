# libFuzzer targets: every tests/fuzz/NAME_fuzz.cpp becomes the executable
# NAME_fuzz. They need clang, so they live in their own build folder
# (scripts/fuzz configures build-fuzz/ with clang and -DCASSFOLD_FUZZ=ON).
# With the option on, all code is built with the sanitizers and coverage
# instrumentation; the target cassfold_fuzz builds every fuzz target.
option(CASSFOLD_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(CASSFOLD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CASSFOLD_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(cassfold_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${cassfold_fuzz_sanitizers} -fsanitize=fuzzer-no-link -fno-omit-frame-pointer)
  add_link_options(${cassfold_fuzz_sanitizers})

  add_custom_target(cassfold_fuzz)
  file(GLOB cassfold_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  foreach(source ${cassfold_fuzz_sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE cassfold_app)
    add_dependencies(cassfold_fuzz ${name})
  endforeach()
endif()
