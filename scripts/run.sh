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

out=$PWD/build/win32/run
mkdir -p "$out"
rm -f "$out/display"
# Xvfb picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 300); do
  [ -s "$out/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "run: Xvfb did not start, see $out/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=:$(tr -d '\n' <"$out/display")

# Output to files, never to this script's own output: Wine's background processes inherit it
# and would keep it open.
wine "$exe" >"$out/varnok.log" 2>&1 &
program=$!
echo "run: varnok.exe started on Xvfb $DISPLAY, pressing Test"
if ! wine "$driver" wait-main 120000 click Button6 wait-idle 600000 lines >"$out/driver.txt" 2>&1; then
  echo "run: driving the program failed:" >&2
  cat "$out/driver.txt" >&2
  exit 1
fi
sed -n 's/^line .* text=//p' "$out/driver.txt"
import -display "$DISPLAY" -window root "$out/varnok.png"
echo "run: screenshot $out/varnok.png"
wine "$driver" close >"$out/close.txt" 2>&1
status=0
wait "$program" || status=$?
echo "run: varnok.exe ended with exit code $status"
exit "$status"
