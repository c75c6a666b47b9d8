"""What the end-to-end tests of varnok-cli share: the program and how to run it (natively on
Linux, or the Windows exe under Wine: VARNOK_RUNNER=wine), how to read what it wrote, the
figures every result has, and a fresh bench result to work on. Reads VARNOK_CLI,
VARNOK_CLI_FAULTY, VARNOK_CPUID_DUMP, VARNOK_SCHEMA and VARNOK_VERSION."""

import json
import os
import platform
import re
import shutil
import struct
import subprocess
import tempfile
import unicodedata

# Absolute: some tests run the programs in a folder of their own.
CLI = os.path.abspath(os.environ["VARNOK_CLI"])
CLI_FAULTY = os.path.abspath(os.environ["VARNOK_CLI_FAULTY"])
CPUID_DUMP = os.path.abspath(os.environ["VARNOK_CPUID_DUMP"])
VERSION = os.environ["VARNOK_VERSION"]  # the project's
RUNNER = os.environ.get("VARNOK_RUNNER", "").split()
UNDER_WINE = RUNNER[:1] == ["wine"]
TIMEOUT = 600

with open(os.environ["VARNOK_SCHEMA"], encoding="utf-8") as schema_file:
    SCHEMA = json.load(schema_file)

SEPARATOR = "\u2014" * 15
# Under Wine the user's interface language and the regional settings both follow LC_MESSAGES:
# the Czech words that most tests check come with Windows' Czech settings there, a decimal
# comma and a no-break space between thousands. On Linux the C locale's point stays.
POINT = "," if UNDER_WINE else "."
PRECISION_LINES = [
    "Přesnost typu Real",
    f"X=X-1/3      -1{POINT}29535054557706E-16",
    f"X=2/3-1/2    -2{POINT}77555756156289E-17",
    f"X=X/2          5{POINT}42101086242752E-20",
    SEPARATOR,
]
E_BITS = "4005bf0a8b14576a"
PI_BITS = struct.pack(">d", 3.1415826537897122).hex()
TEXT_COLUMNS = 80
# Digits of the C locale, which groups none: the program groups them with a no-break space. Under
# Wine the Czech settings group them with one too.
C_THOUSANDS = "\u00a0"


# The language of the program's words, in the locale's messages category alone: the other
# categories (numbers, dates, the character set) stay as the test sets them. Most tests check
# the Czech words; those of the table of both languages (TwoLanguages) ask for each.
MESSAGES_LOCALES = {"cs": "cs_CZ.UTF-8", "en": "en_US.UTF-8"}
LOCALE_CATEGORIES = ["LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
                     "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT",
                     "LC_IDENTIFICATION"]


def environment_with(env, language="cs"):
    """The environment with `env` in it and the messages in `language` ("cs", "en", or None for
    the environment's own choice). LC_ALL would override the messages' category: its locale
    goes to each other category instead."""
    merged = dict(os.environ, **(env or {}))
    if language is None:
        return merged
    whole = merged.pop("LC_ALL", None)
    if whole:
        merged["LANG"] = whole
        for category in LOCALE_CATEGORIES:
            merged[category] = whole
    merged.pop("LANGUAGE", None)
    merged["LC_MESSAGES"] = MESSAGES_LOCALES[language]
    return merged


def run(*args, program=CLI, env=None, language="cs", **kwargs):
    return subprocess.run(RUNNER + [program, *args], capture_output=True, timeout=TIMEOUT,
                          stdin=subprocess.DEVNULL, env=environment_with(env, language),
                          check=False, **kwargs)


def text_of(output):
    """The program's output as text with "\n" line ends. The Windows exe must end its lines in
    files and pipes with CR LF, every one of them."""
    text = output.decode("utf-8")
    if UNDER_WINE:
        assert not re.search("[^\r]\n|^\n", text), f"a line without CR LF in {text!r}"
        return text.replace("\r\n", "\n")
    return text


def errors_of(stderr):
    """What the program wrote on stderr, as text. Under Wine, without the lines Wine writes
    there itself (its diagnostics, a crash of one of its own helper processes)."""
    if UNDER_WINE:
        stderr = b"".join(line for line in stderr.splitlines(keepends=True)
                          if not re.match(rb"^([0-9a-f]{4}:(err|fixme|warn|trace):|wine: )",
                                          line))
    return text_of(stderr)


