#!/usr/bin/env bash
# Installs what is missing, builds the four presets and runs every test: the host unit tests
# with sanitizers, the console companion natively (optimised, as it ships), the 32-bit
# Windows unit and end-to-end tests under Wine, and the fuzz targets (their corpora replayed,
# a minute of fuzzing each). Each preset's tests run in parallel, one at a time per processor.
#
#   test.sh             every test in the machine's own mode of running 32-bit code; then, on a
#                       machine whose kernel runs 32-bit code itself, the tests of the x87
#                       arithmetic (label x87: the win32 unit tests, the text forms, the error
#                       box, the control word, the held run) once more with the 32-bit code run
#                       through QEMU's user mode (scripts/emulated.sh), as machines without
#                       32-bit support run it. Where it runs through QEMU already, it says that
#                       native mode was not run.
#   test.sh --one-mode  without that second pass (a quicker local loop)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/steps.sh
. scripts/steps.sh

both_modes=1
for arg in "$@"; do
  case $arg in
    --one-mode) both_modes=0 ;;
    *) echo "test.sh: unknown argument '$arg' (only --one-mode)" >&2; exit 2 ;;
  esac
done

step "setup: everything in place" bash scripts/setup.sh
jobs=$(nproc)
mode=$(bash scripts/emulated.sh --mode)
echo "32-bit code runs $mode on this machine; $jobs processors"

for preset in host linux win32 fuzz; do
  step "configured the $preset preset" cmake --preset "$preset"
  step "built the $preset preset" cmake --build --preset "$preset" --parallel "$jobs"
done

status=0
for preset in host linux win32 fuzz; do
  step "tests of the $preset preset ($mode)" ctest --preset "$preset" --parallel "$jobs" ||
    status=1
done

if [ "$both_modes" = 1 ]; then
  if [ "$mode" = natively ]; then
    step "tests of the x87 arithmetic, 32-bit code through QEMU" bash scripts/emulated.sh \
      ctest --preset win32 --parallel "$jobs" -L x87 || status=1
  else
    echo "32-bit code runs through QEMU on this machine: the x87 tests were not run natively"
  fi
fi
exit $status
