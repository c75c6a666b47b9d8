#!/usr/bin/env bash
# Builds Varnok and starts it under Wine. With a display it simply opens there. Without one (a
# server, CI) it runs on a private Xvfb: one press of "Test", the memo's lines printed, a
# screenshot saved, the program closed again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset win32
cmake --build --preset win32 --target varnok varnok_driver

exe=$PWD/build/win32/shell/varnok.exe
driver=$PWD/build/win32/tests/e2e/varnok_driver.exe
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The first start in a new prefix sets Wine up, about 20 s under QEMU; later starts reuse it and
# only check its fonts and settings.
if [ -n "${DISPLAY:-}" ]; then
  export WINEPREFIX=${VARNOK_WINEPREFIX:-$HOME/.varnok-wine}
  bash scripts/wine_prefix.sh "$WINEPREFIX"
  exec wine "$exe"
fi

# Xvfb has no window manager: unmanaged, Wine draws caption and frame itself, and the
# screenshot shows them.
export WINEPREFIX=${VARNOK_WINEPREFIX:-$HOME/.varnok-wine-headless}
bash scripts/wine_prefix.sh "$WINEPREFIX" --unmanaged

exec python3 scripts/run_headless.py "$exe" "$driver" "$PWD/build/win32/run"
