#!/usr/bin/env python3
"""Checks compare's verdicts on saved results of known distributions against SciPy.

    compare_verdicts.py -- COMMAND...

COMMAND runs varnok-cli (for the Windows build: wine varnok-cli.exe). Seeded run times of known
ratios are saved as bench results, one entry each (a label apiece), and compared with
`compare --json --baseline base` and as text. For every judged entry
- the ratio is the ratio of the medians;
- the U test's p-value is SciPy's (scipy.stats.mannwhitneyu, two-sided, use_continuity=True) to
  1e-6, by the method the JSON names;
- the adjusted p-value is Holm's over the entries with enough runs;
- each end of the 95 % interval is where SciPy's test turns: shifting the entry's logarithms
  by a value just inside the interval leaves p above 0.05, just outside takes it to 0.05 or
  below (for samples without ties, where the interval is the test's inversion);
- the verdict follows from those figures and the difference floor, and is the one the fixture
  was made for;
- the text says the same figures in words.
Prints each mismatch; the exit status is 1 on any.
"""

import bisect
import json
import math
import os
import pathlib
import random
import re
import statistics
import subprocess
import sys
import tempfile

from scipy.stats import mannwhitneyu

EXACT_SIZE = 50
MINIMUM_RUNS = 9
SIGNIFICANCE = 0.05
PROCESS_FLOOR = 0.05
TOLERANCE = 1e-6


def times(rng, count, shift=1.0, variation=0.005, step=None, median=24.0):
    values = [median * shift * (1.0 + variation * rng.gauss(0.0, 1.0)) for _ in range(count)]
    return [round(v / step) * step for v in values] if step else values


# (label, runs, the verdict it was made for)
def fixtures():
    rng = random.Random(38)
    return [
        ("base", times(rng, 30), "baseline"),
        ("same", times(rng, 25), "no_clear_difference"),
        ("slower", times(rng, 30, shift=1.08), "slower"),
        ("faster", times(rng, 12, shift=0.92), "faster"),
        # Significant, but within what separate processes of one machine differ by.
        ("within_floor", times(rng, 400, shift=1.03), "no_clear_difference"),
        ("few", times(rng, 5, shift=1.10), "too_few_runs"),
        ("many", times(rng, 2000, shift=1.06), "slower"),
        ("coarse_clock", times(rng, 40, shift=1.07, step=0.1), "slower"),
    ]


def bench_result(label, runs, index):
    return {
        "program": "varnok-cli", "version": "1.0.0",
        "measured_at": f"2027-01-04T10:{index:02d}:00Z",
        "machine": {"processor": "Fixture CPU",
                    "signature": {"type": 0, "family": 6, "model": 10, "stepping": 2},
                    "logical_processors": 4, "os": "Debian GNU/Linux 12 (bookworm)",
                    "system": "Debian GNU/Linux 12 (bookworm)", "kernel": "6.1.0-18-amd64"},
        "label": label, "run_count": len(runs), "runs_ms": runs, "checks_passed": True,
    }


def holm(p_values):
    order = sorted(range(len(p_values)), key=lambda i: p_values[i])
    adjusted, running = [0.0] * len(p_values), 0.0
    for rank, i in enumerate(order):
        running = max(running, min(1.0, (len(p_values) - rank) * p_values[i]))
        adjusted[i] = running
    return adjusted


def scipy_p(entry, base, method):
    return mannwhitneyu(entry, base, alternative="two-sided", method=method,
                        use_continuity=True).pvalue


def interval_problems(entry, base, interval, method):
    """Where SciPy's test turns at each end of the interval, on the shifted logarithms."""
    differences = sorted(math.log(e) - math.log(b) for e in entry for b in base)
    problems = []
    for end, value in (("low", interval["low"]), ("high", interval["high"])):
        k = bisect.bisect_left(differences, math.log(value) - 1e-12)
        if k >= len(differences) or abs(differences[k] - math.log(value)) > 1e-9:
            problems.append(f"{end} {value!r} is none of the pairs' ratios")
            continue
        inward = k + 1 if end == "low" else k - 1
        outward = k - 1 if end == "low" else k + 1
        for side, neighbour, want_above in (("inside", inward, True), ("outside", outward, False)):
            if not 0 <= neighbour < len(differences):
                continue
            shift = (differences[k] + differences[neighbour]) / 2
            shifted = [math.exp(math.log(e) - shift) for e in entry]
            p = scipy_p(shifted, base, method)
            if (p > SIGNIFICANCE) != want_above:
                problems.append(f"{end} end: SciPy's p {p:.4g} just {side} the interval")
    return problems


def ratio_text(ratio):
    return f"{ratio:.3f}" if ratio < 9.9995 else f"{ratio:.2f}"


def p_text(p):
    if p < 0.001:
        return "< 0.001"
    return f"= {p:.{max(2, 1 - math.floor(math.log10(p)))}f}"


