#!/usr/bin/env python3
"""Feeds the textforms tool a large number of random lines, well-formed and malformed, and checks
that it answers every line, in order: an "error:" line exactly for the malformed ones, a text for
the others. Run on the host build, where the sanitizers stop the tool at the first fault.

usage: fuzz_textforms.py [--count N] [--seed S] -- COMMAND..."""
import argparse
import random
import re
import subprocess
import sys

FORMS = ['general', 'fixed2', 'grouped', 'fixed11']
HEX = '0123456789abcdefABCDEF'


def well_formed(line):
    # The tool splits on blanks, tabs and carriage returns only.
    fields = [f for f in re.split(r'[ \t\r]+', line) if f]
    return (len(fields) == 2 and fields[0] in FORMS and len(fields[1]) == 20
            and all(c in HEX for c in fields[1]) and len(line) <= 255)


def random_line(rng):
    kind = rng.randrange(10)
    form = rng.choice(FORMS)
    hex_value = ''.join(rng.choice(HEX) for _ in range(20))
    if kind < 4:  # valid, any bit pattern: denormals, NaNs, unnormals included
        return f'{form} {hex_value}'
    if kind == 4:  # a wrong length
        return f'{form} {hex_value[:rng.randrange(0, 40)] + hex_value[:rng.randrange(0, 5)]}'
    if kind == 5:  # an unknown form or a field missing
        return rng.choice([hex_value, f'{form[:-1]} {hex_value}', form, '', '   ',
                           f'GENERAL {hex_value}'])
    if kind == 6:  # extra fields, odd blanks
        return rng.choice([f'{form} {hex_value} x', f'\t{form}\t{hex_value}\r',
                           f'{form}  {hex_value}  {hex_value}'])
    if kind == 7:  # random bytes, zero bytes included (no line break)
        return ''.join(chr(rng.choice([b for b in range(256) if b != 10]))
                       for _ in range(rng.randrange(0, 60)))
    if kind == 8:  # far too long
        return form + ' ' + hex_value * rng.randrange(13, 40)
    # one character of the value swapped for a non-hex one
    bad = list(hex_value)
    bad[rng.randrange(20)] = rng.choice('gGxz-+. \x00\xff')
    return f'{form} {"".join(bad)}'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--count', type=int, default=1_000_000)
    parser.add_argument('--seed', type=int, default=1755)
    parser.add_argument('command', nargs='+')
    args = parser.parse_args()
    rng = random.Random(args.seed)
    lines = [random_line(rng) for _ in range(args.count)]
    data = ''.join(line + '\n' for line in lines).encode('latin-1')
    result = subprocess.run(args.command, input=data, capture_output=True, timeout=1800)
    if result.returncode != 0:
        sys.exit(f'the tool ended with code {result.returncode}:\n'
                 + result.stderr.decode('latin-1')[-4000:])
    answers = result.stdout.decode('latin-1').split('\n')
    if answers[-1] == '':
        answers.pop()
    problems = 0
    if len(answers) != len(lines):
        print(f'{len(lines)} lines in, {len(answers)} answers out')
        problems += 1
    for number, (line, out) in enumerate(zip(lines, answers), 1):
        expected_error = not well_formed(line)
        if out.startswith('error:') != expected_error or not out:
            problems += 1
            if problems <= 10:
                print(f'line {number}: {line!r} -> {out!r}')
    print(f'{len(lines)} lines, {problems} problems')
    sys.exit(1 if problems else 0)


if __name__ == '__main__':
    main()
