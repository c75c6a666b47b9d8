"""The console companion's figures, natively on Linux (benchmarks/measure.py section 5).

1. Fidelity: varnok-cli's median against the hand-written x87 kernel (workload_fidelity
   --kernel), the processes alternating round by round, each round the same number of runs
   after one warm-up run; the figure is the median of the rounds' ratios. The window's workload
   timed alone in its own process (workload_fidelity --product) runs in the same rounds: what
   varnok-cli adds to the workload is its ratio to that.
2. Own time: what a varnok-cli process costs beyond its work and beyond the start of any program
   (bare_console, the smallest program of the same toolchain, started the same way in the same
   round). For `bench --runs 1 --warmup 0 --json`: the wall time from start to exit less the one
   timed run it reports. For `report --json`: the wall time less the clock measurements' fixed
   waits (10 + 500 ms of sleep, five busy-waits of 100 ms).
"""

import json
import statistics
import subprocess
import time

FIDELITY_RANGE = (0.97, 1.03)
OWN_TIME_TARGET_MS = 5.0
REPORT_WAITS_MS = 10 + 500 + 5 * 100


def _fidelity_runs(fidelity_exe, mode, runs):
    """workload_fidelity --kernel N or --product N: the times of its runs."""
    output = subprocess.run([str(fidelity_exe), f"--{mode}", str(runs)], check=True,
                            capture_output=True, text=True).stdout
    times = []
    for line in output.splitlines():
        if line.startswith(f"{mode} "):
            fields = dict(part.split("=", 1) for part in line.split()[1:])
            times.append(float(fields["ms"]))
    return times, output


def _cli_runs(cli, runs):
    output = subprocess.run([str(cli), "bench", "--runs", str(runs), "--warmup", "1", "--json"],
                            check=True, capture_output=True, text=True).stdout
    return json.loads(output)["runs_ms"], output


def _wall_ms(command):
    start = time.perf_counter()
    completed = subprocess.run(command, check=True, capture_output=True, text=True)
    return (time.perf_counter() - start) * 1e3, completed.stdout


def measure(cli, kernel_exe, bare_exe, rounds, runs, log):
    ratios, product_ratios = [], []
    medians = {"cli": [], "kernel": [], "product": []}
    for round_index in range(rounds):
        # The order turns round by round: a drift of the machine's speed falls on all alike.
        order = ["cli", "kernel", "product"]
        order = order[round_index % 3:] + order[:round_index % 3]
        for which in order:
            if which == "cli":
                times, output = _cli_runs(cli, runs)
            else:
                times, output = _fidelity_runs(kernel_exe, which, runs)
            log.save(f"cli-fidelity-{round_index:02d}-{which}.txt", output)
            medians[which].append(statistics.median(times))
        ratios.append(medians["cli"][-1] / medians["kernel"][-1])
        product_ratios.append(medians["cli"][-1] / medians["product"][-1])

    bench_own, report_own, bare = [], [], []
    for round_index in range(rounds):
        bare_ms, _ = _wall_ms([str(bare_exe)])
        bare.append(bare_ms)
        wall, output = _wall_ms([str(cli), "bench", "--runs", "1", "--warmup", "0", "--json"])
        log.save(f"cli-own-bench-{round_index:02d}.txt", output)
        bench_own.append(wall - json.loads(output)["runs_ms"][0] - bare_ms)
        wall, output = _wall_ms([str(cli), "report", "--json"])
        log.save(f"cli-own-report-{round_index:02d}.txt", output)
        report_own.append(wall - REPORT_WAITS_MS - bare_ms)
    return {
        "rounds": rounds,
        "runs": runs,
        "ratio": statistics.median(ratios),
        "ratio_min": min(ratios),
        "ratio_max": max(ratios),
        "cli_ms": statistics.median(medians["cli"]),
        "kernel_ms": statistics.median(medians["kernel"]),
        "product_ms": statistics.median(medians["product"]),
        "product_ratio": statistics.median(product_ratios),
        "bench_own_ms": statistics.median(bench_own),
        "bench_own_min_ms": min(bench_own),
        "report_own_ms": statistics.median(report_own),
        "bare_ms": statistics.median(bare),
    }


def summary_lines(figures):
    inside = FIDELITY_RANGE[0] <= figures["ratio"] <= FIDELITY_RANGE[1]
    own_met = figures["bench_own_ms"] < OWN_TIME_TARGET_MS
    return [
        f"5. Console companion, natively ({figures['rounds']} rounds of {figures['runs']} runs)",
        f"   varnok-cli median / hand-written kernel, alternating (target {FIDELITY_RANGE[0]}.."
        f"{FIDELITY_RANGE[1]}): {figures['ratio']:.3f} (rounds {figures['ratio_min']:.3f}.."
        f"{figures['ratio_max']:.3f}), varnok-cli {figures['cli_ms']:.2f} ms, kernel "
        f"{figures['kernel_ms']:.2f} ms: {'met' if inside else 'NOT met'}",
        f"   varnok-cli median / the window's workload alone in its own process: "
        f"{figures['product_ratio']:.3f} (workload {figures['product_ms']:.2f} ms): what the "
        "companion adds to the workload; the rest of the gap to the kernel is the workload's own",
        f"   own time beyond the work (target under {OWN_TIME_TARGET_MS:.0f} ms): bench "
        f"{figures['bench_own_ms']:.2f} ms (least {figures['bench_own_min_ms']:.2f} ms): "
        f"{'met' if own_met else 'NOT met'}; report {figures['report_own_ms']:.2f} ms beyond "
        f"its {REPORT_WAITS_MS} ms of waiting; a bare program's start {figures['bare_ms']:.2f} ms "
        "left out of both",
    ]
