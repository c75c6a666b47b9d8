#!/usr/bin/env bash
# Reproduces the figures of docs/performance.md: workload fidelity (host and Wine), the harness
# overhead of a run, the start-up time, the exe's size and DLLs, and the console companion
# natively (--cli-only measures that part alone).
#
#     bash benchmarks/run.sh [options of benchmarks/measure.py, e.g. --runs 9]
#
# Installs what is missing (scripts/setup.sh), builds the programs it needs with the presets
# (the host ones in build/host-perf: the host preset's sanitizers would distort the timings),
# starts its own Xvfb and makes its own fresh Wine prefix, then prints the figures, each with the
# mode it was measured in (the processor's own or QEMU's). The programs' own output goes to
# build/benchmarks/<time>/. Takes about ten minutes under QEMU.
#
#     bash benchmarks/run.sh --verdicts [options of benchmarks/verdict_pairs.py]
#
# measures compare's verdicts alone: real A/A and A/B pairs of bench processes, the Linux
# companion (--companion linux) or the Windows one under Wine (--companion wine). For 32-bit
# code through QEMU, build with this first and then run the script itself emulated:
# bash scripts/emulated.sh python3 benchmarks/verdict_pairs.py --companion wine.
set -euo pipefail
cd "$(dirname "$0")/.."

# The verdicts need only the two presets' toolchains, which the usual set-up installs.
if [ "${1:-}" = --verdicts ]; then
  shift
  for preset in linux win32; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --parallel 4 --target varnok-cli varnok-cli-slowed
  done
  exec python3 benchmarks/verdict_pairs.py "$@"
fi

VARNOK_MEASURING=1 bash scripts/setup.sh

window_programs=(varnok varnok_driver workload_fidelity harness_breakdown bare_window
                 bare_window_dlls startup_timer startup_breakdown)
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target "${window_programs[@]}"
# The same sources as 64-bit Windows programs, which Wine's 64-bit half runs natively even where
# its 32-bit half is emulated: the window's native costs on any machine. Never shipped.
cmake --preset win64-measure >/dev/null
cmake --build --preset win64-measure --target "${window_programs[@]}"

# The host preset, optimised as the exe is and without the sanitizers' instrumentation.
cmake --preset host -B build/host-perf -DVARNOK_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/host-perf --target workload_fidelity -j 2

# The console companion natively, as it ships (the linux preset), beside the kernel.
cmake --preset linux >/dev/null
cmake --build --preset linux --target varnok-cli workload_fidelity bare_console

exec python3 benchmarks/measure.py --win32 build/win32 --host build/host-perf "$@"
