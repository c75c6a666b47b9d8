#!/usr/bin/env python3
"""Compares the companion's Mann–Whitney U test with SciPy's on a table of samples.

    compare_mann_whitney.py -- COMMAND...

COMMAND runs the statistics_oracle tool (for the Windows build: wine statistics_oracle.exe).
Each fixture goes to the tool as two lines of double bit patterns; its U must equal SciPy's
statistic of the first sample and its two-sided p-value must be within 1e-6 of SciPy's and
within a millionth of its size (scipy.stats.mannwhitneyu, use_continuity=True, by the method
the tool names), and that method must be the exact one exactly when no value occurs twice and
neither sample has more than EXACT_SIZE values.
Prints each mismatch and "N compared, M mismatches"; the exit status is 1 on any mismatch.
"""

import random
import struct
import subprocess
import sys

from scipy.stats import mannwhitneyu

EXACT_SIZE = 50
TOLERANCE = 1e-6


def times(rng, count, median=100.0, variation=0.005, shift=1.0, step=None):
    """count run times about median, stretched by shift, rounded to step ms (ties) if given."""
    values = [median * shift * (1.0 + variation * rng.gauss(0.0, 1.0)) for _ in range(count)]
    return [round(v / step) * step for v in values] if step else values


def fixtures():
    rng = random.Random(38)
    cases = [
        ("apart", [1.0, 2.0, 3.0], [4.0, 5.0, 6.0]),
        ("interleaved", [1.0, 3.0, 5.0, 7.0], [2.0, 4.0, 6.0, 8.0]),
        ("one_against_five", [3.5], [1.0, 2.0, 3.0, 4.0, 5.0]),
        ("tie_across", [1.0, 2.0, 2.0, 3.0], [2.0, 4.0, 5.0]),
        ("all_equal", [5.0] * 4, [5.0] * 3),
        ("one_side_equal", [7.0] * 10, times(rng, 12, median=7.0)),
    ]
    # Small samples without ties, every size from 3 to 10 against each other, and a few shifted.
    for m in range(3, 11):
        for n in sorted({3, m, 10}):
            cases.append((f"exact_{m}_{n}", times(rng, m), times(rng, n, shift=1.004)))
    cases += [
        ("exact_10_10_apart", times(rng, 10), times(rng, 10, shift=1.05)),
        ("exact_50_50", times(rng, 50), times(rng, 50, shift=1.001)),
        ("exact_3_50", times(rng, 3), times(rng, 50)),
        ("beyond_exact_51_3", times(rng, 51), times(rng, 3)),
        ("beyond_exact_200_180", times(rng, 200), times(rng, 180, shift=1.0005)),
    ]
    # Ties from a coarse clock: small and large, equal and unequal sizes.
    for m, n, step in ((3, 3, 1.0), (5, 9, 0.5), (10, 10, 0.5), (30, 12, 0.1), (50, 50, 0.5),
                       (1000, 800, 0.1)):
        cases.append((f"ties_{m}_{n}", times(rng, m, step=step),
                      times(rng, n, shift=1.003, step=step)))
    cases += [
        ("large_10000_10000", times(rng, 10000), times(rng, 10000, shift=1.0001)),
        ("large_ties_10000_10000", times(rng, 10000, step=0.01),
         times(rng, 10000, shift=1.00005, step=0.01)),
        ("large_10000_3", times(rng, 10000), times(rng, 3, shift=1.01)),
        ("large_apart", times(rng, 10000), times(rng, 9000, shift=1.01)),
    ]
    return cases


def bits(value):
    return struct.pack(">d", value).hex()


def from_bits(text):
    return struct.unpack(">d", bytes.fromhex(text))[0]


def main():
    if "--" not in sys.argv:
        sys.exit(__doc__)
    command = sys.argv[sys.argv.index("--") + 1:]
    cases = fixtures()
    stdin = "".join("x " + " ".join(map(bits, x)) + "\ny " + " ".join(map(bits, y)) + "\n"
                    for _, x, y in cases)
    answer = subprocess.run(command, input=stdin, capture_output=True, text=True, check=True,
                            timeout=600)
    lines = answer.stdout.splitlines()
    if len(lines) != len(cases):
        print(f"{len(cases)} cases, {len(lines)} answers:\n{answer.stdout[:2000]}")
        return 1
    mismatches = 0
    for (name, x, y), line in zip(cases, lines):
        parts = line.split()
        if len(parts) != 3 or parts[2] not in ("exact", "asymptotic"):
            print(f"{name}: no answer: {line!r}")
            mismatches += 1
            continue
        u, p, method = from_bits(parts[0]), from_bits(parts[1]), parts[2]
        ties = len(set(x + y)) < len(x) + len(y)
        expected_method = ("exact" if not ties and max(len(x), len(y)) <= EXACT_SIZE
                           else "asymptotic")
        reference = mannwhitneyu(x, y, alternative="two-sided", method=method,
                                 use_continuity=True)
        problems = []
        if method != expected_method:
            problems.append(f"method {method}, expected {expected_method}")
        if u != reference.statistic:
            problems.append(f"U {u!r}, SciPy {reference.statistic!r}")
        # Within 1e-6, and of the smallest p-values within a millionth of their own size.
        error = abs(p - reference.pvalue)
        if not (error <= TOLERANCE and (error <= TOLERANCE * reference.pvalue or error < 1e-300)):
            problems.append(f"p {p!r}, SciPy {reference.pvalue!r}")
        if problems:
            mismatches += 1
            print(f"{name} ({len(x)} against {len(y)}): " + "; ".join(problems))
        else:
            print(f"{name} ({len(x)} against {len(y)}, {method}): U {u:g}, p {p:.6g}")
    print(f"{len(cases)} compared, {mismatches} mismatches")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
