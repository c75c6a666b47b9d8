#!/usr/bin/env python3
"""Compares the textforms tool with the exact reference on generated values.

    compare_textforms.py [--forms general,fixed2] [--count N] [--seed S] -- COMMAND...

COMMAND runs the tool (for the Windows build: wine textforms.exe). Per form it checks the worked
examples, special patterns and COUNT seeded random values weighted towards rounding boundaries;
malformed lines are mixed in and must be answered with "error:" lines. Prints the first
mismatches and "N compared, M mismatches"; the exit status is 1 on any mismatch.
"""

import argparse
import os
import random
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import textforms_reference as reference  # noqa: E402

BIAS = reference.EXPONENT_BIAS
TOP_BIT = 1 << 63
LARGEST_FIELD = 0x7FFE

# Worked examples with their expected texts: (form, pattern, text).
EXAMPLES = [
    ("general", "double:4005BF0A8B145769", "2.71828182845905"),
    ("general", "4000C90FDAA22168C235", "3.14159265358979"),
    ("general", "double:4072200000000000", "290"),
    ("general", "double:3F1A36E2EB1C432D", "0.0001"),
    ("general", "double:3EE4F8B588E368F1", "1E-5"),
    ("general", "3FBF8000000000000000", "5.42101086242752E-20"),
    ("general", "BFC88000000000000000", "-2.77555756156289E-17"),
    ("general", "BFCA9558000000000000", "-1.29535054557706E-16"),
    ("fixed2", "double:40A5D2E978D4FDF4", "2793.46"),
    ("fixed2", "double:BF70624DD2F1A9FC", "0.00"),
    ("fixed2", "double:40C3880000000000", "10000.00"),
    ("grouped", "double:4098020000000000", "1,537 MB"),
    ("grouped", "double:3FD999999999999A", " MB"),
    ("grouped", "double:4090040000000000", "1,025 MB"),
    ("grouped", "double:40A001FF7CED9168", "2,049 MB"),
    ("fixed11", "double:4032AAA9B425B641", "18.66665197"),
    ("fixed11", "double:C004000000000000", "-2.50000000"),
    ("fixed11", "4000C90FDAA22168C235", " 3.14159265"),
]

# Patterns the product never shows but the forms must answer: zeros, infinities, NaNs and the
# operands the unit refuses, denormals and pseudo-denormals, the ends of the range, and values
# past 10^17 where the fixed forms fill in zeros.
SPECIAL_PATTERNS = [
    "00000000000000000000", "80000000000000000000",
    "7FFF8000000000000000", "FFFF8000000000000000",
    "7FFFC000000000000000", "FFFFC000000000000000", "7FFF8000000000000001",
    "7FFF0000000000000000", "7FFF4000000000000000", "3FFF4000000000000000",
    "00000000000000000001", "80000000000000000001", "00007FFFFFFFFFFFFFFF",
    "00000000000000012345", "00008000000000000000", "8000C000000000000000",
    "00018000000000000000", "7FFEFFFFFFFFFFFFFFFF", "FFFEFFFFFFFFFFFFFFFF",
    "403F8000000000000000", "C03F8000000000000000",
]

MALFORMED = [
    ("bogus 3FFF8000000000000000", "unknown form"),
    ("GENERAL 3FFF8000000000000000", "unknown form"),
    ("general 3FFF800000000000000", "wrong length"),
    ("fixed2 3FFF80000000000000000", "wrong length"),
    ("grouped 3FFF80000000000000G0", "non-hex"),
    ("fixed11 -3FF8000000000000000", "non-hex"),
    ("general", "missing"),
    ("", "missing"),
    ("   ", "missing"),
    ("general 3FFF8000000000000000 extra", "extra"),
    ("general " + "0" * 300, "too long"),
]


def beyond_intermediate_patterns():
    """Magnitudes from 10^17 up, where the fixed forms write zeros past the 18th digit."""
    patterns = []
    for exponent in (17, 18, 19, 20, 25, 300, 4000):
        exact = nearest_pattern(10**exponent, 1)
        patterns += [exact, offset_ulps(exact, -1), offset_ulps(exact, 1)]
    patterns.append(nearest_pattern(123456789012345678901234567, 1000, negative=True))
    return patterns


def pattern(negative, field, significand):
    return f"{(0x8000 if negative else 0) | field:04X}{significand:016X}"


def nearest_pattern(numerator, denominator, negative=False):
    """The normal extended value nearest to numerator/denominator > 0."""
    q, s = reference.round_to_significand(numerator, denominator)
    field = s + 63 + BIAS
    if not 1 <= field <= LARGEST_FIELD:
        raise ValueError("outside the normal range")
    return pattern(negative, field, q)


