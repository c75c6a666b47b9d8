# Cross toolchain through mingw-w64's GCC for the processor in VARNOK_MINGW_PROCESSOR (i686 for
# the program, x86_64 for the measuring builds of benchmarks/), set by the file that includes this.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VARNOK_MINGW_PROCESSOR})
# The posix thread model: GoogleTest needs std::mutex. It links statically like the rest.
set(CMAKE_C_COMPILER ${VARNOK_MINGW_PROCESSOR}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARNOK_MINGW_PROCESSOR}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${VARNOK_MINGW_PROCESSOR}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VARNOK_MINGW_PROCESSOR}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
