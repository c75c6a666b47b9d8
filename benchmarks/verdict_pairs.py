#!/usr/bin/env python3
"""Real A/A and A/B verdicts of varnok-cli compare (bash benchmarks/run.sh --verdicts).

Each round runs three separate `bench --json` processes, one after another on the same pinned
processors, in an order that turns round by round: two of the product (varnok-cli) and one of
varnok-cli-slowed, the same program with some ten per cent of extra x87 work whose sums still
check. Then
- the round's A/A pair, the product's two processes, is compared with
  `compare --json --label first A --label second B`; a sound verdict is "no_clear_difference"
  (the target: in at least 90 % of the pairs);
- its A/B pair, one of the product's processes (the first and the second by turns) and the
  slowed one, is compared with the product as the baseline; the slowed build is slower, so the
  sound verdict is "slower".
Beside the verdicts, the spread between processes that compare's process floor stands for: the
coefficient of variation of the product's process medians, the spread of the A/A pairs' median
ratios, and the slowdown the slowed build actually has (its median over its pair's product
median).

The companion measured is the Linux one natively or the Windows one under Wine (in whatever
mode this machine runs 32-bit code: run this through `bash scripts/emulated.sh` for QEMU's).
The files are judged by the Linux companion's compare: the verdict is the same portable code
whichever system reads the files, and this keeps Wine's start-up out of the judging. Every
file is kept in the log folder, and --files judges the files of an earlier measurement again.
"""

import argparse
import datetime
import json
import math
import os
import pathlib
import signal
import statistics
import subprocess
import sys
import tempfile

from measure import Log, processor_name, run_32bit_natively

ROOT = pathlib.Path(__file__).resolve().parent.parent
NO_DIFFERENCE_TARGET = 0.90
SIGNIFICANCE = 0.05  # compare's kSignificance
# The floor holds where 90 % of the A/A pairs' ratios stay within it of 1: that is the share of
# A/A pairs the verdict must call no clear difference, whatever their p-values. Of a difference
# of two process medians that spreads normally, 90 % lie within 1.645 standard deviations.
FLOOR_DEVIATIONS = 1.645
PRODUCT, SLOWED = "product", "slowed"
# Files per side in the comparisons of rounds taken together: several files per setting, made
# at different times, which is how compare's help tells a user to get a sharper verdict.
FILES_PER_SIDE = 3


class LinuxCompanion:
    """The Linux companion, run natively on the pinned processors."""

    mode = "native (x86-64)"

    def __init__(self, build, cpus):
        self.programs = {PRODUCT: build / "cli" / "varnok-cli",
                         SLOWED: build / "benchmarks" / "varnok-cli-slowed"}
        self.cpus = cpus

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        pass

    def bench(self, which, runs, path):
        _bench_into(["taskset", "-c", self.cpus, str(self.programs[which])], runs, path)


class WineCompanion:
    """The Windows companion under Wine, in a fresh prefix of its own with one wineserver for
    all its processes, so that no process pays for starting one."""

    def __init__(self, build, cpus, work_dir):
        self.programs = {PRODUCT: build / "cli" / "varnok-cli.exe",
                         SLOWED: build / "benchmarks" / "varnok-cli-slowed.exe"}
        self.cpus = cpus
        self.prefix = work_dir / "prefix"
        natively = run_32bit_natively()
        self.mode = ("i686 under Wine, 32-bit code natively" if natively else
                     "i686 under Wine, 32-bit code through QEMU's user mode")
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("WINE", "WAYLAND")) and k != "DISPLAY"}
        self.env.update(WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")

    def __enter__(self):
        print(f"verdicts: making a Wine prefix in {self.prefix} ...", flush=True)
        subprocess.run(["bash", str(ROOT / "scripts" / "wine_prefix.sh"), str(self.prefix),
                        "--fresh"], check=True, env=self.env, stdout=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], check=True, env=self.env, timeout=300)
        subprocess.run(["wineserver", "-p"], check=True, env=self.env, timeout=300)
        return self

    def __exit__(self, *exc):
        subprocess.run(["wineserver", "-k"], env=self.env, check=False)

    def bench(self, which, runs, path):
        _bench_into(["taskset", "-c", self.cpus, "wine", str(self.programs[which])], runs, path,
                    env=self.env)


