#!/usr/bin/env bash
# Installs what building and testing Varnok needs on Debian 12, as root. Idempotent: when
# everything is in place it only checks and returns.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/steps.sh
. "$here/steps.sh"

packages=(cmake make g++ ccache python3 libgtest-dev g++-mingw-w64-i686 binutils-mingw-w64-i686
          wine wine64 wine32:i386 xvfb xauth x11-utils xdotool imagemagick locales fonts-liberation fonts-wine
          libcli11-dev nlohmann-json3-dev strace python3-jsonschema python3-scipy help2man gettext dpkg-dev lintian chromium poppler-utils fish zsh
          gcc-12-source libgmp-dev libmpfr-dev libmpc-dev clang-14 libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

install_packages() {
  echo "setup: installing ${missing[*]}"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then dpkg --add-architecture i386; fi
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
if [ ${#missing[@]} -gt 0 ]; then
  step "setup: installed ${#missing[@]} packages" install_packages
fi

# The release's code name and entries for the machine's own Debian source.
# shellcheck source=scripts/debian_sources.sh
. "$here/debian_sources.sh"

# Wine's 32-bit half is a 32-bit Linux program. Some kernels run no 32-bit code at all (32-bit
# emulation switched off); there QEMU's user mode runs it (scripts/qemu_user.sh).
#
# VARNOK_32BIT chooses the mode on a kernel that could do either, so that both stay testable on
# one machine: "emulated" runs 32-bit code through QEMU even where the kernel runs it itself,
# "native" takes our QEMU registration away again (and fails where the kernel cannot). Unset,
# QEMU is used only where it is needed. The choice holds for the whole machine until changed;
# scripts/emulated.sh runs one command in the emulated mode without changing it.
# shellcheck source=scripts/qemu_user.sh
. "$here/qemu_user.sh"
binfmt=/proc/sys/fs/binfmt_misc
mode=${VARNOK_32BIT:-}
case $mode in
  ""|emulated|native) ;;
  *) echo "setup: VARNOK_32BIT is emulated or native, not '$mode'" >&2; exit 2 ;;
esac
if [ "$mode" = native ] && [ -e "$binfmt/qemu-i386" ]; then
  echo 0 > "$binfmt/qemu-i386"
  if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo 1 > "$binfmt/qemu-i386"
    echo "setup: this kernel runs no 32-bit programs: native mode is not possible here" >&2
    exit 1
  fi
  echo -1 > "$binfmt/qemu-i386"
fi
if [ "$mode" = emulated ] || ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  qemu_user_installed || step "setup: installed QEMU's user mode" install_qemu_user
  if [ "$(mode_32bit)" != "through QEMU" ]; then
    [ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
    [ -e "$binfmt/qemu-i386" ] && echo -1 > "$binfmt/qemu-i386"
    register_qemu_i386 "$binfmt"
  fi
  /usr/lib/wine/wine --version >/dev/null
fi

# The 64-bit measuring build of the window (benchmarks/run.sh): VARNOK_MEASURING=1.
if [ "${VARNOK_MEASURING:-}" = 1 ] && ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    g++-mingw-w64-x86-64-posix
fi

# The user locales that the tests run the program under: Czech and English in UTF-8, Czech in
# ISO-8859-2 (text in a character set other than UTF-8) and German (thousands grouped with a
# point). Each as its line of /etc/locale.gen and the name `locale -a` lists it by.
user_locales=("cs_CZ.UTF-8 UTF-8=cs_CZ.utf8" "en_US.UTF-8 UTF-8=en_US.utf8"
              "cs_CZ ISO-8859-2=cs_CZ" "de_DE.UTF-8 UTF-8=de_DE.utf8")
missing_locales=()
for entry in "${user_locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${entry#*=}" || missing_locales+=("${entry%%=*}")
done
make_locales() {
  for line in "${missing_locales[@]}"; do
    sed -i -E "s/^# *(${line})$/\1/" /etc/locale.gen
    grep -qx "$line" /etc/locale.gen || echo "$line" >> /etc/locale.gen
  done
  locale-gen >/dev/null
}
if [ ${#missing_locales[@]} -gt 0 ]; then
  step "setup: made the locales ${missing_locales[*]}" make_locales
fi

# The C and C++ runtime libraries for the i486, which the 32-bit programs link (a few minutes,
# once per version of the sources).
step "setup: the i486 runtime" bash "$here/build_i486_runtime.sh"
