# Cross toolchain: 64-bit Windows through mingw-w64's x86_64 GCC, for the measuring builds only.
set(VARNOK_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
