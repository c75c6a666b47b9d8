#!/usr/bin/env bash
# Builds the C and C++ runtime libraries that the 32-bit Windows programs link, for the i486,
# from Debian's own sources and with the installed mingw-w64 cross compiler: the mingw-w64 C
# runtime (crt2.o, libmingw32, libmingwex, libmsvcrt, libmoldname, libmingwthrd) and winpthreads
# from the mingw-w64 source package, and libgcc, libsupc++ and libstdc++ from the GCC source
# that gcc-12-source installs. Debian's own builds of them are for the i686 (CMOV, FCOMI, ...).
#
#     build_i486_runtime.sh              (as root; scripts/setup.sh installs what it needs and
#                                         calls it)
#
# The libraries load on Windows 95 and NT 4.0 as well: winpthreads is built for _WIN32_WINNT
# 0x0400 with scripts/i486_runtime/winpthreads_old_windows.h, which looks up what those systems
# lack at run time (and gives the condition variables a lock whose try never waits where the
# system has none), the C runtime's mbrtowc with scripts/i486_runtime/mbrtowc_old_windows.h
# (IsDBCSLeadByteEx looked up), and libstdc++ without large-file calls (its file buffers would
# import _fstat64, which msvcrt.dll has only from ME and 2000 on).
#
# For the tests only, winpthreads a second time with every looked-up function taken as missing,
# as on Windows 95: lib/forced_fallbacks/libwinpthread.a, which no product links.
#
# Idempotent: the libraries go to /opt/varnok-i486-runtime/<source versions>/lib, and
# /opt/varnok-i486-runtime/current points to the one of the installed sources. When that folder
# is complete, the script only checks and returns. No compiler is built: GCC's own gcc/ folder is
# only configured, and the few headers libgcc includes are generated.
set -euo pipefail

root=${VARNOK_I486_RUNTIME_ROOT:-/opt/varnok-i486-runtime}
target=i686-w64-mingw32
march="-march=i486 -mtune=generic"
here=$(cd "$(dirname "$0")" && pwd)

# What it needs (gcc-12-source, the GMP, MPFR and MPC headers GCC's configure asks for,
# dpkg-dev) is installed by scripts/setup.sh, which calls it.

# The sources are those of the installed cross toolchain.
gcc_version=$(dpkg-query -W -f='${Version}' gcc-12-source)
mingw_version=$(dpkg-query -W -f='${Version}' mingw-w64-i686-dev)
# The recipe's revision: raised whenever this script builds the libraries differently.
recipe=4
key=$(printf 'gcc-%s_mingw-w64-%s_r%s' "$gcc_version" "$mingw_version" "$recipe" |
      tr -c 'A-Za-z0-9._\n-' '_')
dest=$root/$key
if [ -f "$dest/complete" ]; then
  ln -sfn "$key" "$root/current"
  echo "i486 runtime: built before, in $dest"
  exit 0
fi

echo "i486 runtime: building $key (about ten minutes)"
work=$(mktemp -d /tmp/varnok-i486-runtime.XXXXXX)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)
log() { echo "i486 runtime: $*"; }

# --- the mingw-w64 source package: a deb-src entry for the machine's own Debian source --------
# shellcheck source=scripts/debian_sources.sh
. "$here/debian_sources.sh"
if ! apt-get source --print-uris -q "mingw-w64=$mingw_version" >/dev/null 2>&1; then
  source_entry > /etc/apt/sources.list.d/varnok-sources.sources
  apt-get update -q
fi
log "fetching mingw-w64 $mingw_version"
if ! (cd "$work" && apt-get source -q "mingw-w64=$mingw_version" >"$work/source.log" 2>&1); then
  sed 's/^/  /' "$work/source.log" >&2
  echo "i486 runtime: cannot fetch Debian's source package mingw-w64 $mingw_version" \
       "(apt-get source; see above)" >&2
  exit 1
fi
mingw_src=$(find "$work" -maxdepth 1 -type d -name 'mingw-w64-*' | head -n 1)

