#!/usr/bin/env python3
"""Measures the performance figures of Varnok and prints them (benchmarks/run.sh builds what
this needs first and then calls it; docs/performance.md holds the targets and the figures).

1. Workload fidelity: the program's workload against a hand-written x87 kernel of the same
   operations (workload_fidelity), natively on the host and as the i686 build under Wine.
2. Harness overhead: the time the program itself reports for a run ("Výpočet trval N
   milisekund") against the same workload timed alone with the performance counter, in the
   same Wine.
3. Start-up: from CreateProcess until the main window shows its whole report, against a bare
   window program of the same toolchain, less the 510 ms the clock measurement sleeps.
4. Size and the imported DLLs of varnok.exe.
5. The console companion natively: its median against the kernel, and its own time
   (cli_figures.py).

Sections 2 and 3 measure the window twice: the i686 exe as it ships, in whatever mode this
machine runs 32-bit code (natively, or Wine's 32-bit half through QEMU's user mode), and the
64-bit measuring build of the same sources (build/win64-measure), which Wine's 64-bit half runs
natively on every machine. Every figure says its mode; the native targets apply to native runs.

Wine runs on a private Xvfb with a fresh prefix of its own, both made here and removed at the
end. Everything the programs printed is kept in the log directory.
"""

import argparse
import datetime
import os
import pathlib
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

# The Wine session of the end-to-end tests and the run command serves the measurements too, and
# the PE check's list of the system DLLs a product may import judges varnok.exe's imports here.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "scripts"))
from wine_session import Session  # noqa: E402
from system_dlls import SYSTEM_DLLS  # noqa: E402

import cli_figures  # noqa: E402

CLOCK_SLEEPS_MS = 510  # Sleep(10) + Sleep(500) of the clock-rate measurement at start-up
REPORT_LINES = 11  # the start-up report's lines
SIZE_LIMIT = 512 * 1024
# Targets by mode: "native" where the processor runs the exe's code itself, "emulated" where
# QEMU's user mode runs Wine's 32-bit half. The native targets apply to native runs only.
STARTUP_TARGET_MS = {"native": 30, "emulated": 150}  # own start-up work
FIGURE_TARGET_RATIO = 1.02  # the window's figure / the workload alone, natively
IN_PROCESS_TARGET_PERCENT = 2.0  # the harness inside one process, natively
FIDELITY_RANGES = {"native": (0.98, 1.02), "emulated": (0.97, 1.05)}



def records(output, tag):
    """The "tag key=value ..." lines of one tag, as dicts."""
    found = []
    for line in output.splitlines():
        head, _, text = line.partition(" text=")
        words = head.split(" ")
        if words[0] != tag:
            continue
        fields = dict(w.split("=", 1) for w in words[1:] if "=" in w)
        if _:
            fields["text"] = text
        found.append(fields)
    return found


def one(output, tag, **match):
    for r in records(output, tag):
        if all(r.get(k) == v for k, v in match.items()):
            return r
    raise RuntimeError(f"no '{tag} {match}' line in:\n{output}")


def windows_path(path):
    return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")


def verdict(met):
    return "met" if met else "NOT met"


class Log:
    def __init__(self, directory):
        self.dir = directory
        self.dir.mkdir(parents=True, exist_ok=True)

    def save(self, name, text):
        (self.dir / name).write_text(text, encoding="utf-8")


def wine_session(work_dir, log):
    """A private X server and a fresh Wine prefix in work_dir, torn down however the measuring
    ends; the programs' output in the log directory."""
    # The program's users are Czech; its number texts follow the user's locale.
    czech = {}
    if "cs_CZ.utf8" in subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout:
        czech = {"LC_ALL": "cs_CZ.UTF-8", "LANG": "cs_CZ.UTF-8"}
    prefix = work_dir / "prefix"
    print(f"measure: making a fresh Wine prefix in {prefix} ...", flush=True)
    started = time.monotonic()

    def prefix_made(session):
        session.wineserver("-w", timeout=300)
        print(f"measure: prefix ready after {time.monotonic() - started:.0f} s", flush=True)
        # One wineserver for the whole session: no program start pays for starting it.
        session.wineserver("-p", timeout=300)

    # The same fonts and settings as the tests' and the run command's prefixes.
    return Session(log.dir, prefix=prefix, prefix_options=[], environment=czech,
                   before_start=prefix_made)


