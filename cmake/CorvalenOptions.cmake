# One INTERFACE target that carries the language level, warnings and sanitizers for every target.
add_library(corvalen_options INTERFACE)
target_compile_features(corvalen_options INTERFACE cxx_std_17)
target_compile_options(corvalen_options INTERFACE -Wall -Wextra)

if(CORVALEN_WERROR)
  target_compile_options(corvalen_options INTERFACE -Werror)
endif()

if(CORVALEN_SANITIZE)
  target_compile_options(corvalen_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(corvalen_options INTERFACE -fsanitize=address,undefined)
endif()

# Coverage-guided fuzzing: every library is instrumented, the fuzz targets link libFuzzer's main.
if(CORVALEN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CORVALEN_FUZZ needs clang (CXX=clang++)")
  endif()
  target_compile_options(corvalen_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(corvalen_options INTERFACE -fsanitize=address,undefined)
endif()

# Debian's hardening, as dpkg-buildflags gives it with every feature on: fortified C library
# calls, the stack protector, format checks, and relocations read-only and bound at start (relro,
# bindnow). The build type keeps its own optimisation and debug information; a Debug build leaves
# out the fortification, which needs optimisation. The sanitizers bring their own checks.
if(CORVALEN_HARDENING AND NOT CORVALEN_SANITIZE AND NOT CORVALEN_FUZZ)
  find_program(CORVALEN_DPKG_BUILDFLAGS dpkg-buildflags)
  set(endurecer_CPPFLAGS -D_FORTIFY_SOURCE=2)
  set(endurecer_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  set(endurecer_LDFLAGS -Wl,-z,relro -Wl,-z,now)
  if(CORVALEN_DPKG_BUILDFLAGS)
    foreach(tipo CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${CORVALEN_DPKG_BUILDFLAGS} --get ${tipo}
                      OUTPUT_VARIABLE bandeiras OUTPUT_STRIP_TRAILING_WHITESPACE)
      separate_arguments(bandeiras UNIX_COMMAND "${bandeiras}")
      list(FILTER bandeiras EXCLUDE REGEX "^-O|^-g$|prefix-map")
      set(endurecer_${tipo} ${bandeiras})
    endforeach()
  endif()
  set(fortificar ${endurecer_CPPFLAGS})
  list(FILTER fortificar INCLUDE REGEX "_FORTIFY_SOURCE")
  list(FILTER endurecer_CPPFLAGS EXCLUDE REGEX "_FORTIFY_SOURCE")
  target_compile_options(corvalen_options INTERFACE ${endurecer_CPPFLAGS} ${endurecer_CXXFLAGS} "$<$<NOT:$<CONFIG:Debug>>:${fortificar}>")
  target_link_options(corvalen_options INTERFACE ${endurecer_LDFLAGS})
  message(STATUS "Hardening: ${endurecer_CPPFLAGS} ${fortificar} ${endurecer_CXXFLAGS} ${endurecer_LDFLAGS}")
endif()