cross_tools=(CC="$target-gcc-posix" AR="$target-ar" RANLIB="$target-ranlib" NM="$target-nm"
             DLLTOOL="$target-dlltool" AS="$target-as")
mkdir -p "$dest/lib"

log "C runtime"
# The one source of the C runtime that imports a function 95 may lack.
sed -i "1i #include \"$here/i486_runtime/mbrtowc_old_windows.h\"" "$mingw_src/mingw-w64-crt/misc/mbrtowc.c"
mkdir -p "$work/crt" && cd "$work/crt"
"$mingw_src/mingw-w64-crt/configure" --host=$target --prefix="$work/crt-install" \
  --enable-lib32 --disable-lib64 "${cross_tools[@]}" CCAS="$target-gcc-posix" \
  CFLAGS="-O2 -g $march" >configure.log 2>&1 || { tail -20 configure.log >&2; exit 1; }
crt_parts=(crt2.o libmingw32.a libmingwex.a libmsvcrt.a libmoldname.a libmingwthrd.a)
# The folder first: its rule races with the parts' rules in a parallel make.
make lib32/.dirstamp >/dev/null 2>&1 || true
make -j"$jobs" "${crt_parts[@]/#/lib32/}" >make.log 2>&1 || { tail -20 make.log >&2; exit 1; }
for part in "${crt_parts[@]}"; do cp "lib32/$part" "$dest/lib/"; done

# winpthreads in $1 with the extra compiler flags $2.
build_winpthreads() {
  mkdir -p "$1" && cd "$1"
  "$mingw_src/mingw-w64-libraries/winpthreads/configure" --host=$target \
    --prefix="$1/install" --enable-static --disable-shared "${cross_tools[@]}" \
    CFLAGS="-O2 -g $march -D_WIN32_WINNT=0x0400 -include $here/i486_runtime/winpthreads_old_windows.h $2" \
    >configure.log 2>&1 || { tail -20 configure.log >&2; exit 1; }
  make -j"$jobs" >make.log 2>&1 || { tail -20 make.log >&2; exit 1; }
}
log "winpthreads"
build_winpthreads "$work/winpthreads" ""
cp .libs/libwinpthread.a "$dest/lib/"
cp .libs/libwinpthread.a "$dest/lib/libpthread.a"
log "winpthreads with the fallbacks forced, for the tests"
build_winpthreads "$work/winpthreads-forced" -DVARNOK_WINPTHREADS_FORCE_FALLBACKS
mkdir -p "$dest/lib/forced_fallbacks"
cp .libs/libwinpthread.a "$dest/lib/forced_fallbacks/"

# --- GCC's runtime: the source of gcc-12-source -------------------------------------------------
log "unpacking GCC's source"
cd "$work"
tarball=$(ls /usr/src/gcc-12/gcc-*.tar.xz 2>/dev/null | grep -v gm2 | head -n 1 || true)
if [ -z "$tarball" ]; then
  echo "i486 runtime: GCC's source is missing: no /usr/src/gcc-12/gcc-*.tar.xz" \
       "(package gcc-12-source $gcc_version)" >&2
  exit 1
fi
tar xJf "$tarball" --exclude='*/testsuite/*' --exclude='*/libgo' --exclude='*/libphobos' \
  --exclude='*/libgfortran' --exclude='*/gcc/ada' --exclude='*/gcc/go' --exclude='*/gcc/d' \
  --exclude='*/libada'
gcc_src=$(find "$work" -maxdepth 1 -type d -name 'gcc-[0-9]*' | head -n 1)
# Configure scripts want these folders to exist, empty or not.
mkdir -p "$gcc_src/libiberty/testsuite" "$gcc_src/libstdc++-v3/testsuite"
tar xJf "$tarball" --wildcards '*/libiberty/testsuite/Makefile.in' \
  '*/libstdc++-v3/testsuite/Makefile.in' 2>/dev/null || true