def run(session, exe, *args, timeout=1800):
    """Runs a Windows program to its end and returns what it printed."""
    return session.run_wine(exe, *args, cwd=exe.parent, timeout=timeout)


# --- 1 -------------------------------------------------------------------------------------


def fidelity_figures(output):
    parts = {r["part"]: r for r in records(output, "result")}
    sums = {r["name"]: r for r in records(output, "sum")}
    return {
        "ratio": float(parts["total"]["pair_ratio_median"]),
        "ratio_of_medians": float(parts["total"]["ratio_of_medians"]),
        "min": float(parts["total"]["pair_ratio_min"]),
        "max": float(parts["total"]["pair_ratio_max"]),
        "product_ms": float(parts["total"]["product_median_ms"]),
        "reference_ms": float(parts["total"]["reference_median_ms"]),
        "e_ratio": float(parts["e"]["pair_ratio_median"]),
        "pi_ratio": float(parts["pi"]["pair_ratio_median"]),
        "pi_extra_ms": float(parts["pi"]["product_median_ms"]) -
                       float(parts["pi"]["reference_median_ms"]),
        "identical": sums["e"]["same"] == "1" and sums["pi"]["same"] == "1",
        "e": sums["e"]["product"],
        "pi": sums["pi"]["product"],
    }


def explain_figures(output):
    return {r["name"]: float(r["extra_ms"]) for r in records(output, "piece")}


# --- 2 -------------------------------------------------------------------------------------

ELAPSED_LINE = re.compile("Výpočet trval ([0-9]+) milisekund")


def one_run(session, driver):
    output = run(session, driver, "run", "600000", "lines")
    if one(output, "run")["done"] != "1":
        raise RuntimeError("the run did not end:\n" + output)
    for line in records(output, "line"):
        text = bytes.fromhex(line["hex"]).decode("cp1250")
        match = ELAPSED_LINE.fullmatch(text)
        if match:
            return int(match[1]), output
    raise RuntimeError("no elapsed-time line:\n" + output)


def harness_overhead(session, build, runs, log, tag):
    exe = build / "shell" / "varnok.exe"
    driver = build / "tests" / "e2e" / "varnok_driver.exe"
    fidelity = build / "benchmarks" / "workload_fidelity.exe"
    program = session.start_program(exe, f"overhead-program-{tag}.log")
    outputs = []
    reported, pure, pure_ticks = [], [], []
    try:
        outputs.append(run(session, driver, "wait-main", "120000"))
        # One run first that nobody counts: QEMU translates the code on its first pass.
        outputs.append(one_run(session, driver)[1])
        for index in range(runs):
            # Alternating: the program's run, then the workload alone in a process of its own,
            # whose first pass (translation again) is left out.
            ms, output = one_run(session, driver)
            reported.append(ms)
            outputs.append(output)
            output = run(session, fidelity, "--product", "2")
            outputs.append(output)
            second = one(output, "product", index="1")
            pure.append(float(second["ms"]))
            pure_ticks.append(int(second["tick_ms"]))
            print(f"measure: run {index + 1}/{runs}: program reports {ms} ms, "
                  f"the workload alone takes {pure[-1]:.1f} ms", flush=True)
        outputs.append(run(session, driver, "close", "30000"))
        program.wait(timeout=120)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        log.save(f"overhead-{tag}.txt", "\n".join(outputs))
    # The same question asked inside one process: the program's own run on its own window,
    # with the arithmetic and the pane changes timed apart from the rest.
    output = run(session, build / "benchmarks" / "harness_breakdown.exe", str(runs))
    log.save(f"harness-breakdown-{tag}.txt", output)
    breakdown = one(output, "breakdown")
    pane_changes = records(output, "run")[-1]["pane_changes"]
    reported_ms = statistics.median(reported)
    pure_ms = statistics.median(pure)
    differences = [r - p for r, p in zip(reported, pure)]
    return {
        "reported": reported,
        "pure": pure,
        "pure_ticks": pure_ticks,
        "reported_ms": reported_ms,
        "pure_ms": pure_ms,
        "ratio": reported_ms / pure_ms,
        "overhead_ms": reported_ms - pure_ms,
        "fraction": (reported_ms - pure_ms) / reported_ms,
        "pair_median_ms": statistics.median(differences),
        "in_process_timed_ms": float(breakdown["timed_median_ms"]),
        "in_process_overhead_ms": float(breakdown["overhead_median_ms"]),
        "in_process_overhead_range": (float(breakdown["overhead_min_ms"]),
                                      float(breakdown["overhead_max_ms"])),
        "in_process_percent": float(breakdown["overhead_percent"]),
        "in_process_pane_ms": float(breakdown["pane_median_ms"]),
        "pane_changes": pane_changes,
    }


