# Start-up of the programs. Before main runs, the dynamic loader maps every
# shared library a program links and binds every symbol it takes from them;
# with libstdc++ shared, that was most of a whole print run. So libstdc++ and
# libgcc are linked into the program. The C library stays shared: glibc's
# iconv converters and modules loaded with dlopen need the shared C library,
# and a fully static program gains little more (see the README's benchmark
# section). Unused sections are dropped and relative relocations packed, where
# the linker can, so the loader touches fewer pages. The sanitizer build keeps
# the ordinary linking its runtimes expect.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" CASSFOLD_LINKER_PACKS_RELOCATIONS)

# Links program target for a lean start-up (nothing in the sanitizer build).
function(cassfold_lean_startup target)
  if(CASSFOLD_SANITIZE)
    return()
  endif()
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
  if(CASSFOLD_LINKER_PACKS_RELOCATIONS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