log "configuring GCC's gcc folder (no compiler is built)"
mkdir -p "$work/gcc-build" && cd "$work/gcc-build"
target_tools=(CC_FOR_TARGET="$target-gcc-posix" CXX_FOR_TARGET="$target-g++-posix"
              GCC_FOR_TARGET="$target-gcc-posix" AR_FOR_TARGET="$target-ar"
              RANLIB_FOR_TARGET="$target-ranlib" NM_FOR_TARGET="$target-nm"
              AS_FOR_TARGET="$target-as" LD_FOR_TARGET="$target-ld")
"$gcc_src/configure" --build=x86_64-linux-gnu --host=x86_64-linux-gnu --target=$target \
  --prefix="$work/gcc-install" --with-arch=i486 --with-tune=generic --enable-languages=c,c++ \
  --disable-multilib --enable-threads=posix --disable-sjlj-exceptions --with-dwarf2 \
  --enable-static --disable-shared --enable-fully-dynamic-string --enable-libstdcxx-time=yes \
  --disable-libgomp --disable-libssp --disable-libquadmath --disable-libatomic --disable-lto \
  --disable-nls --with-as=/usr/bin/$target-as --with-ld=/usr/bin/$target-ld --with-sysroot=/ \
  --with-native-system-header-dir=/usr/$target/include "${target_tools[@]}" \
  >configure.log 2>&1 || { tail -20 configure.log >&2; exit 1; }
make configure-gcc all-build-libiberty >make-config.log 2>&1 || { tail -20 make-config.log >&2; exit 1; }
# The headers libgcc includes; xgcc and specs count as made, since no compiler is built.
make -C gcc -j"$jobs" -o xgcc -o specs tconfig.h tm.h options.h libgcc.mvars insn-constants.h \
  insn-flags.h insn-modes.h >make-headers.log 2>&1 || { tail -20 make-headers.log >&2; exit 1; }
mkdir -p gcc/include

log "libgcc"
mkdir -p "$target/libgcc" && cd "$target/libgcc"
"$gcc_src/libgcc/configure" --build=x86_64-linux-gnu --host=$target --target=$target \
  --prefix="$work/gcc-install" --srcdir="$gcc_src/libgcc" --enable-version-specific-runtime-libs \
  CC="$target-gcc-posix $march" CFLAGS="-O2 -g" AR="$target-ar" RANLIB="$target-ranlib" \
  NM="$target-nm" >configure.log 2>&1 || { tail -20 configure.log >&2; exit 1; }
make -j"$jobs" >make.log 2>&1 || { tail -20 make.log >&2; exit 1; }
# With the shared library enabled, as the compiler's own is built, the unwinder goes into
# libgcc_eh.a, where the compiler's driver looks for it in a static link.
cp crtbegin.o crtend.o libgcc.a libgcc_eh.a "$dest/lib/"

log "libstdc++ and libsupc++"
mkdir -p "$work/gcc-build/$target/libstdc++-v3" && cd "$work/gcc-build/$target/libstdc++-v3"
"$gcc_src/libstdc++-v3/configure" --build=x86_64-linux-gnu --host=$target --target=$target \
  --prefix="$work/gcc-install" --srcdir="$gcc_src/libstdc++-v3" --enable-fully-dynamic-string \
  --enable-libstdcxx-time=yes --enable-libstdcxx-filesystem-ts=yes --disable-shared \
  --enable-static --disable-libstdcxx-pch --enable-version-specific-runtime-libs \
  --disable-multilib --disable-nls glibcxx_cv_LFS=no \
  CC="$target-gcc-posix $march" CXX="$target-g++-posix $march" \
  CFLAGS="-O2 -g" CXXFLAGS="-O2 -g" AR="$target-ar" RANLIB="$target-ranlib" NM="$target-nm" \
  AS="$target-as" LD="$target-ld" >configure.log 2>&1 || { tail -20 configure.log >&2; exit 1; }
make -j"$jobs" >make.log 2>&1 || { tail -20 make.log >&2; exit 1; }
cp src/.libs/libstdc++.a libsupc++/.libs/libsupc++.a src/filesystem/.libs/libstdc++fs.a \
  "$dest/lib/"

touch "$dest/complete"
ln -sfn "$key" "$root/current"
log "done: $dest/lib"