# --- 3 -------------------------------------------------------------------------------------


def startup(session, build, rounds, log, tag):
    timer = build / "benchmarks" / "startup_timer.exe"
    targets = [
        (build / "shell" / "varnok.exe", "TForm1"),
        (build / "benchmarks" / "bare_window.exe", "VarnokBareWindow"),
        (build / "benchmarks" / "bare_window_dlls.exe", "VarnokBareWindowDlls"),
    ]
    args = [str(rounds), str(REPORT_LINES)]
    for exe, window_class in targets:
        args += [windows_path(exe), window_class]
    output = run(session, timer, *args)
    log.save(f"startup-{tag}.txt", output)
    ready = {}
    for launch in records(output, "launch"):
        if launch["warmup"] == "0" and launch["ready"] == "1":
            ready.setdefault(launch["target"], {})[int(launch["round"])] = float(launch["ready_ms"])
    program, bare, dlls = (ready[t] for t in ("varnok.exe", "bare_window.exe", "bare_window_dlls.exe"))
    # Where the program's own part goes, from the program's own code timed phase by phase.
    phases = []
    breakdown = build / "benchmarks" / "startup_breakdown.exe"
    for _ in range(rounds):
        output = run(session, breakdown)
        phases.append({k: float(v) for k, v in one(output, "startup").items()})
    with open(log.dir / f"startup-breakdown-{tag}.txt", "w", encoding="utf-8") as f:
        for p in phases:
            f.write(" ".join(f"{k}={v}" for k, v in p.items()) + "\n")
    phase_medians = {k: statistics.median(p[k] for p in phases) for k in phases[0]}
    paired = [program[r] - bare[r] for r in program if r in bare]
    own_ms = statistics.median(program.values()) - statistics.median(bare.values()) - CLOCK_SLEEPS_MS
    return {
        "program_ms": statistics.median(program.values()),
        "bare_ms": statistics.median(bare.values()),
        "dlls_ms": statistics.median(dlls.values()),
        "own_ms": own_ms,
        "own_paired_ms": statistics.median(paired) - CLOCK_SLEEPS_MS,
        # The fastest starts: least disturbed by whatever else the machine was doing.
        "own_min_ms": min(program.values()) - min(bare.values()) - CLOCK_SLEEPS_MS,
        "dll_cost_ms": statistics.median(dlls.values()) - statistics.median(bare.values()),
        "runs": len(program),
        "phases": phase_medians,
    }


# --- 4 -------------------------------------------------------------------------------------


def size_and_imports(win32, objdump):
    exe = win32 / "shell" / "varnok.exe"
    listing = subprocess.run([objdump, "-p", str(exe)], check=True, capture_output=True,
                             text=True).stdout
    dlls = re.findall(r"DLL Name: (\S+)", listing)
    return {
        "bytes": exe.stat().st_size,
        "dlls": dlls,
        "foreign": [d for d in dlls if d.lower() not in SYSTEM_DLLS],
    }