def double_pattern(bits_hex):
    value = struct.unpack(">d", bytes.fromhex(bits_hex))[0]
    if value == 0:
        return pattern(bits_hex[0] in "89ABCDEF", 0, 0)
    numerator, denominator = abs(value).as_integer_ratio()
    return nearest_pattern(numerator, denominator, value < 0)


def resolve(text):
    return double_pattern(text[len("double:"):]) if text.startswith("double:") else text


def offset_ulps(hex_text, ulps):
    """Moves a normal pattern by whole units in the last place, staying normal and finite."""
    sign_and_exponent = int(hex_text[:4], 16)
    ordinal = (sign_and_exponent & 0x7FFF) * TOP_BIT + (int(hex_text[4:], 16) - TOP_BIT) + ulps
    field, low = divmod(ordinal, TOP_BIT)
    field = min(max(field, 1), LARGEST_FIELD)
    return pattern(sign_and_exponent >> 15 == 1, field, TOP_BIT + low)


def decimal_pattern(rng, digits, exponent, negative):
    """digits * 10**exponent to the nearest extended, then nudged by a few ulps (mostly 0)."""
    if exponent >= 0:
        hex_text = nearest_pattern(int(digits) * 10**exponent, 1, negative)
    else:
        hex_text = nearest_pattern(int(digits), 10**-exponent, negative)
    return offset_ulps(hex_text, rng.choice((0, 0, 0, 0, -1, 1, -2, 2)))


def random_digits(rng, count):
    return "".join(rng.choice("0123456789") for _ in range(count))


# Field of the extended values around 10^-4900, the bottom of the random general values.
LOWEST_GENERAL_FIELD = 16383 - 16277


def general_value(rng):
    negative = rng.random() < 0.5
    kind = rng.random()
    if kind < 0.30:  # any normal bit pattern in the range
        field = rng.randint(LOWEST_GENERAL_FIELD, LARGEST_FIELD)
        return pattern(negative, field, TOP_BIT | rng.getrandbits(63))
    exponent = rng.randint(-4899, 4931)  # of the first digit
    if kind < 0.65:  # 16th to 18th digits on a boundary of the 15-digit cut
        tail = rng.choice(("499", "500", "501", "999", "000", "498", "4999", "5000"))
        tail += rng.choice(("", random_digits(rng, rng.randint(1, 4)), "9999", "0000", "0001"))
        digits = rng.choice("123456789") + random_digits(rng, 14) + tail
    elif kind < 0.75:  # next to a power of ten: the exact decimal exponent matters
        digits = rng.choice(("1", "9" * 18, "99999999999999999", "1" + "0" * 17 + "1"))
    elif kind < 0.85:  # halfway between two 18-digit integers: ties of the integer rounding
        digits = rng.choice("123456789") + random_digits(rng, 17) + rng.choice(("5", "49", "51"))
    elif kind < 0.95:  # a double, as the program keeps its values
        double_field = rng.randint(1, 2046)
        field = double_field - 1023 + BIAS
        return pattern(negative, field, TOP_BIT | (rng.getrandbits(52) << 11))
    else:  # near the switch between positional and exponent forms
        exponent = rng.choice((-5, -4, 14, 15))
        digits = rng.choice(("1", "9" * 15, "9" * 16, "9" * 15 + "5", "9" * 15 + "49"))
        digits += random_digits(rng, rng.randint(0, 3))
    return decimal_pattern(rng, digits, exponent - len(digits) + 1, negative)


