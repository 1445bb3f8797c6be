# The fuzz build (-DBIBBLES_FUZZ=ON, clang only): every object is compiled with
# coverage for libFuzzer and with AddressSanitizer and UndefinedBehaviorSanitizer, and
# any sanitizer report stops the run. Only the fuzz targets and what they link are built.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BIBBLES_FUZZ needs clang (configure with CC=clang-14 CXX=clang++-14)")
endif()
# clang 14 cannot emit the call-type check (-fsanitize=function) beside libFuzzer's
# coverage for some files ("Cannot represent a difference across sections"); the other
# UBSan checks all stay.
set(BIBBLES_SANITIZERS -fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
add_compile_options(${BIBBLES_SANITIZERS} -fsanitize=fuzzer-no-link)
add_link_options(${BIBBLES_SANITIZERS})