# --- the whole -----------------------------------------------------------------------------


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--win32", type=pathlib.Path, default=pathlib.Path("build/win32"))
    parser.add_argument("--win64", type=pathlib.Path,
                        default=pathlib.Path("build/win64-measure"),
                        help="the 64-bit measuring build of the window (natively under Wine)")
    parser.add_argument("--host", type=pathlib.Path, default=pathlib.Path("build/host-perf"))
    parser.add_argument("--objdump", default="i686-w64-mingw32-objdump")
    parser.add_argument("--host-pairs", type=int, default=31)
    parser.add_argument("--wine-pairs", type=int, default=21)
    parser.add_argument("--explain-rounds", type=int, default=21)
    parser.add_argument("--runs", type=int, default=7, help="program runs for the overhead")
    parser.add_argument("--rounds", type=int, default=7, help="start-up rounds")
    parser.add_argument("--linux", type=pathlib.Path, default=pathlib.Path("build/linux"),
                        help="build tree of the linux preset (varnok-cli, workload_fidelity)")
    parser.add_argument("--cli-rounds", type=int, default=15)
    parser.add_argument("--cli-runs", type=int, default=10)
    parser.add_argument("--cli-only", action="store_true",
                        help="measure the console companion alone (section 5), in seconds")
    parser.add_argument("--logs", type=pathlib.Path,
                        default=pathlib.Path("build/benchmarks") /
                        datetime.datetime.now().strftime("%Y%m%d-%H%M%S"))
    return parser.parse_args()


def companion_figures(args, log):
    """Section 5: the console companion of the linux preset, natively."""
    print("measure: 5. the console companion natively ...", flush=True)
    linux = args.linux.resolve()
    return cli_figures.measure(linux / "cli" / "varnok-cli",
                               linux / "benchmarks" / "workload_fidelity",
                               linux / "benchmarks" / "bare_console", args.cli_rounds,
                               args.cli_runs, log)


def measuring_build(args):
    """The 64-bit measuring build of the window, or None where it was not built."""
    win64 = args.win64.resolve() if args.win64 else None
    if win64 is not None and not (win64 / "shell" / "varnok.exe").exists():
        win64 = None
    return win64


def host_fidelity(host, args, log):
    """Section 1 on the host: the figures of the pairs, and the pi series' pieces."""
    print("measure: 1. workload fidelity on the host ...", flush=True)
    host_exe = host / "benchmarks" / "workload_fidelity"
    output = subprocess.run([str(host_exe), "--pairs", str(args.host_pairs)], check=True,
                            capture_output=True, text=True).stdout
    log.save("fidelity-host.txt", output)
    fidelity = fidelity_figures(output)
    output = subprocess.run([str(host_exe), "--explain", str(args.explain_rounds)], check=True,
                            capture_output=True, text=True).stdout
    log.save("explain-host.txt", output)
    return fidelity, explain_figures(output)


def wine_figures(win32, win64, mode, args, log):
    """Sections 1 to 3 under Wine, in one session: the fidelity figures and the pi series'
    pieces of the i686 exe, and {build's name: (mode, overhead, start-up)} of each build of the
    window."""
    windows = {}
    with tempfile.TemporaryDirectory(prefix="varnok-perf-") as work:
        with wine_session(pathlib.Path(work), log) as session:
            print("measure: 1. workload fidelity under Wine ...", flush=True)
            fidelity_exe = win32 / "benchmarks" / "workload_fidelity.exe"
            output = run(session, fidelity_exe, "--pairs", str(args.wine_pairs))
            log.save("fidelity-wine.txt", output)
            fidelity = fidelity_figures(output)
            output = run(session, fidelity_exe, "--explain", str(args.explain_rounds))
            log.save("explain-wine.txt", output)
            explain = explain_figures(output)

            # The window as it ships (i686, in this machine's mode) and, where built, the
            # 64-bit measuring build of the same sources, which Wine runs natively everywhere.
            builds = [("i686", win32, mode)]
            if win64 is not None:
                builds.append(("x86-64 measuring build", win64, "native"))
            for name, build, build_mode in builds:
                tag = "win32" if build == win32 else "win64"
                print(f"measure: 2. harness overhead under Wine, {name} ...", flush=True)
                overhead = harness_overhead(session, build, args.runs, log, tag)
                print(f"measure: 3. start-up under Wine, {name} ...", flush=True)
                start = startup(session, build, args.rounds, log, tag)
                windows[name] = (build_mode, overhead, start)
    return fidelity, explain, windows


