#!/usr/bin/env python3
"""Reads every instruction of a whole exe and fails on any that an i486 with its x87 unit does
not have: the P6's conditional moves and x87 compares into EFLAGS, multi-byte NOPs (also as
padding inside functions), MMX, SSE and later, CMPXCHG8B, ENDBR, and the Pentium's RDTSC and
CPUID outside the code that tests for them first. The link map of the exe names the object each
instruction comes from; an exception is granted to an object by name, with its reason.

    check_i486_code.py OBJDUMP EXE MAP

Prints every instruction beyond the i486 with its count and origin, the excepted ones apart."""
import collections
import os
import re
import subprocess
import sys

# Mnemonics (AT&T, as objdump writes them) an i486 does not have.
BEYOND_I486 = [
    (r'cmov[a-z]+', 'CMOVcc (P6)'),
    (r'fcmov[a-z]+', 'FCMOVcc (P6)'),
    (r'f(u)?comip?', 'FCOMI/FUCOMI (P6)'),
    (r'cmpxchg8b', 'CMPXCHG8B (Pentium)'),
    (r'rdtscp?', 'RDTSC (Pentium)'),
    (r'cpuid', 'CPUID (late i486 and Pentium)'),
    (r'rdmsr|wrmsr|rsm|rdpmc', 'model-specific (Pentium and later)'),
    (r'sysenter|sysexit|syscall|sysret', 'fast system call (P6 and later)'),
    (r'endbr(32|64)', 'ENDBR (CET)'),
    (r'emms|femms', 'MMX state'),
    # PAUSE is F3 90, REP NOP: the processors before it run it as the NOP it was.
    (r'[lsm]fence|clflush(opt)?|prefetch[a-z0-9]*|movnti', 'SSE/SSE2 memory order'),
    (r'ldmxcsr|stmxcsr|fxsave|fxrstor|xsave[a-z]*|xrstor[a-z]*|xgetbv', 'SSE state'),
    # TZCNT is F3 0F BC, REP BSF: the processors before BMI1 run it as BSF, which GCC counts on
    # where it writes it (a count of trailing zeros of a value that is never zero).
    (r'rdrand|rdseed|popcnt|lzcnt|movbe|crc32[a-z]*|andn|bextr|blsi|blsr|blsmsk|bzhi'
     r'|pdep|pext|rorx|sarx|shlx|shrx|adcx|adox', 'later integer extensions'),
]
# The output sections that hold code, and input sections placed there that are data: the
# exception tables, and the lists of constructors and destructors (addresses, whose bytes can
# read as anything: 0x00450FF0 is "0F 45", a CMOVNE).
CODE_SECTIONS = {'.text', '.init', '.fini'}
DATA_IN_CODE = re.compile(r'^\.gcc_except_table|^\.gcc_exc|^\.[cd]tors')
PATTERNS = [(re.compile(rf'^(?:{pattern})$'), name) for pattern, name in BEYOND_I486]
VECTOR_REGISTER = re.compile(r'%[xyz]?mm[0-9]')

# Code that runs an instruction only after its own test says the processor has it: object file
# (a regular expression on the map's name for it), the instructions, and why that is safe.
EXCEPTIONS = [
    (r'\(cpuid_x86\.cpp\.obj\)$', {'CPUID (late i486 and Pentium)', 'RDTSC (Pentium)'},
     'the processor probe: CPUID only after the ID-flag test, RDTSC only where CPUID leaf 1 '
     'reports a time-stamp counter'),
    (r'libstdc\+\+\.a\(random\.o\)$',
     {'CPUID (late i486 and Pentium)', 'later integer extensions', 'CMOVcc (P6)'},
     "std::random_device's hardware source: CPUID after the ID-flag test, RDRAND/RDSEED (and "
     'the CMOV that takes their carry) only where CPUID reports them; the program never makes '
     'a random_device'),
    (r'libgcc\.a\(cpuinfo\.o\)$', {'CPUID (late i486 and Pentium)'},
     "libgcc's processor model: CPUID after the ID-flag test (__get_cpuid_max)"),
]


PREFIX = re.compile(r'^(lock|rep[a-z]*|data16|addr16|data32|addr32|[c-gs]s|notrack|bnd)$')


def beyond_i486(mnemonic, operands):
    """The kind of instruction beyond the i486, or None."""
    for pattern, name in PATTERNS:
        if pattern.match(mnemonic):
            return name
    # 0F 1F: NOPL/NOPW with an operand; the one-byte NOP and XCHG %ax,%ax are the 486's own.
    if mnemonic in ('nopl', 'nopw') or (mnemonic == 'nop' and operands):
        return 'multi-byte NOP (P6)'
    if VECTOR_REGISTER.search(operands):
        return 'MMX/SSE register'
    return None


