#!/usr/bin/env python3
"""Reads the import tables of an exe and fails on every DLL or function it imports that the
table of Windows imports (windows_imports.md, next to this script) lacks, and on every one that
the table says is later than the systems the program runs on: 95 OSR2 with IE4 (where a failing
stub still lets the exe load) and NT 4.0. Such a function must be looked up at run time, or the
exe does not even start there (a delay import of it ends the program at its first call). Those
systems also refuse an exe whose header asks for a later subsystem or system version than 4.0
(4.10 is Windows 98's).

    check_windows_imports.py OBJDUMP EXE... [--table TABLE] [--every-row]

With --every-row the exes are all that use the table, and each of its rows must be imported by
one of them or say in its note that the function is looked up at run time.

Prints one line per failure, e.g.
    varnok.exe imports kernel32.dll GetTickCount64: first in Vista, 9x none"""
import argparse
import os
import re
import subprocess
import sys

from pe_delay_imports import delay_imports

NINE_X = {'95', '95 stub', '98', 'ME', 'none'}
NT = ['3.51', '4.0', '2000', 'XP', 'Vista', '7', '8', '10']
# What the oldest systems the program runs on have.
NINE_X_TARGET = {'95', '95 stub'}
NT_TARGET = {'3.51', '4.0'}
NT_NAMES = {'3.51': 'NT 3.51', '4.0': 'NT 4.0', '7': 'Windows 7', '8': 'Windows 8',
            '10': 'Windows 10'}


def read_table(path):
    """({dll: (9x, NT)}, {(dll, function): (9x, NT)}, {key: note}) from the table's two
    Markdown tables; an import by ordinal is the function "#N"."""
    dlls, functions, notes = {}, {}, {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            if not line.startswith('|') or line.startswith('|-'):
                continue
            cells = [cell.strip() for cell in line.strip().strip('|').split('|')]
            if cells[0] == 'DLL':
                continue  # a header
            if len(cells) == 4:
                key, (nine_x, nt) = cells[0].lower(), cells[1:3]
            elif len(cells) == 5:
                key, (nine_x, nt) = (cells[0].lower(), cells[1]), cells[2:4]
            else:
                sys.exit(f'{path}:{number}: a row of 4 or 5 cells expected')
            if nine_x not in NINE_X or nt not in NT:
                sys.exit(f'{path}:{number}: unknown system "{nine_x}" or "{nt}"')
            table = dlls if len(cells) == 4 else functions
            if key in table:
                sys.exit(f'{path}:{number}: {key} is in the table twice')
            table[key] = (nine_x, nt)
            notes[key] = cells[-1]
    for dll, _ in functions:
        if dll not in dlls:
            sys.exit(f'{path}: {dll} has functions but no row among the DLLs')
    return dlls, functions, notes


def imports(objdump, exe):
    """[(dll, function)] from objdump's import tables, the DLL in lower case and an import by
    ordinal as "#N"."""
    listing = subprocess.run([objdump, '-p', exe], check=True, capture_output=True,
                             text=True).stdout
    found = []
    dll = None
    in_imports = False
    for line in listing.splitlines():
        if line.startswith('The Import Tables'):
            in_imports = True
            continue
        if in_imports and line and not line[0].isspace():
            break  # the next part of the listing
        if not in_imports:
            continue
        name = re.match(r'^\s*DLL Name: (\S+)', line)
        if name:
            dll = name.group(1).lower()
            found.append((dll, None))
            continue
        # "\t<hint-name address>\t <hint>  <name>", or "\t8000xxxx\t <ordinal>  <none>"
        entry = re.match(r'^\t([0-9a-f]+)\t\s*(\d+)\s+(\S+)', line)
        if entry and dll:
            by_ordinal = entry.group(3) == '<none>'
            found.append((dll, f'#{int(entry.group(2))}' if by_ordinal else entry.group(3)))
    return found


def too_late(nine_x, nt):
    return nine_x not in NINE_X_TARGET or nt not in NT_TARGET


def systems(nine_x, nt):
    return f'first in {NT_NAMES.get(nt, nt)}, 9x {nine_x}'


def header_failures(name, headers):
    """The header's versions that 95 or NT 4.0 refuse: later than 4.0, minor versions too."""
    failures = []
    for field, what in (('Subsystem', 'subsystem'), ('OSystem', 'OS')):
        major = re.search(rf'^Major{field}Version\s+(\d+)', headers, re.M)
        minor = re.search(rf'^Minor{field}Version\s+(\d+)', headers, re.M)
        if not major or not minor:
            failures.append(f'{name} has no {what} version in its header')
        elif (int(major.group(1)), int(minor.group(1))) > (4, 0):
            failures.append(f'{name} asks for {what} version {major.group(1)}.{minor.group(1)}: '
                            '95 and NT 4.0 load 4.0')
    return failures


def check_exe(objdump, exe, dlls, functions):
    """(failures, the exe's imports and delay imports as (dll, function or None))."""
    name = os.path.basename(exe)
    found = imports(objdump, exe)
    if not found:
        sys.exit(f'{name}: no imports found')
    delayed = delay_imports(exe)
    headers = subprocess.run([objdump, '-p', exe], check=True, capture_output=True,
                             text=True).stdout
    failures = header_failures(name, headers)
    every = [(dll, function, 'imports') for dll, function in found]
    every += [(dll, None, 'delay-imports') for dll in {dll for dll, _ in delayed}]
    every += [(dll, function, 'delay-imports') for dll, function in delayed]
    for dll, function, how in sorted(set(every), key=lambda i: (i[2], i[0], i[1] or '')):
        what = dll if function is None else f'{dll} ' + (
            f'ordinal {function[1:]}' if function.startswith('#') else function)
        row = dlls.get(dll) if function is None else functions.get((dll, function))
        if row is None:
            failures.append(f'{name} {how} {what}, which the table lacks')
        elif too_late(*row):
            failures.append(f'{name} {how} {what}: {systems(*row)}')
    count = len({i for i in found + delayed if i[1]})
    print(f'{name}: ' + (f'FAILED, {len(failures)} imports later than 95 OSR2 and NT 4.0 or '
                         'not in the table' if failures else
                         f'all {count} imports are on 95 OSR2 with IE4 and on NT 4.0'))
    return failures, set(found) | set(delayed) | {(dll, None) for dll, _ in delayed}


def unused_rows(functions, notes, imported):
    """Rows no exe imports whose note does not say the function is looked up at run time."""
    return [f'{dll} {function}: nothing imports it; its note must say "looked up at run time", '
            'or the row goes' for dll, function in sorted(functions)
            if (dll, function) not in imported and 'looked up at run time' not in
            notes[(dll, function)]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('objdump')
    parser.add_argument('exes', nargs='+')
    parser.add_argument('--table', default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), 'windows_imports.md'))
    parser.add_argument('--every-row', action='store_true')
    arguments = parser.parse_args()
    dlls, functions, notes = read_table(arguments.table)
    failures, imported = [], set()
    for exe in arguments.exes:
        exe_failures, exe_imports = check_exe(arguments.objdump, exe, dlls, functions)
        failures += exe_failures
        imported |= exe_imports
    if arguments.every_row:
        unused = unused_rows(functions, notes, imported)
        print(f'{len(unused)} rows of the table that nothing imports and nothing looks up'
              if unused else 'every row of the table is imported or looked up at run time')
        failures += unused
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