def lines_of(stdout):
    return text_of(stdout).split("\n")


def ranking_rows_of(stdout):
    """compare's ranking rows: after the summary and the two lines of the heading, up to the
    blank line before the verdicts."""
    lines = lines_of(stdout)
    return lines[3:lines.index("")]


def locale_installed(name):
    installed = subprocess.run(["locale", "-a"], capture_output=True, check=True,
                               timeout=TIMEOUT).stdout.decode().split()
    return name in installed


def cpuid_fields():
    """What the window shows of the processor, from its own registers."""
    leaves = {}
    for line in subprocess.run(RUNNER + [CPUID_DUMP], capture_output=True, check=True,
                               timeout=TIMEOUT).stdout.decode().split("\n"):
        if line.strip():
            leaf, *registers = line.split()
            leaves[int(leaf)] = [int(r, 16) for r in registers]
    _, ebx, ecx, edx = leaves[0]
    vendor = struct.pack("<III", ebx, edx, ecx).split(b"\0")[0].decode("ascii")
    signature = leaves[1][0]
    return {"vendor": vendor, "type": (signature >> 12) & 3, "family": (signature >> 8) & 15,
            "model": (signature >> 4) & 15, "stepping": signature & 15}


def expected_os_line():
    if UNDER_WINE:
        return "OS: ? (Build 7601: Service Pack 1)"  # Wine's default Windows 7
    name = platform.freedesktop_os_release().get("PRETTY_NAME", "Linux")
    return f"OS: {name} (Linux {platform.release()})"


def copy_under_windows_version(folder, version):
    """A copy of the Windows exe in folder, to which Wine reports the Windows version given
    ("win95", "win98", ...): Wine takes the version per program name."""
    name = f"varnok-cli-{version}.exe"
    program = os.path.join(folder, name)
    shutil.copy(CLI, program)
    subprocess.run(RUNNER + ["reg", "add", rf"HKCU\Software\Wine\AppDefaults\{name}",
                             "/v", "Version", "/d", version, "/f"],
                   check=True, capture_output=True, timeout=TIMEOUT)
    return program


def display_width(text):
    """Columns on a terminal: two for a wide character, none for a combining mark."""
    return sum(0 if unicodedata.combining(c) else
               2 if unicodedata.east_asian_width(c) in ("W", "F") else 1 for c in text)


def bench_in_new_folder(prefix, runs):
    """A new folder for a test's files, and what bench --json of `runs` runs wrote."""
    folder = tempfile.mkdtemp(prefix=prefix)
    result = run("bench", "--runs", str(runs), "--warmup", "0", "--json")
    if result.returncode != 0:
        shutil.rmtree(folder, ignore_errors=True)
        raise AssertionError(result.stderr.decode("utf-8", errors="replace"))
    return folder, result.stdout


def check_bench(test, bench, runs, warmup):
    """What any bench --json result must hold: its runs, its checks, its sums and a ranking in
    which this machine stands once, at its median."""
    test.assertEqual(bench["run_count"], len(bench["runs_ms"]))
    test.assertTrue(bench["checks_passed"])
    test.assertEqual(bench["warmup"], warmup)
    test.assertEqual(len(bench["runs_ms"]), runs)
    test.assertEqual(bench["e_sum_bits"], E_BITS)
    test.assertEqual(bench["pi_sum_bits"], PI_BITS)
    test.assertEqual(bench["min_ms"], min(bench["runs_ms"]))
    test.assertEqual(bench["max_ms"], max(bench["runs_ms"]))
    times = [entry["ms"] for entry in bench["ranking"]]
    test.assertEqual(times, sorted(times))
    mine = [entry for entry in bench["ranking"] if entry["this_machine"]]
    test.assertEqual(len(mine), 1)
    test.assertEqual(mine[0]["ms"], bench["median_ms"])
    for entry in bench["ranking"]:
        test.assertAlmostEqual(entry["speedup"], entry["ms"] / bench["median_ms"])