def _bench_into(program, runs, path, env=None):
    """One bench process, its JSON written to path. Into files rather than pipes: the
    processes Wine starts beside a program (its services) would hold a pipe open, and its end
    would never come."""
    errors = path.with_suffix(".stderr")
    with path.open("w", encoding="utf-8") as out, errors.open("w", encoding="utf-8") as err:
        subprocess.run([*program, "bench", "--runs", str(runs), "--json"], check=True,
                       stdout=out, stderr=err, env=env, timeout=3600)
    if errors.stat().st_size == 0:
        errors.unlink()


def _output(command):
    return subprocess.run(command, check=True, capture_output=True, text=True,
                          timeout=3600).stdout


def file_name(round_index, which, number=None):
    return f"round-{round_index:02d}-{which}" + (f"-{number}" if number else "") + ".json"


def measure(companion, rounds, runs, log):
    """Runs the rounds' processes, their files in the log folder; the machine's load average
    over the last minute as each round began."""
    loads = []
    for round_index in range(rounds):
        loads.append(os.getloadavg()[0])
        processes = [(PRODUCT, 1), (PRODUCT, 2), (SLOWED, None)]
        # The order turns round by round, so that a drift of the machine's speed falls on both
        # builds and on both places of a pair alike.
        turn = round_index % len(processes)
        for which, number in processes[turn:] + processes[:turn]:
            companion.bench(which, runs, log.dir / file_name(round_index, which, number))
        print(f"verdicts: round {round_index + 1} of {rounds} measured", flush=True)
    return loads


def rounds_in(folder):
    """The round numbers whose three files are all in the folder."""
    found = []
    index = 0
    while all((folder / name).exists() for name in round_files(index)):
        found.append(index)
        index += 1
    return found


def round_files(round_index):
    return (file_name(round_index, PRODUCT, 1), file_name(round_index, PRODUCT, 2),
            file_name(round_index, SLOWED))


def judged_entry(cli, files, baseline=None):
    """compare --json of the files under their labels (label: list of files): the verdict of
    the entry that is not the baseline, with its figures."""
    command = [str(cli), "compare", "--json"]
    for label, paths in files.items():
        command += ["--label", label, *map(str, paths)]
    if baseline is not None:
        command += ["--baseline", baseline]
    document = json.loads(_output(command))
    measured = [entry for entry in document["ranking"] if entry.get("measured")]
    if len(measured) != 2 or any("verdict" not in entry for entry in measured):
        raise RuntimeError(f"compare gave no verdict on two measured entries: {command}")
    judged = [entry for entry in measured if entry["verdict"] != "baseline"]
    if len(judged) != 1:
        raise RuntimeError(f"compare named no single baseline: {command}")
    return judged[0]


def run_median(path):
    document = json.loads(path.read_text(encoding="utf-8"))
    if not document.get("checks_passed"):
        raise RuntimeError(f"{path}: its sums did not check")
    return statistics.median(document["runs_ms"])


def pairs_of_round(folder, round_index):
    """The round's A/A and A/B pairs, each as label: files."""
    first, second, slowed = (folder / name for name in round_files(round_index))
    # The A/B pair takes the product's first and second process by turns.
    product = first if round_index % 2 == 0 else second
    return {"aa": {"first": [first], "second": [second]},
            "ab": {PRODUCT: [product], SLOWED: [slowed]}}


def judge_pairs(cli, pairs):
    return {"aa": judged_entry(cli, pairs["aa"]),
            "ab": judged_entry(cli, pairs["ab"], baseline=PRODUCT)}


def judge(cli, folder):
    """Every round's A/A and A/B verdicts with the medians, and the verdicts of the rounds
    taken FILES_PER_SIDE at a time, each side of a pair then with a file of each round."""
    rounds = [pairs_of_round(folder, index) for index in rounds_in(folder)]
    if not rounds:
        raise RuntimeError(f"no complete round of files in {folder}")
    single = []
    for pairs in rounds:
        judged = judge_pairs(cli, pairs)
        judged["medians"] = {label: run_median(files[0]) for kind in ("aa", "ab")
                             for label, files in pairs[kind].items()}
        single.append(judged)
    grouped = []
    for start in range(0, len(rounds) - FILES_PER_SIDE + 1, FILES_PER_SIDE):
        group = rounds[start:start + FILES_PER_SIDE]
        grouped.append(judge_pairs(cli, {
            kind: {label: [path for pairs in group for path in pairs[kind][label]]
                   for label in group[0][kind]}
            for kind in ("aa", "ab")}))
    return single, grouped


