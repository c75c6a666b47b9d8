#!/usr/bin/env python3
"""Reads the i686 machine code of the timed workload and fails if the compiler took work out of
its loops: the factorial's multiplications must sit in an inner loop, every term must divide and
store its sum as a double, and the pi series must call the power function for every term. Nor
may anything else sit in the loops: no status-word reading, no call but the power function's;
each series checks the status word after its loop, through a call."""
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
    """(start, end) address ranges closed by a backward jump. A range that returns is no loop
    but a shared tail (the code after a loop, reached by a jump back from a path that skips it)."""
    found = []
    for address, mnemonic, operands in insns:
        target = re.match(r'([0-9a-f]+) <', operands)
        if mnemonic.startswith('j') and target and int(target.group(1), 16) < address:
            span = (int(target.group(1), 16), address)
            if not any(span[0] <= a <= span[1] and m.startswith('ret') for a, m, _ in insns):
                found.append(span)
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



def calls(insns, span=None):
    return [a for a, m, _ in insns if re.fullmatch(r'call[l]?', m)
            and (span is None or span[0] <= a <= span[1])]


for name, insns, calls_in_loop in [('e series', e, 0), ('pi series', pi, 1)]:
    spans = loops(insns)
    if any(inside(insns, span, r'fn?stsw') for span in spans):
        failures.append(f'{name}: a loop reads the status word')
    in_loops = {a for span in spans for a in calls(insns, span)}
    if len(in_loops) != calls_in_loop:
        failures.append(f'{name}: {len(in_loops)} calls in its loops, expected {calls_in_loop}')
    if len(calls(insns)) == len(in_loops):
        failures.append(f'{name}: no call after its loop (the status check)')

for failure in failures:
    print(failure)
print('workload code: ' + ('FAILED' if failures else 'all work in place'))
sys.exit(1 if failures else 0)
