# libFuzzer targets: each tests/fuzz/NAME_fuzz.cpp named in tests/CMakeLists.txt
# becomes the executable NAME_fuzz. They need clang, so they live in their own build
# folder (scripts/fuzz configures build-fuzz/ with clang and
# -DCASSFOLD_FUZZ=ON). With the option on, all code is built with the
# sanitizers and coverage instrumentation; the target cassfold_fuzz builds
# every fuzz target.
option(CASSFOLD_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(CASSFOLD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CASSFOLD_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-16")
  endif()
  # libstdc++ 12 offers std::expected only to a compiler that reports C++20
  # concepts in full; clang 16 implements what <expected> needs of them
  # (constrained special members) but still reports the older level.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
    message(FATAL_ERROR "CASSFOLD_FUZZ needs clang 16 or later for std::expected: configure with -DCMAKE_CXX_COMPILER=clang++-16")
  endif()
  add_compile_options(-U__cpp_concepts -D__cpp_concepts=202002L)
  set(cassfold_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${cassfold_fuzz_sanitizers} -fsanitize=fuzzer-no-link -fno-omit-frame-pointer)
  add_link_options(${cassfold_fuzz_sanitizers})

  add_custom_target(cassfold_fuzz)
  # cassfold_fuzz_target(NAME MODULE...): tests/fuzz/NAME_fuzz.cpp, linked
  # with the modules it tests, becomes the executable NAME_fuzz.
  function(cassfold_fuzz_target name)
    add_executable(${name}_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz/${name}_fuzz.cpp)
    target_include_directories(${name}_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_fuzz PRIVATE ${ARGN})
    add_dependencies(cassfold_fuzz ${name}_fuzz)
  endfunction()
endif()