def share(items, predicate):
    return sum(1 for item in items if predicate(item)) / len(items)


def verdicts(judged, kind, sound):
    """The share of the pairs of a kind whose verdict is the sound one, and every verdict's
    count."""
    given = [pair[kind]["verdict"] for pair in judged]
    return share(given, lambda v: v == sound), {v: given.count(v) for v in sorted(set(given))}


def figures(single, grouped):
    product_medians = [r["medians"][n] for r in single for n in ("first", "second")]
    aa_ratios = [r["medians"]["second"] / r["medians"]["first"] for r in single]
    aa_deviations = [abs(ratio - 1.0) for ratio in aa_ratios]
    slowdowns = [r["medians"][SLOWED] / r["medians"][PRODUCT] for r in single]
    cv = statistics.stdev(product_medians) / statistics.mean(product_medians)
    # compare's floor for a side of one process, as its JSON gives it with every verdict: the
    # relative difference two processes of one machine may show without any real difference.
    floor = statistics.median(r["aa"]["difference_floor"] for r in single)
    found = {
        "floor": floor,
        "pairs": len(single),
        "groups": len(grouped),
        "process_median_ms": statistics.median(product_medians),
        "process_min_ms": min(product_medians),
        "process_max_ms": max(product_medians),
        "process_cv": cv,
        "aa_ratio_sd": statistics.stdev(aa_ratios),
        "aa_ratio_min": min(aa_ratios),
        "aa_ratio_max": max(aa_ratios),
        # The ninth decile (90 % of the pairs lie within it), linear between neighbours.
        "aa_deviation_90": statistics.quantiles(aa_deviations, n=10, method="inclusive")[-1],
        "aa_over_floor": share(aa_deviations, lambda d: d > floor),
        "floor_from_cv": FLOOR_DEVIATIONS * math.sqrt(2.0) * cv,
        "floor_from_pairs": FLOOR_DEVIATIONS * statistics.stdev(aa_ratios),
        "slowdown": statistics.median(slowdowns),
        "slowdown_min": min(slowdowns),
        "slowdown_max": max(slowdowns),
        "ab_ratio_median": statistics.median(r["ab"]["ratio"] for r in single),
        # What the U test on the runs alone would call different: the floor has to hold back
        # the rest.
        "aa_significant": share(single, lambda r: r["aa"]["p_adjusted"] < SIGNIFICANCE),
    }
    found["aa_no_difference"], found["aa_verdicts"] = verdicts(single, "aa",
                                                               "no_clear_difference")
    found["ab_slower"], found["ab_verdicts"] = verdicts(single, "ab", "slower")
    if grouped:
        found["grouped_aa_no_difference"], found["grouped_aa_verdicts"] = verdicts(
            grouped, "aa", "no_clear_difference")
        found["grouped_ab_slower"], found["grouped_ab_verdicts"] = verdicts(grouped, "ab",
                                                                            "slower")
        found["grouped_aa_floor"] = statistics.median(g["aa"]["difference_floor"]
                                                      for g in grouped)
    return found


