#!/usr/bin/env python3
"""Reads the i686 machine code of the timed workload and fails if the compiler took work out of
its loops: the factorial's multiplications must sit in an inner loop, every term must divide and
store its sum as a double, and the pi series must call the power function for every term."""
import re
import subprocess
import sys

objdump, objects = sys.argv[1], sys.argv[2:]
listing = ''.join(subprocess.run([objdump, '-d', '--no-show-raw-insn', '-C', obj], check=True,
                                 capture_output=True, text=True).stdout for obj in objects)

functions = {}
current = None
for line in listing.splitlines():
    header = re.match(r'^[0-9a-f]+ <(.+)>:$', line)
    if header:
        current = header.group(1)
        functions[current] = []
        continue
    insn = re.match(r'^\s+([0-9a-f]+):\s+(\S+)\s*(.*)$', line)
    if insn and current:
        functions[current].append((int(insn.group(1), 16), insn.group(2), insn.group(3)))


def body(prefix):
    for name, insns in functions.items():
        if name.startswith(prefix):
            return insns
    sys.exit(f'no function {prefix} in {objects}')


def loops(insns):
    """(start, end) address ranges closed by a backward jump."""
    found = []
    for address, mnemonic, operands in insns:
        target = re.match(r'([0-9a-f]+) <', operands)
        if mnemonic.startswith('j') and target and int(target.group(1), 16) < address:
            found.append((int(target.group(1), 16), address))
    return found


def inside(insns, span, pattern):
    return [m for a, m, _ in insns if span[0] <= a <= span[1] and re.fullmatch(pattern, m)]


failures = []
e = body('varnok::compute_e_series')
e_loops = loops(e)
inner = [s for s in e_loops if inside(e, s, r'f(i?mul[pls]?|mulp)')]
if not inner or not any(len(inside(e, s, r'fi?mulp?[sl]?')) >= 1 and s[1] - s[0] < 40 for s in inner):
    failures.append('e series: no tight inner loop of factorial multiplications')
outer = max(e_loops, key=lambda s: s[1] - s[0], default=None)
if not outer or not inside(e, outer, r'fdivr?p?[sl]?') or not inside(e, outer, r'fstpl'):
    failures.append('e series: the term loop does not divide and store the sum as a double')

pi = body('varnok::compute_pi_series')
pi_loop = max(loops(pi), key=lambda s: s[1] - s[0], default=None)
if not pi_loop:
    failures.append('pi series: no loop')
else:
    for pattern, what in [(r'call[l]?', 'call the power function'), (r'fdivr?p?[sl]?', 'divide'),
                          (r'fstpl', 'store the sum as a double')]:
        if not inside(pi, pi_loop, pattern):
            failures.append(f'pi series: the term loop does not {what}')

for failure in failures:
    print(failure)
print('workload code: ' + ('FAILED' if failures else 'all work in place'))
sys.exit(1 if failures else 0)