# --- the summary ---------------------------------------------------------------------------


def heading_lines(load, processor, mode):
    return ["",
            f"Varnok performance, {datetime.date.today()}, {platform.node()}, "
            f"{os.cpu_count()} CPUs, load average {load:.2f} at the start",
            f"Processor: {processor}; 32-bit code {mode}"
            + (" (Wine's 32-bit half through QEMU's user mode)" if mode == "emulated" else "")
            + "; the native targets apply to native runs only",
            ""]


def fidelity_lines(measured):
    """Section 1: `measured` is (where, fidelity figures, pi series' pieces, mode) of each."""
    lines = ["1. Workload fidelity: program's workload / hand-written x87 kernel"]
    say = lines.append
    for name, f, explain, fidelity_mode in measured:
        low, high = FIDELITY_RANGES[fidelity_mode]
        inside = low <= f["ratio"] <= high
        say(f"   {name}: median ratio {f['ratio']:.3f} (pairs {f['min']:.3f}..{f['max']:.3f}), "
            f"program {f['product_ms']:.1f} ms, kernel {f['reference_ms']:.1f} ms "
            f"(target {low}..{high}): {verdict(inside)}")
        say(f"      sums bit-identical: {'yes' if f['identical'] else 'NO'} "
            f"(e = {f['e']}, pi series = {f['pi']})")
        say(f"      e series ratio {f['e_ratio']:.3f}; pi series ratio {f['pi_ratio']:.3f} "
            f"(+{f['pi_extra_ms']:.2f} ms)")
        pieces = ", ".join(f"{k.removeprefix('reference+')} {v:+.2f} ms"
                           for k, v in explain.items() if k != "reference")
        say(f"      pi series pieces against the kernel: {pieces}")
    say("")
    return lines


def window_lines(name, build_mode, overhead, start):
    """Sections 2 and 3 of one build of the window."""
    lines = []
    say = lines.append
    say(f"2. The window's figure and the harness, {name}, {build_mode} "
        f"({len(overhead['reported'])} runs)")
    say(f"   program reports {overhead['reported_ms']:.0f} ms (median of "
        f"{', '.join(map(str, overhead['reported']))})")
    say(f"   workload alone {overhead['pure_ms']:.1f} ms (median, performance counter)")
    figure_met = overhead["ratio"] <= FIGURE_TARGET_RATIO
    say(f"   figure / workload alone {overhead['ratio']:.3f} "
        f"(run by run the figure is {overhead['pair_median_ms']:+.1f} ms off)"
        + (f" (target at most {FIGURE_TARGET_RATIO}): {verdict(figure_met)}"
           if build_mode == "native" else " (no target under emulation)"))
    low, high = overhead["in_process_overhead_range"]
    in_process_met = overhead["in_process_percent"] < IN_PROCESS_TARGET_PERCENT
    say(f"   in one process (harness_breakdown): {overhead['in_process_overhead_ms']:.2f} ms "
        f"({low:.2f}..{high:.2f}) = {overhead['in_process_percent']:.2f} % of a "
        f"{overhead['in_process_timed_ms']:.0f} ms run, of which {overhead['pane_changes']} "
        f"pane changes {overhead['in_process_pane_ms']:.2f} ms"
        + (f" (target under {IN_PROCESS_TARGET_PERCENT} %): {verdict(in_process_met)}"
           if build_mode == "native" else ""))
    target = STARTUP_TARGET_MS[build_mode]
    say(f"3. Start-up, {name}, {build_mode} ({start['runs']} rounds; target under {target} ms "
        "of our own work)")
    say(f"   varnok.exe {start['program_ms']:.0f} ms, bare window {start['bare_ms']:.0f} ms, "
        f"bare window with the program's DLLs {start['dlls_ms']:.0f} ms (medians)")
    say(f"   own work = {start['program_ms']:.0f} - {start['bare_ms']:.0f} - {CLOCK_SLEEPS_MS} "
        f"= {start['own_ms']:.0f} ms (round by round {start['own_paired_ms']:.0f} ms, fastest "
        f"starts {start['own_min_ms']:.0f} ms), of which the DLLs {start['dll_cost_ms']:.0f} "
        f"ms: {verdict(start['own_ms'] < target)}")
    ph = start["phases"]
    say(f"   in one process (startup_breakdown, medians): set-up {ph['initialise_ms']:.0f} ms, "
        f"main window and controls {ph['form_ms']:.0f} ms, report {ph['report_ms']:.0f} ms "
        f"(clock measurement {ph['report_clock_ms']:.0f} ms, {ph['report_pane_changes']:.0f} "
        f"pane changes {ph['report_pane_ms']:.0f} ms, the rest {ph['report_rest_ms']:.0f} ms), "
        f"showing {ph['show_ms']:.0f} ms; from entry to shown less the clock measurement "
        f"{ph['own_ms']:.0f} ms")
    say("")
    return lines