def expected_words(entry):
    verdict, ratio, interval = entry["verdict"], entry["ratio"], entry["ratio_interval"]
    if verdict == "baseline":
        return "the baseline"
    if verdict in ("faster", "slower"):
        factor, low, high = ratio, interval["low"], interval["high"]
        if verdict == "faster":
            factor, low, high = 1 / ratio, 1 / interval["high"], 1 / interval["low"]
        return (f"{ratio_text(factor)}× {verdict} than the baseline (95 % interval "
                f"{ratio_text(low)}–{ratio_text(high)}; p {p_text(entry['p_adjusted'])})")
    figures = f"{ratio_text(ratio)}× the baseline ("
    figures += (f"95 % interval {ratio_text(interval['low'])}–{ratio_text(interval['high'])}"
                if interval else "too few runs for an interval")
    if entry["p_adjusted"] is not None:
        figures += f"; p {p_text(entry['p_adjusted'])}"
    return figures + ")"


def main():
    if "--" not in sys.argv:
        sys.exit(__doc__)
    command = sys.argv[sys.argv.index("--") + 1:]
    cases = fixtures()
    environment = {k: v for k, v in os.environ.items() if k != "LANGUAGE"}
    environment.update({"LC_ALL": "en_US.UTF-8", "LC_MESSAGES": "en_US.UTF-8"})
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        files = []
        for index, (label, runs, _) in enumerate(cases):
            name = f"{label}.json"
            pathlib.Path(folder, name).write_text(json.dumps(bench_result(label, runs, index)))
            files.append(name)
        arguments = ["compare", "--baseline", "base", *files]
        answers = [subprocess.run(command + extra + arguments, cwd=folder, capture_output=True,
                                  timeout=600, env=environment, check=False)
                   for extra in (["--json"], [])]
    for answer in answers:
        if answer.returncode != 0:
            print(f"exit {answer.returncode}: {answer.stderr.decode(errors='replace')}")
            return 1
    document = json.loads(answers[0].stdout)
    text = answers[1].stdout.decode("utf-8").replace("\r\n", "\n")
    # The text's lines under each measured entry, joined: the verdict may take two lines.
    words = re.sub(r"\n +", " ", text.split("\n\n", 1)[1])
    entries = {e["label"]: e for e in document["ranking"] if e["measured"]}
    base_runs = dict((label, runs) for label, runs, _ in cases)["base"]
    if document["ranking"][document["baseline"] - 1]["label"] != "base":
        problems.append(f"baseline is place {document['baseline']}, not the entry “base”")
    judged = [label for label, runs, _ in cases
              if label != "base" and min(len(runs), len(base_runs)) >= MINIMUM_RUNS]
    adjusted = dict(zip(judged, holm([entries[label]["p_value"] for label in judged])))
    for label, runs, made_for in cases:
        entry, found = entries[label], []
        if entry["verdict"] != made_for:
            found.append(f"verdict {entry['verdict']}, made for {made_for}")
        if label != "base":
            ties = len(set(runs + base_runs)) < len(runs) + len(base_runs)
            method = "exact" if not ties and max(len(runs), len(base_runs)) <= EXACT_SIZE \
                else "asymptotic"
            if entry["u_method"] != {"exact": "exact", "asymptotic": "normal"}[method]:
                found.append(f"method {entry['u_method']}, expected {method}")
            ratio = statistics.median(runs) / statistics.median(base_runs)
            if abs(entry["ratio"] - ratio) > 1e-12 * ratio:
                found.append(f"ratio {entry['ratio']!r}, the medians' {ratio!r}")
            reference = scipy_p(runs, base_runs, method)
            if abs(entry["p_value"] - reference) > TOLERANCE:
                found.append(f"p {entry['p_value']!r}, SciPy {reference!r}")
            if label in adjusted and abs(entry["p_adjusted"] - adjusted[label]) > TOLERANCE:
                found.append(f"adjusted p {entry['p_adjusted']!r}, Holm {adjusted[label]!r}")
            if entry["ratio_interval"] and not ties:
                found += interval_problems(runs, base_runs, entry["ratio_interval"], method)
            if entry["verdict"] in ("faster", "slower", "no_clear_difference"):
                clear = (entry["p_adjusted"] < SIGNIFICANCE
                         and abs(entry["ratio"] - 1) > PROCESS_FLOOR)
                if clear != (entry["verdict"] != "no_clear_difference"):
                    found.append(f"verdict {entry['verdict']} against p {entry['p_adjusted']} "
                                 f"and ratio {entry['ratio']}")
        if expected_words(entry) not in words:
            found.append(f"the text lacks “{expected_words(entry)}”")
        print(f"{label} ({len(runs)} runs): {entry['verdict']}, ratio {entry['ratio']:.4f}, "
              f"p {entry['p_value']}, adjusted {entry['p_adjusted']}, "
              f"interval {entry['ratio_interval']}" + "".join(f"\n  {f}" for f in found))
        problems += found
    if "within_floor" in entries and not (entries["within_floor"]["p_adjusted"] or 1) < 0.05:
        problems.append("the fixture within the floor is not significant: it tests nothing")
    print(f"{len(cases)} entries, {len(problems)} mismatches")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
