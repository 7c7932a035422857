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