def summary_lines(f, mode, runs):
    def percent(value):
        return f"{100.0 * value:.1f} %"

    def counts(verdicts):
        return ", ".join(f"{name} {count}" for name, count in verdicts.items())

    aa_met = f["aa_no_difference"] >= NO_DIFFERENCE_TARGET
    floor_holds = f["aa_deviation_90"] <= f["floor"]
    return [
        f"Verdicts of compare, {mode}: {f['pairs']} A/A and {f['pairs']} A/B pairs of "
        f"single processes of bench --runs {runs}",
        f"   A/A called no_clear_difference: {percent(f['aa_no_difference'])} "
        f"({counts(f['aa_verdicts'])})"
        f" (target at least {percent(NO_DIFFERENCE_TARGET)}): {'met' if aa_met else 'NOT met'}",
        f"   A/B (slowed against the product) called slower: {percent(f['ab_slower'])} "
        f"({counts(f['ab_verdicts'])}); compare's median ratio {f['ab_ratio_median']:.4f}",
        f"   slowed build's slowdown, its median / its pair's product median: "
        f"{percent(f['slowdown'] - 1.0)} (pairs {percent(f['slowdown_min'] - 1.0)} .. "
        f"{percent(f['slowdown_max'] - 1.0)})",
        f"   process medians of the product: {f['process_median_ms']:.2f} ms "
        f"({f['process_min_ms']:.2f} .. {f['process_max_ms']:.2f}), coefficient of variation "
        f"{percent(f['process_cv'])}",
        f"   A/A median ratios: {f['aa_ratio_min']:.4f} .. {f['aa_ratio_max']:.4f}, standard "
        f"deviation {percent(f['aa_ratio_sd'])}; 90 % of pairs within "
        f"{percent(f['aa_deviation_90'])} of 1, {percent(f['aa_over_floor'])} beyond the floor; "
        f"the U test alone (p < {SIGNIFICANCE}) called {percent(f['aa_significant'])} different",
        f"   floor {percent(f['floor'])}: {'holds' if floor_holds else 'does NOT hold'} "
        f"(the floor this spread asks for: {FLOOR_DEVIATIONS} standard deviations of the A/A "
        f"ratios {percent(f['floor_from_pairs'])}; {FLOOR_DEVIATIONS} · √2 · CV, which counts "
        f"the drift over the whole measurement too, {percent(f['floor_from_cv'])})",
    ] + ([
        f"   with {FILES_PER_SIDE} files per side, rounds taken {FILES_PER_SIDE} at a time "
        f"({f['groups']} A/A and {f['groups']} A/B comparisons): A/A called no_clear_difference "
        f"{percent(f['grouped_aa_no_difference'])} ({counts(f['grouped_aa_verdicts'])}), A/B "
        f"called slower {percent(f['grouped_ab_slower'])} ({counts(f['grouped_ab_verdicts'])}); "
        f"the A/A difference floors from the files' spread: median "
        f"{percent(f['grouped_aa_floor'])}",
    ] if f["groups"] else [])


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--companion", choices=("linux", "wine"), default="linux")
    parser.add_argument("--linux", type=pathlib.Path, default=ROOT / "build" / "linux",
                        help="the linux preset's build (its compare judges every pair)")
    parser.add_argument("--win32", type=pathlib.Path, default=ROOT / "build" / "win32")
    parser.add_argument("--rounds", type=int, default=20, help="A/A and A/B pairs")
    parser.add_argument("--runs", type=int, default=15, help="bench --runs of each process")
    parser.add_argument("--cpus", default="13", help="taskset's processors for every process")
    parser.add_argument("--files", type=pathlib.Path,
                        help="judge the files of an earlier measurement instead of measuring")
    parser.add_argument("--logs", type=pathlib.Path,
                        default=ROOT / "build" / "benchmarks" /
                        # The process's number too: sets started in the same second, in
                        # each mode at once, keep folders of their own.
                        (f"verdicts-{datetime.datetime.now():%Y%m%d-%H%M%S}-{os.getpid()}"))
    args = parser.parse_args()
    # Ended from outside, the Wine prefix's wineserver is still taken down on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    compare_cli = args.linux.resolve() / "cli" / "varnok-cli"
    load = os.getloadavg()
    header = (f"{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC, "
              f"{processor_name()}, {os.cpu_count()} CPUs, processors {args.cpus}, load average "
              f"{load[0]:.2f} {load[1]:.2f} {load[2]:.2f} at the start")
    if args.files is not None:
        folder = args.files.resolve()
        summary = json.loads((folder / "measured.json").read_text(encoding="utf-8"))
    else:
        log = Log(args.logs.resolve())
        folder = log.dir
        print(f"verdicts: files in {folder}", flush=True)
        with tempfile.TemporaryDirectory(prefix="varnok-verdicts-") as work:
            if args.companion == "linux":
                companion = LinuxCompanion(args.linux.resolve(), args.cpus)
            else:
                companion = WineCompanion(args.win32.resolve(), args.cpus, pathlib.Path(work))
            with companion:
                loads = measure(companion, args.rounds, args.runs, log)
        summary = {"mode": companion.mode, "runs": args.runs,
                   "measured": header + f", {min(loads):.2f} .. {max(loads):.2f} over the "
                   f"rounds, {os.getloadavg()[0]:.2f} at the end"}
        log.save("measured.json", json.dumps(summary, indent=1) + "\n")
    lines = ["", summary["measured"],
             *summary_lines(figures(*judge(compare_cli, folder)), summary["mode"],
                            summary["runs"]), ""]
    text = "\n".join(lines)
    print(text)
    (folder / "summary.txt").write_text(text + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
