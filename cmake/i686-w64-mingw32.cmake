# Cross toolchain: 32-bit Windows through mingw-w64's i686 GCC.
set(VARNOK_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
# Tests built for the target run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
