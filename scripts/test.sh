#!/usr/bin/env bash
# Installs what is missing, builds the three presets and runs every test: the host unit tests
# with sanitizers, the console companion natively (optimised, as it ships), and the 32-bit
# Windows unit and end-to-end tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset host
cmake --build --preset host
cmake --preset linux
cmake --build --preset linux
cmake --preset win32
cmake --build --preset win32
status=0
ctest --preset host || status=1
ctest --preset linux || status=1
ctest --preset win32 || status=1
exit $status
