#!/usr/bin/env python3
"""Reads the PE header of a product exe and fails unless it is a hardened 32-bit program: PE32
for i386, the GUI subsystem (or the console one, with a third argument "console"), DYNAMICBASE
and NXCOMPAT set, no section both writable and executable, and imports from system DLLs only."""
import pathlib
import re
import subprocess
import sys

# The list is shared with benchmarks/measure.py, which reports the same imports.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
from system_dlls import SYSTEM_DLLS  # noqa: E402

objdump, exe = sys.argv[1], sys.argv[2]
console = len(sys.argv) > 3 and sys.argv[3] == "console"

headers = subprocess.run([objdump, '-p', '-h', exe], check=True, capture_output=True,
                         text=True).stdout
failures = []
if 'file format pei-i386' not in headers:
    failures.append('not a PE32 i386 image')
if console and not re.search(r'^Subsystem\s+00000003', headers, re.M):
    failures.append('not the Windows console subsystem')
if not console and not re.search(r'^Subsystem\s+00000002', headers, re.M):
    failures.append('not the Windows GUI subsystem')
characteristics = re.search(r'^DllCharacteristics\s+([0-9a-f]+)', headers, re.M)
flags = int(characteristics.group(1), 16) if characteristics else 0
if not flags & 0x0040:
    failures.append('DYNAMICBASE is not set')
if not flags & 0x0100:
    failures.append('NXCOMPAT is not set')

# objdump -h prints each section's flags on the line after its name.
lines = headers.splitlines()
for i, line in enumerate(lines):
    section = re.match(r'^\s+\d+\s+(\S+)\s', line)
    if section and i + 1 < len(lines):
        attributes = lines[i + 1]
        if 'CODE' in attributes and 'READONLY' not in attributes:
            failures.append(f'section {section.group(1)} is writable and executable')

imports = {name.lower() for name in re.findall(r'DLL Name: (\S+)', headers)}
if not imports:
    failures.append('no imports found')
for dll in sorted(imports - SYSTEM_DLLS):
    failures.append(f'imports {dll}, which is not a system DLL')

for failure in failures:
    print(failure)
print(f'{exe}: ' + ('FAILED' if failures else f'hardened, imports {sorted(imports)}'))
sys.exit(1 if failures else 0)