def fixed_value(rng, decimals):
    """A value below 10^17 in magnitude, mostly near a halfway case of the given decimal place."""
    negative = rng.random() < 0.5
    kind = rng.random()
    if kind < 0.30:  # any normal pattern from about 1e-12 up to 10^17
        while True:
            field = rng.randint(BIAS - 40, BIAS + 56)
            significand = TOP_BIT | rng.getrandbits(63)
            if significand << max(field - BIAS - 63, 0) >> max(BIAS + 63 - field, 0) < 10**17:
                return pattern(negative, field, significand)
    if kind < 0.70:  # the digit after the last kept one is 5 (or a neighbour of it)
        if rng.random() < 0.2:  # a carry through nines
            nines = rng.randint(1, 6)
            integer = random_digits(rng, rng.randint(0, 16 - nines)) + "9" * nines
            fraction = "9" * decimals
        else:
            integer = random_digits(rng, rng.randint(0, 16))
            fraction = random_digits(rng, decimals)
        after = rng.choice(("5", "5", "5", "4", "49", "50", "51", "9"))
        after += rng.choice(("", "", "0000", "9999", "0001", random_digits(rng, 3)))
        digits = (integer + fraction + after).lstrip("0")
        if not digits:
            return pattern(negative, 0, 0)
        return decimal_pattern(rng, digits, -(decimals + len(after)), negative)
    if kind < 0.85:  # a double with a few decimals, as measured values come
        places = rng.randint(0, 6)
        value = round(rng.uniform(0, 10 ** rng.randint(0, 12)), places)
        if value == 0:
            return pattern(negative, 0, 0)
        numerator, denominator = value.as_integer_ratio()
        return nearest_pattern(numerator, denominator, negative)
    if kind < 0.95:  # below one unit of the last place: rounds to zero or to one unit
        digits = rng.choice(("5", "4", "49", "51", "1", "9")) + random_digits(rng, rng.randint(0, 6))
        # The first digit falls on the rounding place or below it.
        exponent = -(decimals + len(digits)) - rng.randint(0, 3)
        return decimal_pattern(rng, digits, exponent, negative)
    # small whole numbers and halves
    halves = rng.randint(0, 4000)
    if halves == 0:
        return pattern(negative, 0, 0)
    return nearest_pattern(halves, 2, negative)


DECIMALS = {"fixed2": 2, "grouped": 0, "fixed11": 8}


def requests_for(form, count, rng):
    values = [resolve(p) for f, p, _ in EXAMPLES if f == form]
    values += SPECIAL_PATTERNS + beyond_intermediate_patterns()
    if form == "general":
        values += [pattern(rng.random() < 0.5, 0, rng.getrandbits(63)) for _ in range(200)]
        values += [general_value(rng) for _ in range(count)]
    else:
        values += [fixed_value(rng, DECIMALS[form]) for _ in range(count)]
    return [(form, v) for v in values]


def shortened(text, limit=80):
    return text if len(text) <= limit else f"{text[:limit]}...({len(text)} characters)"


def check_examples():
    """The reference itself must give the worked examples."""
    bad = 0
    for form, hex_text, expected in EXAMPLES:
        got = reference.FORMS[form](resolve(hex_text))
        if got != expected:
            print(f"reference gives {got!r} for {form} {hex_text}, expected {expected!r}")
            bad += 1
    return bad


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--forms", default="general,fixed2,grouped,fixed11")
    parser.add_argument("--count", type=int, default=100_000, help="random values per form")
    parser.add_argument("--seed", default="20020719")
    parser.add_argument("--show", type=int, default=10, help="mismatches to print")
    parser.add_argument("command", nargs="+", help="the tool, with any prefix such as wine")
    args = parser.parse_args()

    if check_examples():
        return 1
    lines, expected = [], []
    for form in args.forms.split(","):
        if form not in reference.FORMS:
            parser.error(f"unknown form {form}")
        rng = random.Random(f"{args.seed}-{form}")
        for form_name, hex_text in requests_for(form, args.count, rng):
            lines.append(f"{form_name} {hex_text}")
            expected.append(reference.FORMS[form_name](hex_text))
    # Malformed lines at random places: each must get its error and the tool must go on.
    rng = random.Random(f"{args.seed}-malformed")
    for line, keyword in MALFORMED:
        at = rng.randint(0, len(lines))
        lines.insert(at, line)
        expected.insert(at, ("error", keyword))

    stream = ("\n".join(lines) + "\n").encode("ascii")
    run = subprocess.run(args.command, input=stream, capture_output=True, check=False)
    if run.returncode != 0:
        print(f"tool ended with status {run.returncode}: {run.stderr.decode(errors='replace')}")
        return 1
    answers = run.stdout.decode("cp1250").replace("\r\n", "\n").split("\n")
    if answers and answers[-1] == "":
        answers.pop()

    mismatches = 0
    for index, want in enumerate(expected):
        got = answers[index] if index < len(answers) else "<no line>"
        if isinstance(want, tuple):
            ok = got.startswith("error:") and want[1] in got.lower()
            want = f"error: ...{want[1]}..."
        else:
            ok = got == want
        if not ok:
            mismatches += 1
            if mismatches <= args.show:
                print(f"line {index + 1}: {lines[index][:60]!r}: "
                      f"tool {shortened(got)!r}, reference {shortened(want)!r}")
    if len(answers) != len(expected):
        print(f"tool wrote {len(answers)} lines for {len(expected)} requests")
        mismatches += 1
    print(f"{len(expected)} compared, {mismatches} mismatches")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