def size_lines(size):
    """Section 4."""
    size_met = size["bytes"] < SIZE_LIMIT and not size["foreign"]
    return ["4. Size and DLLs (target under 512 KiB, system DLLs only)",
            f"   varnok.exe {size['bytes']} bytes = {size['bytes'] / 1024:.1f} KiB; imports "
            f"{', '.join(size['dlls'])}"
            + (f"; not system DLLs: {', '.join(size['foreign'])}" if size["foreign"] else "")
            + f": {verdict(size_met)}",
            ""]


def print_and_save(log, name, lines):
    text = "\n".join(lines)
    print(text)
    log.save(name, text + "\n")


def main():
    args = parse_arguments()
    win32, host = args.win32.resolve(), args.host.resolve()
    log = Log(args.logs.resolve())
    load = os.getloadavg()[0]
    print(f"measure: logs in {log.dir}; load average {load:.2f} on {os.cpu_count()} CPUs",
          flush=True)

    cli = companion_figures(args, log)
    if args.cli_only:
        print_and_save(log, "summary-cli.txt", ["", *cli_figures.summary_lines(cli), ""])
        return 0

    mode = "native" if run_32bit_natively() else "emulated"
    processor = processor_name()
    win64 = measuring_build(args)
    fidelity_host, explain_host = host_fidelity(host, args, log)
    fidelity_wine, explain_wine, windows = wine_figures(win32, win64, mode, args, log)
    size = size_and_imports(win32, args.objdump)

    lines = heading_lines(load, processor, mode)
    lines += fidelity_lines((("host (x86-64, native)", fidelity_host, explain_host, "native"),
                             (f"Wine (i686 exe, {mode})", fidelity_wine, explain_wine, mode)))
    for name, (build_mode, overhead, start) in windows.items():
        lines += window_lines(name, build_mode, overhead, start)
    lines += size_lines(size)
    lines += [*cli_figures.summary_lines(cli), ""]
    print_and_save(log, "summary.txt", lines)
    return 0


def processor_name():
    for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            return line.split(":", 1)[1].strip()
    return platform.processor() or "unknown processor"


def run_32bit_natively():
    """False when the kernel runs no 32-bit programs itself (binfmt_misc hands them to QEMU)."""
    entry = pathlib.Path("/proc/sys/fs/binfmt_misc/qemu-i386")
    return not (entry.exists() and "enabled" in entry.read_text())


if __name__ == "__main__":
    sys.exit(main())