def input_sections(map_text):
    """(start, end, object, input section) of everything the linker put into the output
    sections that hold code."""
    sections = []
    output = None
    pending = None
    for line in map_text.splitlines():
        head = re.match(r'^(\.\S+)\s+0x[0-9a-f]+\s+0x[0-9a-f]+', line)
        if head:
            output = head.group(1)
            continue
        if output not in CODE_SECTIONS:
            continue
        # " .text  0x00401000  0x1c4 object", or the name alone on its line when it is long.
        whole = re.match(r'^ (\.\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(.+)$', line)
        name_alone = re.match(r'^ (\.\S+)\s*$', line)
        rest = re.match(r'^\s{2,}0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$', line)
        if whole:
            name, start, size, obj = whole.group(1), whole.group(2), whole.group(3), whole.group(4)
        elif name_alone:
            pending = name_alone.group(1)
            continue
        elif rest and pending:
            name, start, size, obj = pending, rest.group(1), rest.group(2), rest.group(3)
        else:
            pending = None
            continue
        pending = None
        start, size = int(start, 16), int(size, 16)
        if size:
            sections.append((start, start + size, obj.strip(), name))
    return sorted(sections)


def origin(sections, address):
    """(object, input section) of an address, or None."""
    low, high = 0, len(sections)
    while low < high:
        middle = (low + high) // 2
        if sections[middle][1] <= address:
            low = middle + 1
        else:
            high = middle
    if low < len(sections) and sections[low][0] <= address < sections[low][1]:
        return sections[low][2], sections[low][3]
    return None


def short(name):
    """An object's name without the build's or the system's folders."""
    archive = re.match(r'.*/([^/]+\.a)\((.+)\)$', name)
    return f'{archive.group(1)}({archive.group(2)})' if archive else name.rsplit('/', 1)[-1]


def excepted(object_name, kind):
    for pattern, kinds, reason in EXCEPTIONS:
        if re.search(pattern, short(object_name)) and kind in kinds:
            return reason
    return None


# The runtime the compiler brings, built for the i686: none of it may be linked (the i486 build
# of it comes first on the link's search path).
SYSTEM_RUNTIME = re.compile(
    r'(/usr/lib/gcc/i686-w64-mingw32/[^\s()]+'
    r'|/usr/i686-w64-mingw32/lib/(?:crt[0-9]\.o|dllcrt[0-9]\.o|lib(?:mingw32|mingwex|mingwthrd'
    r'|msvcrt[^\s()]*|moldname|winpthread|pthread|gcc[^\s()]*|stdc\+\+[^\s()]*|supc\+\+)\.a))')


def system_runtime_parts(map_text):
    """The parts of the compiler's own i686 runtime that the map says were linked (the system's
    import libraries, reached through the compiler's folder, are no runtime)."""
    paths = {os.path.normpath(p) for p in re.findall(r'(/usr/[^\s()]+)', map_text)}
    return sorted(p for p in paths if SYSTEM_RUNTIME.fullmatch(p))


def main():
    objdump, exe, map_file = sys.argv[1:4]
    listing = subprocess.run([objdump, '-d', '--no-show-raw-insn', '-w', exe], check=True,
                             capture_output=True, text=True).stdout
    with open(map_file, encoding='utf-8', errors='replace') as f:
        map_text = f.read()
    sections = input_sections(map_text)
    if not sections:
        sys.exit(f'{map_file}: no code sections found')
    found = collections.Counter()
    allowed = collections.Counter()
    reasons = {}
    instructions = 0
    for line in listing.splitlines():
        insn = re.match(r'^\s+([0-9a-f]+):\s+(.*)$', line)
        # "(bad)": bytes that decode to no instruction (data among the code), nothing that runs.
        if not insn or not insn.group(2).strip() or insn.group(2).startswith('('):
            continue
        instructions += 1
        words = insn.group(2).split()
        while len(words) > 1 and PREFIX.match(words[0]):
            words = words[1:]
        mnemonic, operands = words[0], ' '.join(words[1:])
        kind = beyond_i486(mnemonic, operands)
        if kind is None:
            continue
        found_in = origin(sections, int(insn.group(1), 16))
        if found_in and DATA_IN_CODE.match(found_in[1]):
            continue  # tables the linker puts among the code: bytes, not instructions
        where = short(found_in[0]) if found_in else '(no object in the map)'
        reason = excepted(where, kind)
        if reason:
            allowed[(kind, mnemonic, where)] += 1
            reasons[where] = reason
        else:
            found[(kind, mnemonic, where)] += 1
    print(f'{exe}: {instructions} instructions read')
    for (kind, mnemonic, where), count in sorted(allowed.items()):
        print(f'  excepted: {count:5} {mnemonic:10} {kind}, in {where}: {reasons[where]}')
    for (kind, mnemonic, where), count in sorted(found.items()):
        print(f'  BEYOND THE I486: {count:5} {mnemonic:10} {kind}, in {where}')
    total = sum(found.values())
    print(f'{exe}: ' + (f'FAILED, {total} instructions beyond the i486' if total
                        else 'every instruction runs on an i486'))
    foreign = system_runtime_parts(map_text)
    for part in foreign:
        print(f'  LINKED FROM THE I686 RUNTIME: {part}')
    return 1 if total or foreign else 0


if __name__ == '__main__':
    sys.exit(main())
