#!/usr/bin/env python3
"""The real varnok-cli from outside: natively on Linux, or the Windows exe under Wine (set
VARNOK_RUNNER=wine). Reads VARNOK_CLI, VARNOK_CLI_FAULTY, VARNOK_CPUID_DUMP, VARNOK_SCHEMA and
VARNOK_VERSION."""

import collections
import csv
import html
import html.parser
import io
import json
import math
import os
import pathlib
import platform
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import statistics
import sys
import tempfile
import termios
import time
import unicodedata
import unittest
import zlib

import jsonschema

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiny_disk  # noqa: E402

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


def run_on_terminal(command, terminal, env=None, columns=80, signal_when_shown=None, typed=b""):
    """Runs the command with its stdout or stderr on a pseudo-terminal of `columns` columns:
    (exit code, what the terminal showed, the other stream's bytes). `signal_when_shown`: (text,
    signal) to send the signal once the terminal has shown the text; with `typed` (Ctrl-C,
    "\x03"), that is typed on the terminal first and the signal sent once the terminal has
    echoed it ("^C"), as a keyboard's Ctrl-C comes: the terminal echoes it and drops the output
    not yet shown, then the program gets the signal."""
    main, secondary = pty.openpty()
    termios.tcsetwinsize(secondary, (24, columns))
    streams = {"stdout": subprocess.PIPE, "stderr": subprocess.PIPE, terminal: secondary}
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, env=environment_with(env),
                               **streams)
    os.close(secondary)
    shown = b""
    echo_from = None  # where the echo of what was typed may begin
    while True:
        if signal_when_shown and echo_from is None and signal_when_shown[0].encode() in shown:
            if typed:
                os.write(main, typed)
                echo_from = len(shown)
            else:
                echo_from = 0
        if signal_when_shown and echo_from is not None and (not typed
                                                            or b"^" in shown[echo_from:]):
            process.send_signal(signal_when_shown[1])
            signal_when_shown = None
        ready, _, _ = select.select([main], [], [], TIMEOUT)
        if not ready:
            break
        try:
            chunk = os.read(main, 4096)
        except OSError:  # the terminal's other end is gone
            break
        if not chunk:
            break
        shown += chunk
    stdout, stderr = process.communicate(timeout=TIMEOUT)
    os.close(main)
    other = stderr if terminal == "stdout" else stdout
    return process.returncode, shown.decode("utf-8", errors="replace"), other


def screen_rows(shown, columns):
    """The rows a terminal of `columns` columns shows after the text, as a VT100 does: a
    character after the last column goes to the next row, "\r" back to the row's start, "\n" to
    the next row, and CSI K erases to the end of the row."""
    rows, row, column, wrap_pending = [[" "] * columns], 0, 0, False
    for match in re.finditer(r"\x1b\[([0-9;]*)([A-Za-z])|(.)", shown, re.S):
        escape, character = match.group(2), match.group(3)
        if escape == "K":
            rows[row][column:] = [" "] * (columns - column)
        elif character == "\r":
            column, wrap_pending = 0, False
        elif character == "\n":
            row, wrap_pending = row + 1, False
        elif character is not None and character >= " ":
            if wrap_pending:
                row, column, wrap_pending = row + 1, 0, False
            while len(rows) <= row:
                rows.append([" "] * columns)
            rows[row][column] = character
            if column == columns - 1:
                wrap_pending = True
            else:
                column += 1
        while len(rows) <= row:
            rows.append([" "] * columns)
    return ["".join(cells).rstrip() for cells in rows]


def console_lines(shown):
    """The lines a Windows console under Wine showed on the terminal, without its cursor
    commands."""
    shown = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", shown)
    return [line.rstrip("\r") for line in shown.split("\n")]


class Report(unittest.TestCase):
    def test_text_has_the_windows_lines_then_the_facts(self):
        result = run("report", env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(errors_of(result.stderr), "")
        lines = lines_of(result.stdout)
        self.assertEqual(lines[:5], PRECISION_LINES)
        cpu = cpuid_fields()
        self.assertRegex(lines[5], rf"^CPU:  \d+{re.escape(POINT)}\d\d MHz  " + cpu["vendor"] + "$")
        self.assertEqual(lines[6], "Typ: {type}  Family: {family}  Model: {model}  "
                                   "Stepping: {stepping}".format(**cpu))
        self.assertEqual(lines[7], SEPARATOR)
        self.assertEqual(lines[8], expected_os_line())
        grouped = rf"\d{{1,3}}(?:{C_THOUSANDS}\d\d\d)*"
        self.assertRegex(lines[9], rf"^Paměť celkem/volná = {grouped} / {grouped} MB$")
        self.assertRegex(lines[10], rf"^Virtul\. celkem/volná = {grouped} / {grouped} MB$")
        self.assertEqual(lines[11], "")
        prefixes = ["Procesor: ", "Logické procesory: ", "Invariantní čítač TSC: ",
                    "Hypervizor: ", "Frekvence čítače TSC: ", "Operační systém: ",
                    "Fyzická paměť celkem/volná: "]
        self.assertEqual(len(lines), 12 + len(prefixes) + 1, lines)
        for line, prefix in zip(lines[12:], prefixes):
            self.assertTrue(line.startswith(prefix), (line, prefix))
        self.assertEqual(lines[-1], "")
        for line in lines:
            self.assertLess(display_width(line), TEXT_COLUMNS, line)  # off the last column

    def test_json_is_valid_and_agrees_with_the_processor_and_the_text(self):
        result = run("report", "--json", env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout.decode("utf-8"))
        jsonschema.validate(report, SCHEMA)
        self.assertEqual(report["program"], "varnok-cli")
        self.assertEqual(report["version"], VERSION)
        cpu = cpuid_fields()
        for field, value in cpu.items():
            self.assertEqual(report["cpu"][field], value, field)
        self.assertEqual(report["lines"][:5], PRECISION_LINES)
        self.assertEqual(report["lines"][6], "Typ: {type}  Family: {family}  Model: {model}  "
                                             "Stepping: {stepping}".format(**cpu))
        self.assertEqual(report["lines"][8], expected_os_line())
        self.assertGreater(report["memory_mb"]["total"], 0)
        if report["cpu"]["tsc_mhz"] is not None:
            self.assertGreater(report["cpu"]["tsc_mhz"], 100)

    def test_czech_settings_give_the_decimal_comma(self):
        env = {"LC_ALL": "cs_CZ.UTF-8", "LANG": "cs_CZ.UTF-8"}
        if UNDER_WINE:
            self.skipTest("Wine takes its locale when the wineserver starts; the window's "
                          "end-to-end tests cover Czech settings under Wine")
        result = run("report", env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = lines_of(result.stdout)
        self.assertEqual(lines[1], "X=X-1/3      -1,29535054557706E-16")
        self.assertRegex(lines[5], r"^CPU:  \d+,\d\d MHz  ")

    @unittest.skipIf(UNDER_WINE, "a Linux locale")
    def test_a_locale_of_another_character_set_gets_its_bytes_json_stays_utf8(self):
        if not locale_installed("cs_CZ"):
            self.skipTest("the locale cs_CZ (ISO-8859-2) is not installed")
        env = {"LC_ALL": "cs_CZ", "LANG": "cs_CZ"}
        text = run("bench", "--runs", "1", "--warmup", "0", env=env)
        self.assertEqual(text.returncode, 0, text.stderr)
        self.assertIn(b"Kontrola sou\xe8t\xf9", text.stdout)
        lines = text.stdout.decode("iso-8859-2").split("\n")
        self.assertIn("Kontrola součtů: v pořádku, běhů celkem: 1", lines)
        # ISO-8859-2 has no π, ►, … or blocks: readable ASCII, the columns still in line.
        self.assertEqual(lines[3], f"Součty: e 0x{E_BITS}, pi 0x{PI_BITS}")
        rows = [line for line in lines if re.match(r"^ {2,3}\d+ [> ] ", line)]
        self.assertEqual(len(rows), 11, lines)
        self.assertEqual(sum(row[5] == ">" for row in rows), 1)
        self.assertEqual(len({row.index(" ms ") for row in rows}), 1, rows)
        self.assertTrue(all(re.search(r"×  #+$", row) for row in rows), rows)
        with tempfile.TemporaryDirectory() as folder:
            saved = run("bench", "--runs", "1", "--warmup", "0", "--json").stdout
            pathlib.Path(folder, "a.json").write_bytes(saved)
            long_name = json.loads(saved)
            long_name["machine"]["processor"] = "Procesor " + "W" * 100
            pathlib.Path(folder, "b.json").write_text(json.dumps(long_name), encoding="utf-8")
            compared = run("compare", "a.json", "b.json", cwd=folder, env=env)
        self.assertEqual(compared.returncode, 0, compared.stderr)
        rows = [line for line in compared.stdout.decode("iso-8859-2").split("\n")
                if " ms " in line]
        self.assertEqual(len(rows), 12, rows)
        self.assertTrue(any("WWW... " in row for row in rows), rows)
        self.assertEqual(len({row.index(" ms ") for row in rows}), 1, rows)
        bad = run("frobnicate", env=env)
        self.assertIn("neznámý příkaz", bad.stderr.decode("iso-8859-2"))
        json_result = run("bench", "--runs", "1", "--warmup", "0", "--json", env=env)
        self.assertEqual(json_result.returncode, 0, json_result.stderr)
        bench = json.loads(json_result.stdout.decode("utf-8"))  # strict: no byte of ISO-8859-2
        jsonschema.validate(bench, SCHEMA)
        # For programs: the same words in every locale.
        self.assertRegex(bench["priority"], r"^(nice -?\d+ \(before -?\d+\)|"
                                            r"nice -?\d+ \(the system allowed no lower\)|"
                                            r"unchanged \(cannot be found out\)|"
                                            r"[a-z -]+ \(before [a-z -]+\)|"
                                            r"unchanged, [a-z -]+)$")


class Bench(unittest.TestCase):
    def check_bench(self, bench, runs, warmup):
        self.assertEqual(bench["run_count"], len(bench["runs_ms"]))
        self.assertTrue(bench["checks_passed"])
        self.assertEqual(bench["warmup"], warmup)
        self.assertEqual(len(bench["runs_ms"]), runs)
        self.assertEqual(bench["e_sum_bits"], E_BITS)
        self.assertEqual(bench["pi_sum_bits"], PI_BITS)
        self.assertEqual(bench["min_ms"], min(bench["runs_ms"]))
        self.assertEqual(bench["max_ms"], max(bench["runs_ms"]))
        times = [entry["ms"] for entry in bench["ranking"]]
        self.assertEqual(times, sorted(times))
        mine = [entry for entry in bench["ranking"] if entry["this_machine"]]
        self.assertEqual(len(mine), 1)
        self.assertEqual(mine[0]["ms"], bench["median_ms"])
        for entry in bench["ranking"]:
            self.assertAlmostEqual(entry["speedup"], entry["ms"] / bench["median_ms"])

    def test_json_of_three_runs_is_valid_with_its_checks_passed(self):
        result = run("bench", "--runs", "3", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(errors_of(result.stderr), "")  # no progress line without a terminal
        bench = json.loads(result.stdout.decode("utf-8"))
        jsonschema.validate(bench, SCHEMA)
        self.check_bench(bench, runs=3, warmup=1)

    def test_text_has_the_windows_lines_statistics_and_ranking(self):
        result = run("bench", "--runs", "2", "--warmup", "0", env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = lines_of(result.stdout)
        self.assertEqual(lines[:2], [f"e  = 2{POINT}71828182845905", f"Pí = 3{POINT}14159265358979"])
        self.assertEqual(lines[2], "Kontrola součtů: v pořádku, běhů celkem: 2")
        self.assertEqual(lines[3], f"Součty: e 0x{E_BITS}, π 0x{PI_BITS}")
        self.assertIn("Běhy měřené: 2, zahřívací: 0; priorita: ", lines[4])
        figure = rf"\d+{re.escape(POINT)}\d\d"
        self.assertRegex(lines[5], rf"^Čas běhu: medián {figure} ms, průměr {figure} ms$")
        self.assertRegex(lines[6], rf"^Krajní běhy: min {figure} ms, max {figure} ms$")
        self.assertRegex(lines[8], rf"^Variační koeficient: {figure} %; odlehlé běhy: [0-2]$")
        ranking = [line for line in lines if line[4:7] in (" ► ", "   ") and "ms" in line]
        self.assertEqual(len(ranking), 11, lines)
        self.assertEqual(sum(" ► tento počítač: " in line for line in ranking), 1)
        self.assertTrue(ranking[-1].startswith("  11   486 66MHz, 66MHz"), ranking[-1])
        for line in lines:
            self.assertLess(display_width(line), TEXT_COLUMNS, line)  # off the last column

    def test_without_a_command_the_report_then_one_bench_with_the_defaults(self):
        result = run("--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        both = json.loads(result.stdout.decode("utf-8"))
        jsonschema.validate(both, SCHEMA)
        self.assertEqual(both["report"]["lines"][:5], PRECISION_LINES)
        self.check_bench(both["bench"], runs=10, warmup=1)

    @unittest.skipIf(UNDER_WINE, "a Linux terminal")
    def test_progress_on_a_terminal_fits_its_width_and_is_erased_when_done(self):
        for columns in (80, 40):
            with self.subTest(columns=columns):
                code, shown, stdout = run_on_terminal(
                    [CLI, "bench", "--runs", "3", "--warmup", "2", "--json"], terminal="stderr",
                    columns=columns)
                self.assertEqual(code, 0)
                for run_line in ("zahřívání 1/2", "zahřívání 2/2", "běh 1/3", "běh 2/3",
                                 "běh 3/3"):
                    self.assertIn(run_line, shown)
                # Each drawing of the line stays off the terminal's last column: nothing wraps.
                for drawn in shown.split("\r"):
                    self.assertLessEqual(len(drawn), columns - 1, drawn)
                # The bar and the time left only where there is room for them.
                self.assertEqual("█" in shown, columns == 80, shown)
                if columns == 80:
                    self.assertIn("zbývá", shown)
                # Erased: the last thing on the line is blanks, and the cursor back at its start.
                self.assertRegex(shown, r"\r +\r$")
                jsonschema.validate(json.loads(stdout.decode("utf-8")), SCHEMA)

    @unittest.skipIf(UNDER_WINE, "Linux signals")
    def test_an_interruption_erases_the_progress_line_and_ends_the_program_by_its_signal(self):
        for signal_number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=signal_number.name):
                code, shown, _ = run_on_terminal([CLI, "bench", "--runs", "200"],
                                                 terminal="stderr",
                                                 signal_when_shown=("běh ", signal_number))
                self.assertEqual(code, -signal_number)
                self.assertIn("běh 1/200", shown)
                self.assertRegex(shown, r"\r +\r$")

    @unittest.skipIf(UNDER_WINE, "a Linux terminal")
    def test_ctrl_c_leaves_no_progress_nor_its_echo_at_any_width(self):
        # At 62 columns the line once took all but the last column: the echo "^C" wrapped to
        # the next row, and the erasing blanked that row instead of the line.
        for columns in (80, 62, 61, 60, 45, 40, 30):
            with self.subTest(columns=columns):
                code, shown, _ = run_on_terminal(
                    [CLI, "bench", "--runs", "200", "--warmup", "0"], terminal="stderr",
                    columns=columns, signal_when_shown=("běh 3/200", signal.SIGINT),
                    typed=b"\x03")
                self.assertEqual(code, -signal.SIGINT)
                self.assertIn("^C", shown)  # the terminal did echo it
                self.assertEqual([row for row in screen_rows(shown, columns) if row], [],
                                 repr(shown[-300:]))

    @unittest.skipIf(UNDER_WINE, "a Linux terminal")
    def test_the_threads_at_once_have_their_own_progress(self):
        code, shown, _ = run_on_terminal(
            [CLI, "bench", "--runs", "3", "--warmup", "1", "--threads", "2", "--json"],
            terminal="stderr", env={"LC_ALL": "cs_CZ.UTF-8"})
        self.assertEqual(code, 0)
        for drawn in ("vlákna: zahřívání 1/1", "vlákna: běh 1/3", "vlákna: běh 3/3"):
            self.assertIn(drawn, shown)
        # Seconds with the Czech decimal comma.
        self.assertRegex(shown, r"uplynulo \d+,\d s")
        self.assertNotRegex(shown, r"uplynulo \d+\.\d s")
        self.assertEqual([row for row in screen_rows(shown, 80) if row], [])

    @unittest.skipUnless(UNDER_WINE, "a Windows console")
    def test_a_console_gets_czech_through_the_wide_calls(self):
        # Wine gives a program on a terminal a console in the user's code page (not 1250 here):
        # Czech comes out right only through the wide console calls.
        code, shown, _ = run_on_terminal(RUNNER + [CLI, "report"], terminal="stdout")
        self.assertEqual(code, 0)
        lines = console_lines(shown)
        self.assertIn("Přesnost typu Real", lines)
        self.assertTrue(any(line.startswith("Paměť celkem/volná = ") for line in lines), lines)
        self.assertTrue(any(line.startswith("Frekvence čítače TSC: ") for line in lines), lines)

    @unittest.skipUnless(UNDER_WINE, "a Windows console")
    def test_windows_98_gets_its_consoles_code_page_and_a_pipe_still_utf8(self):
        # Wine answers the wide console calls also when it plays Windows 98, so only the text
        # tells which calls wrote it: in the C.UTF-8 locale the console has the American code
        # page 437, with á and í but no ř, ě, ť or č, for which the system puts the nearest
        # letter; the terminal behind it shows any character.
        with tempfile.TemporaryDirectory() as folder:
            program = copy_under_windows_version(folder, "win98")
            code, shown, _ = run_on_terminal(RUNNER + [program, "report"], terminal="stdout",
                                             env={"LC_ALL": "C.UTF-8"})
            piped = run("report", program=program, env={"LC_ALL": "C.UTF-8"})
        self.assertEqual(code, 0)
        lines = console_lines(shown)
        self.assertIn("Presnost typu Real", lines)
        self.assertTrue(any(line.startswith("OS: Windows 98 (Build 2222") for line in lines),
                        lines)  # Wine does play Windows 98 for this program
        self.assertTrue(any(line.startswith("Pamet celkem/volná = ") for line in lines), lines)
        # The build number without the version the 95/98/ME family keeps in its upper half.
        self.assertTrue(any(re.match(r"^Operacní systém: .+, verze 4\.10\.2222$", line)
                            for line in lines), lines)
        self.assertEqual(piped.returncode, 0, piped.stderr)
        self.assertEqual(lines_of(piped.stdout)[:5], PRECISION_LINES)


class BadInput(unittest.TestCase):
    CASES = [
        (["frobnicate"], "frobnicate"),
        (["bench", "--fast"], "--fast"),
        (["bench", "--runs"], "--runs"),
        (["bench", "--runs", "many"], "many"),
        (["bench", "--runs", "0"], "--runs"),
        (["bench", "--runs", "10001"], "10001"),
        (["bench", "--warmup", "-1"], "--warmup"),
        (["bench", "--warmup", "1001"], "1001"),
        (["bench", "--runs", "2", "--runs", "3"], "--runs je zadána víckrát"),
        (["--runs", "2"], "patří k příkazu bench"),
        (["bench", ""], "prázdný argument"),
        (["bench", "--runs", "2 ", "--min-time", "x"], "„x“"),
        (["bench", "--fast", "--faster"], "„--fast“, a 1 další"),
        (["bench", "--runs", "\u0159\u00edzek"], "„řízek“"),
        (["compare"], "compare potřebuje aspoň jeden soubor"),
        (["compare", "a.json", "--html"], "--html"),
        # An empty file name, to any option that takes one.
        (["bench", "--export-json", ""], "--export-json: prázdný název souboru"),
        (["bench", "--export-csv", ""], "--export-csv: prázdný název souboru"),
        (["bench", "--export-markdown", ""], "--export-markdown: prázdný název souboru"),
        (["bench", "--export-json=", "--runs", "1"], "--export-json má prázdnou hodnotu"),
        (["compare", "a.json", "--html", ""], "--html: prázdný název souboru"),
        (["bench", "--no-priority=banana"], "„--no-priority=banana“"),
        (["bench", "report"], "jen jeden příkaz"),
        (["bench", "--", "--runs", "3"], "po „--“ mohou být jen soubory příkazu compare"),
        # "--" ends the options, not the check of an empty name.
        (["compare", "--", ""], "prázdný argument (3. v pořadí)"),
        # What the program cannot do is refused, not answered with something else.
        (["--help", "nope"], "neznámý příkaz „nope“"),
        (["--version", "extra"], "za volbou --version nesmí nic být: „extra“"),
        (["compare", "-", "-"], "standardní vstup („-“) lze číst jen jednou"),
    ]

    def test_one_line_on_stderr_naming_the_argument_exit_code_two_nothing_on_stdout(self):
        for args, named in self.CASES:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                err = errors_of(result.stderr)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(named, err)
                self.assertIn("--help", err)

    def test_help_and_version(self):
        version = run("--version")
        self.assertEqual((version.returncode, text_of(version.stdout), errors_of(version.stderr)),
                         (0, f"varnok-cli {VERSION}\n", ""))
        help_text = run("--help")
        self.assertEqual(help_text.returncode, 0)
        for word in (b"report", b"bench", b"compare", b"--json", b"--version"):
            self.assertIn(word, help_text.stdout)
        compare_help = run("compare", "--help")
        self.assertEqual(compare_help.returncode, 0)
        self.assertIn(b"--html", compare_help.stdout)

    def test_help_fits_the_terminal_and_names_each_value_once(self):
        for columns in (80, 40):
            for args in (["--help"], ["--help", "bench"], ["compare", "--help"]):
                with self.subTest(columns=columns, args=args):
                    result = run(*args, env={"COLUMNS": str(columns)})
                    self.assertEqual(result.returncode, 0, result.stderr)
                    text = text_of(result.stdout)
                    for line in text.split("\n"):
                        self.assertLess(display_width(line), columns, line)
                    self.assertNotIn("SEKUNDY:SEKUNDY", text)
                    self.assertNotIn("N|all:N|all", text)
                    if args[-1] == "bench":
                        self.assertIn("--warmup", text)

    def test_a_terminal_wider_than_any_gives_the_help_of_the_widest(self):
        widest = run("bench", "--help", env={"COLUMNS": "10000"})
        self.assertEqual(widest.returncode, 0, widest.stderr)
        for columns in ("6148914691236517206", "18446744073709551615"):
            with self.subTest(columns=columns):
                result = run("bench", "--help", env={"COLUMNS": columns})
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(text_of(result.stdout), text_of(widest.stdout))


# Runs the command given after it with the limits given before it (bytes of stack, of address
# space; 0 for none), and prints what it did as JSON: its exit code, stdout and stderr (as
# Latin-1, byte for byte) and its peak resident memory in KiB. This process's only child is the
# command, so the peak is the command's own.
LIMITED_RUN = """
import json, resource, subprocess, sys
stack, address_space = int(sys.argv[1]), int(sys.argv[2])
def limits():
    if stack:
        resource.setrlimit(resource.RLIMIT_STACK, (stack, stack))
    if address_space:
        resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))
done = subprocess.run(sys.argv[3:], capture_output=True, stdin=subprocess.DEVNULL,
                      preexec_fn=limits, timeout=600)
print(json.dumps({"code": done.returncode, "stdout": done.stdout.decode("latin-1"),
                  "stderr": done.stderr.decode("latin-1"),
                  "peak_kib": resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss}))
"""


class HostileInput(unittest.TestCase):
    """Input made to cost: the answer is still one short line, in little memory."""

    def test_a_long_name_of_wide_stand_ins_is_named_short_in_little_memory(self):
        # 26,000 times "π   " (130 KB, within Linux's limit for one argument; under Wine
        # within Windows' 32,767 characters of a command line): in ISO-8859-2 each π stands in
        # as "pi" with a column from the blanks after it.
        name = "π   " * (6000 if UNDER_WINE else 26000)
        env = {}
        if not UNDER_WINE:
            if not locale_installed("cs_CZ"):
                self.skipTest("the locale cs_CZ (ISO-8859-2) is not installed")
            env = {"LC_ALL": "cs_CZ", "LANG": "cs_CZ"}
        # Natively a stack of 4 MiB and, without the sanitizers, whose shadow memory needs far
        # more address space, 256 MiB of it (the program takes some 10). Wine sets up the
        # stacks and address space of its own.
        sanitized = b"libasan" in pathlib.Path(CLI).read_bytes()
        stack = 0 if UNDER_WINE else 4 << 20
        address_space = 0 if UNDER_WINE or sanitized else 256 << 20
        done = subprocess.run(
            [sys.executable, "-c", LIMITED_RUN, str(stack), str(address_space),
             *RUNNER, CLI, "compare", name],
            capture_output=True, timeout=TIMEOUT, env=environment_with(env), check=True)
        result = json.loads(done.stdout)
        self.assertEqual(result["code"], 1, result["stderr"][:300])
        self.assertEqual(result["stdout"], "")
        err = result["stderr"].encode("latin-1")
        err = errors_of(err) if UNDER_WINE else err.decode("iso-8859-2")
        self.assertEqual(err.count("\n"), 1, err[:300])
        self.assertLess(len(err), 300, err[:300])
        # Its first and last 20 characters with "…" between, in ISO-8859-2 as "." where a wider
        # stand-in finds no padding to spare.
        shown = "pi  " * 5 + "." + "pi  " * 5 if not UNDER_WINE else "π   " * 5 + "…" + "π   " * 5
        self.assertIn(shown, err)
        if not UNDER_WINE:
            self.assertLess(result["peak_kib"], (400 if sanitized else 64) << 10, result)


def display_width(text):
    """Columns on a terminal: two for a wide character, none for a combining mark."""
    return sum(0 if unicodedata.combining(c) else
               2 if unicodedata.east_asian_width(c) in ("W", "F") else 1 for c in text)


REFERENCE_MS = {"PIII 866MHz": 290, "Athlon 1GHz": 445, "Duron 1GHz": 455,
                "Celeron 450MHz": 570, "Celeron 366MHz": 685, "P II 350MHz": 715,
                "AMD 266MHz": 2260, "P 133MHz": 2170, "486 100MHz": 7470, "486 66MHz": 12333}


class ComparePage(html.parser.HTMLParser):
    """What a check needs of the page: its tags, every src and href, the table's rows and each
    chart's groups (a bar, a strip of runs, an axis) with their texts, rects and lines."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.links, self.rows, self.groups = [], [], [], []
        self.html_lang = self.charset = None
        self.title = ""
        self.svgs = 0
        self._cell = self._text = None
        self._in = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        self.tags.append(tag)
        self._in.append(tag)
        self.links += [value for name, value in attrs if name in ("src", "href", "xlink:href")]
        if tag == "html":
            self.html_lang = attributes.get("lang")
        elif tag == "meta" and "charset" in attributes:
            self.charset = attributes["charset"]
        elif tag == "tr" and "tbody" in self._in:
            self.rows.append([])
        elif tag == "td":
            self._cell = ""
        elif tag == "svg":
            self.svgs += 1
        elif tag == "g":
            self.groups.append({"class": attributes.get("class"), "svg": self.svgs - 1,
                                "texts": [], "rect": None, "lines": [], "title": ""})
        elif tag == "rect":
            self.groups[-1]["rect"] = attributes
        elif tag == "line":
            self.groups[-1]["lines"].append(attributes)
        elif tag == "text":
            self._text = ""
        elif tag == "tspan" and self._text:
            self._text += " "  # a name's lines: broken at a blank

    def handle_endtag(self, tag):
        while self._in and self._in.pop() != tag:
            pass
        if tag == "td":
            self.rows[-1].append(self._cell)
            self._cell = None
        elif tag == "text":
            self.groups[-1]["texts"].append(self._text)
            self._text = None

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        self.handle_endtag(tag)

    def handle_data(self, data):
        if self._cell is not None:
            self._cell += data
        if self._text is not None:
            self._text += data
        if self._in[-1:] == ["title"]:
            if "g" in self._in:
                self.groups[-1]["title"] += data
            else:
                self.title += data

    def of_class(self, *classes, svg=None):
        return [g for g in self.groups if g["class"] in classes and svg in (None, g["svg"])]

    @property
    def bars(self):
        return self.of_class("measured", "reference")

    @property
    def strips(self):
        return self.of_class("strip")

    def axis(self, svg):
        """The axis of a chart: (x, value) of each labelled tick, and the axis line's ends."""
        (axis,) = self.of_class("axis", svg=svg)
        ticks = [line for line in axis["lines"] if line["class"] == "tick"]
        values = [float(text.replace(",", ".")) for text in axis["texts"][:len(ticks)]]
        (line,) = [line for line in axis["lines"] if line["class"] == "axis"]
        return ([(float(tick["x1"]), value) for tick, value in zip(ticks, values)],
                (float(line["x1"]), float(line["x2"])))


def linear_position(ticks, value):
    """Where a value lies on a linear axis, from its first and last labelled ticks."""
    (x0, v0), (x1, v1) = ticks[0], ticks[-1]
    return x0 + (value - v0) * (x1 - x0) / (v1 - v0)


def page_of(text):
    page = ComparePage()
    page.feed(text)
    page.close()
    return page


class Compare(unittest.TestCase):
    """Saved results of bench --json ranked together: two real files of this machine."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="varnok-compare-")
        cls.benches = []
        for name in ("first.json", "second.json"):
            result = run("bench", "--runs", "2", "--warmup", "0", "--json")
            if result.returncode != 0:
                raise AssertionError(result.stderr.decode("utf-8", errors="replace"))
            with open(os.path.join(cls.folder, name), "wb") as saved:
                saved.write(result.stdout)
            cls.benches.append(json.loads(result.stdout.decode("utf-8")))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def compare(self, *args, env=None):
        # Names relative to the folder: the same for a Linux program and one under Wine.
        return run("compare", *args, cwd=self.folder, env=env)

    def path(self, name):
        return os.path.join(self.folder, name)

    def measured_name(self):
        """The processor either file names: its machine's, or (before bench --json had
        `machine`) its ranking's own entry's."""
        names = set()
        for bench in self.benches:
            if "machine" in bench:
                names.add(bench["machine"]["processor"])
            else:
                names.update(e["processor"] for e in bench["ranking"] if e["this_machine"])
        self.assertEqual(len(names), 1, names)
        return names.pop()

    def pooled_median(self):
        return statistics.median(run_ms for bench in self.benches for run_ms in bench["runs_ms"])

    def expected_ranking(self):
        """(name, ms, measured) fastest first; the measured machine after the reference
        machines it ties with."""
        entries = [(name, ms, False) for name, ms in REFERENCE_MS.items()]
        entries.append((self.measured_name(), self.pooled_median(), True))
        return sorted(entries, key=lambda entry: entry[1])

    def test_text_ranks_both_files_as_one_machine_off_the_80th_column(self):
        result = self.compare("first.json", "second.json", env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(errors_of(result.stderr), "")
        lines = lines_of(result.stdout)
        self.assertEqual(lines[-1], "")
        lines = lines[:-1]
        for line in lines:
            self.assertLess(display_width(line), TEXT_COLUMNS, line)  # off the last column
        self.assertEqual(lines[0], "Porovnání: 2 soubory, 1 změřený počítač, 4 běhy")
        rows = ranking_rows_of(result.stdout)
        expected = self.expected_ranking()
        self.assertEqual(len(rows), len(expected), lines)
        pooled = self.pooled_median()
        for place, (row, (name, ms, measured)) in enumerate(zip(rows, expected), start=1):
            self.assertTrue(row.startswith(f"{place:4d} {'►' if measured else ' '} "), row)
            self.assertIn(f" {ms:.2f} ms".replace(".", POINT), row)
            # The factor against the baseline, the one measured machine.
            self.assertIn(f" {ms / pooled:.2f}× ".replace(".", POINT), row)
            if measured:
                self.assertIn(name[:20], row)
            else:
                self.assertIn(f"   {name}, ", row)  # the reference machine with its memory
        verdicts = lines[lines.index("") + 1:]
        place = next(p for p, (_, _, measured) in enumerate(expected, start=1) if measured)
        self.assertEqual(verdicts[0], "Změřené počítače proti základu, místu "
                                      f"{place} (nejrychlejšímu změřenému):")
        self.assertTrue(verdicts[1].startswith(f"{place:4d} ► {self.measured_name()[:20]}"),
                        verdicts)
        self.assertIn("       základ", verdicts)
        # The spread's line may wrap where the times are long.
        self.assertTrue(" ".join(line.strip() for line in verdicts).endswith("; 4 běhy, 2 soubory"),
                        verdicts)

    @unittest.skipIf(UNDER_WINE, "Wine takes its locale when the wineserver starts")
    def test_czech_settings_give_the_decimal_comma(self):
        result = self.compare("first.json", env={"LC_ALL": "cs_CZ.UTF-8"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(" 12333,00 ms ", text_of(result.stdout))

    def test_page_is_self_contained_with_one_bar_per_row_in_order(self):
        page_file = self.path("page.html")
        if os.path.exists(page_file):
            os.remove(page_file)
        result = self.compare("first.json", "second.json", "--html", "page.html",
                              env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(lines_of(result.stdout)[0].startswith("Porovnání: "))  # text as well
        with open(page_file, "rb") as page_bytes:
            text = page_bytes.read().decode("utf-8")  # strictly UTF-8
        page = page_of(text)
        self.assertTrue(text.startswith("<!DOCTYPE html>"))
        self.assertEqual(page.html_lang, "cs")
        self.assertEqual(page.charset, "utf-8")
        self.assertTrue(page.title.strip())
        # Nothing that runs or comes from elsewhere.
        for tag in ("script", "link", "img", "iframe", "object", "embed", "base"):
            self.assertNotIn(tag, page.tags)
        self.assertFalse([link for link in page.links if re.match(r"(?i)\s*https?:", link)])
        self.assertNotIn("url(", text)
        self.assertNotIn("@import", text)
        # No letters stretched or squeezed to fit.
        for stretching in ("textlength", "lengthadjust", "letter-spacing"):
            self.assertFalse(stretching in text.lower(), stretching)
        self.assertEqual(page.svgs, 2)  # the measured runs, then every machine's median

        expected = self.expected_ranking()
        self.assertEqual(len(page.rows), len(expected))
        self.assertEqual(page.tags.count("rect"), len(page.rows))
        self.assertEqual(len(page.bars), len(page.rows))
        self.assertEqual({bar["svg"] for bar in page.bars}, {1})
        # The bars' axis is logarithmic: a tick at each power of ten from one at least twice
        # below the fastest machine, each where its logarithm puts it, the last tick at the
        # axis' end, at or beyond the slowest machine.
        ticks, (start, end) = page.axis(1)
        values = [value for _, value in ticks]
        self.assertLessEqual(values[0], min(ms for _, ms, _ in expected) / 2)
        self.assertEqual(math.log10(values[0]), round(math.log10(values[0])))
        self.assertGreaterEqual(values[-1], max(ms for _, ms, _ in expected))
        for below, above in zip(values, values[1:-1]):
            self.assertAlmostEqual(above / below, 10)
        self.assertEqual((ticks[0][0], ticks[-1][0]), (start, end))

        def log_width(ms):
            return math.log10(ms / values[0]) / math.log10(values[-1] / values[0]) * (end - start)

        for x, value in ticks:
            self.assertAlmostEqual(x - start, log_width(value), delta=0.002)
        for place, (row, bar, (name, ms, measured)) in enumerate(
                zip(page.rows, page.bars, expected), start=1):
            # The page's own decimal comma, whatever the locale (C here) that made it.
            time = f"{ms:.2f} ms".replace(".", ",")
            self.assertEqual(row[0], str(place))
            self.assertEqual(row[1], ("► " if measured else "") + name)
            self.assertEqual(row[3], time)
            # The bar of the same row: labelled with the name and the time, its length the
            # logarithm of the time on the axis, the measured machine's no sliver.
            self.assertEqual(bar["class"], "measured" if measured else "reference")
            self.assertEqual(bar["title"], f"{name}: {time}")
            self.assertIn(name[:20], bar["texts"][0])
            self.assertEqual(bar["texts"][-1], time)
            self.assertEqual(float(bar["rect"]["x"]), start)
            self.assertAlmostEqual(float(bar["rect"]["width"]), log_width(ms), delta=0.002)
            self.assertGreater(float(bar["rect"]["width"]), (end - start) / 10)
        self.assertEqual(page.rows[[m for _, _, m in expected].index(True)][4],
                         "4 (2 soubory)")

        # The runs: one strip for the one measured machine, a mark at each of its 4 runs, file
        # by file, and a longer one at their median, on an axis of round ticks that holds them.
        (strip,) = page.strips
        self.assertEqual(strip["svg"], 0)
        name, median, _ = next(entry for entry in expected if entry[2])
        self.assertEqual(strip["texts"], [f"► {name}"[:len(strip["texts"][0])],
                                          f"{median:.2f} ms".replace(".", ",")])
        runs = [run_ms for bench in self.benches for run_ms in bench["runs_ms"]]
        marks = [line for line in strip["lines"] if line["class"] == "run"]
        (median_mark,) = [line for line in strip["lines"] if line["class"] == "median"]
        ticks, (start, end) = page.axis(0)
        self.assertGreaterEqual(len(ticks), 2)
        self.assertEqual(len(marks), len(runs))
        for mark, run_ms in zip(marks, runs):
            self.assertAlmostEqual(float(mark["x1"]), linear_position(ticks, run_ms), delta=0.01)
            self.assertTrue(start < float(mark["x1"]) < end, (mark, start, end))
        self.assertAlmostEqual(float(median_mark["x1"]), linear_position(ticks, median),
                               delta=0.01)
        self.assertGreater(float(median_mark["y2"]) - float(median_mark["y1"]),
                           float(marks[0]["y2"]) - float(marks[0]["y1"]))

    def test_the_runs_of_entries_half_a_percent_apart_are_visibly_apart(self):
        # Two labelled variants of this machine, quiet runs (0.1 % apart) 0.5 % apart, and a
        # third whose runs straddle both: its marks lie among theirs.
        variants = {"A": [24.00, 24.02, 24.04, 23.98, 24.01],
                    "B": [24.12, 24.14, 24.10, 24.13, 24.11],
                    "C": [23.95, 24.20, 24.06, 24.00, 24.15]}
        names = []
        for label, runs in variants.items():
            bench = dict(self.benches[0], runs_ms=runs, label=label, run_count=len(runs))
            bench["median_ms"] = statistics.median(runs)
            bench.pop("outliers", None)
            names.append(f"variant-{label}.json")
            pathlib.Path(self.path(names[-1])).write_text(json.dumps(bench), encoding="utf-8")
        result = self.compare(*names, "--html", "variants.html")
        self.assertEqual(result.returncode, 0, errors_of(result.stderr))
        page = page_of(pathlib.Path(self.path("variants.html")).read_text(encoding="utf-8"))
        strips = {re.search(r"[„“](\w)[“”]", strip["title"]).group(1): strip
                  for strip in page.strips}
        self.assertEqual(sorted(strips), sorted(variants))
        ticks, _ = page.axis(0)
        span = {}
        for label, strip in strips.items():
            marks = [float(line["x1"]) for line in strip["lines"] if line["class"] == "run"]
            self.assertEqual(len(marks), len(variants[label]))
            for x, run_ms in zip(marks, variants[label]):
                self.assertAlmostEqual(x, linear_position(ticks, run_ms), delta=0.01)
            span[label] = (min(marks), max(marks))
        # A's and B's marks apart by a gap a reader sees (the axis spans about 0.3 ms over its
        # 480 pixels, so 0.06 ms is over 50), C's among both.
        self.assertGreater(span["B"][0] - span["A"][1], 50, span)
        self.assertLess(span["C"][0], span["A"][1])
        self.assertGreater(span["C"][1], span["B"][0])

    @unittest.skipIf(UNDER_WINE, "Wine takes its locale when the wineserver starts")
    def test_the_page_is_the_same_whichever_locale_made_it(self):
        pages = []
        for locale in ("C", "cs_CZ.UTF-8", "en_US.UTF-8"):
            result = self.compare("first.json", "--html", f"page-{locale}.html",
                                  env={"LC_ALL": locale})
            self.assertEqual(result.returncode, 0, result.stderr)
            pages.append(pathlib.Path(self.path(f"page-{locale}.html")).read_bytes())
        self.assertEqual(pages[0], pages[1])
        self.assertEqual(pages[0], pages[2])
        self.assertIn(" 12333,00 ms<", pages[0].decode("utf-8"))

    def test_a_kernel_update_leaves_one_machine_and_shows_in_the_detail(self):
        updated = json.loads(json.dumps(self.benches[1]))
        machine = updated["machine"]
        system, kernel = machine["os"].rsplit(" ", 1)
        machine["os"] = system + " 9.9.9-updated"
        if "kernel" in machine:
            machine["kernel"] = "9.9.9-updated"
        pathlib.Path(self.path("updated.json")).write_text(json.dumps(updated), encoding="utf-8")
        result = run("--json", "compare", "first.json", "updated.json", cwd=self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        ranking = json.loads(text_of(result.stdout))
        self.assertEqual((ranking["files"], ranking["machines"], ranking["runs"]), (2, 1, 4))
        jsonschema.validate(ranking, SCHEMA)
        measured = [entry for entry in ranking["ranking"] if entry["measured"]]
        self.assertEqual(measured[0]["system"], system)
        self.assertEqual(measured[0]["kernels"], [kernel, "9.9.9-updated"])

    def test_labels_keep_settings_of_one_machine_apart_given_to_bench_or_to_compare(self):
        result = run("bench", "--runs", "2", "--warmup", "0", "--json", "--label", "turbo off")
        self.assertEqual(result.returncode, 0, result.stderr)
        labelled = json.loads(text_of(result.stdout))
        jsonschema.validate(labelled, SCHEMA)
        self.assertEqual(labelled["label"], "turbo off")
        self.assertGreater(labelled["clock_resolution_ms"], 0)
        self.assertIsNone(self.benches[0]["label"])
        pathlib.Path(self.path("labelled.json")).write_bytes(result.stdout)
        files = ("first.json", "labelled.json", "--label", "turbo on", "second.json")
        result = run("--json", "compare", *files, cwd=self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        ranking = json.loads(text_of(result.stdout))
        jsonschema.validate(ranking, SCHEMA)
        self.assertEqual((ranking["files"], ranking["machines"], ranking["runs"]), (3, 3, 6))
        measured = {entry["label"]: entry for entry in ranking["ranking"] if entry["measured"]}
        self.assertEqual(set(measured), {None, "turbo off", "turbo on"})
        self.assertEqual(measured["turbo on"]["median_ms"],
                         statistics.median(self.benches[1]["runs_ms"]))
        result = self.compare(*files, env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = [line for line in ranking_rows_of(result.stdout) if re.match(r" *[0-9]+ ► ", line)]
        self.assertEqual(len(rows), 3, rows)
        self.assertEqual(sorted(row.count("„turbo o") for row in rows), [0, 1, 1], rows)
        for label in ("„turbo off“", "„turbo on“"):
            self.assertEqual(sum(label in row for row in rows), 1, rows)

    def test_the_baseline_is_named_by_a_file_or_a_label_and_the_files_are_shown(self):
        files = ("--label", "A", "first.json", "--label", "B", "second.json")
        for baseline, place_of in (("B", "B"), ("second.json", "B"), ("./first.json", "A")):
            result = run("--json", "compare", "--baseline", baseline, *files, cwd=self.folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            ranking = json.loads(text_of(result.stdout))
            jsonschema.validate(ranking, SCHEMA)
            base = ranking["ranking"][ranking["baseline"] - 1]
            self.assertEqual((base["label"], base["verdict"], base["ratio"]),
                             (place_of, "baseline", 1.0), baseline)
            other = next(e for e in ranking["ranking"] if e["measured"] and e is not base)
            # Two runs against two: too few to tell, but the ratio is there.
            self.assertEqual(other["verdict"], "too_few_runs")
            self.assertAlmostEqual(other["ratio"], other["median_ms"] / base["median_ms"])
        result = self.compare("--baseline", "C", *files, env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(errors_of(result.stderr),
                         "varnok-cli: --baseline „C“ není ani jeden z porovnávaných souborů, ani "
                         "označení porovnávaného počítače (nápověda: varnok-cli --help)\n")
        result = self.compare("--show-files", *files, env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        text = text_of(result.stdout)
        for name, bench in (("first.json", self.benches[0]), ("second.json", self.benches[1])):
            self.assertIn(f"„{name}“: 2 běhy, medián ", text)
            self.assertIn(f", změřeno {bench['measured_at']}", text)
        self.assertNotIn("změřeno", text_of(self.compare(*files, env={"LC_ALL": "C"}).stdout))

    def test_a_copied_result_counts_once_with_a_warning(self):
        shutil.copyfile(self.path("first.json"), self.path("copy.json"))
        result = self.compare("first.json", "copy.json", "second.json", env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(lines_of(result.stdout)[0],
                         "Porovnání: 2 soubory, 1 změřený počítač, 4 běhy")
        self.assertEqual(errors_of(result.stderr).splitlines(), [
            "varnok-cli: varování: soubor „copy.json“ obsahuje týž výsledek jako „first.json“ "
            f"zadaný dřív (naměřený {self.benches[0]['measured_at']}, tytéž běhy); počítá se jen "
            "jednou"])

    def test_a_clock_coarse_against_the_runs_is_warned_of(self):
        coarse = json.loads(json.dumps(self.benches[0]))
        coarse["clock_resolution_ms"] = statistics.median(coarse["runs_ms"]) / 50
        pathlib.Path(self.path("coarse.json")).write_text(json.dumps(coarse), encoding="utf-8")
        result = self.compare("--label", "coarse clock", "coarse.json", "--", "second.json",
                              env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        warnings = errors_of(result.stderr).splitlines()
        self.assertEqual(len(warnings), 1, warnings)
        self.assertTrue(warnings[0].startswith("varnok-cli: varování: hodiny počítače "),
                        warnings)
        self.assertIn(" „coarse clock“ jdou po krocích ", warnings[0])
        # The files after "--" take the last label: the two pooled, against their median.
        self.assertIn(f" mediánu {self.pooled_median():.2f} ms".replace(".", POINT), warnings[0])
        # The measurement's own clock is fine against its runs.
        result = self.compare("first.json", "second.json")
        self.assertEqual(errors_of(result.stderr), "")

    def test_json_of_the_ranking(self):
        result = run("--json", "compare", "first.json", "second.json", cwd=self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        ranking = json.loads(text_of(result.stdout))
        jsonschema.validate(ranking, SCHEMA)
        self.assertEqual((ranking["files"], ranking["machines"], ranking["runs"]), (2, 1, 4))
        expected = self.expected_ranking()
        self.assertEqual([(e["processor"], e["median_ms"], e["measured"])
                          for e in ranking["ranking"]], expected)

    def test_a_file_that_cannot_be_used_is_named_with_code_one_and_nothing_else(self):
        with open(self.path("report.json"), "wb") as saved:
            saved.write(run("report", "--json").stdout)
        with open(self.path("notes.txt"), "w", encoding="utf-8") as saved:
            saved.write("medián 36 ms\n")
        unchecked = dict(self.benches[0], checks_passed=False)
        with open(self.path("unchecked.json"), "w", encoding="utf-8") as saved:
            json.dump(unchecked, saved)
        cases = [
            ("missing.json", "varnok-cli: soubor „missing.json“ nelze číst: " +
                             # Windows' own words, in Czech (Wine has them too).
                             ("Soubor nebyl nalezen. (chyba systému 2)"
                              if UNDER_WINE else "soubor nebo složka neexistuje")),
            ("report.json", "varnok-cli: soubor „report.json“ není výsledek varnok-cli bench "
                            "--json: je to zpráva varnok-cli report, ne měření"),
            ("notes.txt", "varnok-cli: soubor „notes.txt“ není platný JSON: chyba na řádku 1, "
                          "sloupci 1"),
            ("unchecked.json", "varnok-cli: soubor „unchecked.json“ nelze porovnávat: součty "
                               "jeho běhů nebyly ověřeny („checks_passed“: false)"),
        ]
        for bad, message in cases:
            with self.subTest(file=bad):
                page_file = self.path("refused.html")
                if os.path.exists(page_file):
                    os.remove(page_file)
                result = self.compare("first.json", bad, "--html", "refused.html")
                self.assertEqual(result.returncode, 1)
                self.assertEqual(errors_of(result.stderr), message + "\n")
                self.assertEqual(result.stdout, b"")
                self.assertFalse(os.path.exists(page_file))

    def test_a_dash_is_the_standard_input_whether_a_pipe_or_a_file(self):
        by_name = self.compare("--json", "first.json", "second.json")
        self.assertEqual(by_name.returncode, 0, by_name.stderr)
        with open(self.path("first.json"), "rb") as first:
            saved = first.read()
            first.seek(0)
            from_file = subprocess.run(RUNNER + [CLI, "compare", "--json", "-", "second.json"],
                                       stdin=first, capture_output=True, timeout=TIMEOUT,
                                       cwd=self.folder, env=environment_with(None), check=False)
        from_pipe = subprocess.run(RUNNER + [CLI, "compare", "--json", "-", "second.json"],
                                   input=saved, capture_output=True, timeout=TIMEOUT,
                                   cwd=self.folder, env=environment_with(None), check=False)
        # The same ranking, the first file's runs named "-".
        expected = text_of(by_name.stdout).replace('"first.json"', '"-"')
        for name, result in (("file", from_file), ("pipe", from_pipe)):
            with self.subTest(stdin=name):
                self.assertEqual((result.returncode, errors_of(result.stderr)), (0, ""))
                self.assertEqual(json.loads(text_of(result.stdout))["ranking"],
                                 json.loads(expected)["ranking"])

    def test_without_a_file_a_usage_error_with_code_two(self):
        result = self.compare()
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        err = errors_of(result.stderr)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertIn("compare potřebuje aspoň jeden soubor", err)


CHROMIUM = shutil.which("chromium")

# The page in a frame of the width asked for (a window of headless Chromium is at least 500
# pixels wide), measured once it has loaded: how wide the page's document is against its
# window, where each text of a chart lies against its chart, and how many texts each row of a
# chart has.
PAGE_FRAME = """<!DOCTYPE html><html><head><meta charset="utf-8"></head><body style="margin:0">
<iframe src="{page}" style="border:0;width:{width}px;height:900px"></iframe>
<script>
addEventListener("load", () => {{
  const page = frames[0];
  const texts = [...page.document.querySelectorAll("svg text")].map(text => {{
    const box = text.getBoundingClientRect();
    const chart = text.ownerSVGElement.getBoundingClientRect();
    return [box.left - chart.left, chart.right - box.right];
  }});
  const rows = [...page.document.querySelectorAll("g.strip, g.measured, g.reference")].map(
    row => row.querySelectorAll("text").length);
  const measured = {{scroll: page.document.documentElement.scrollWidth,
                     window: page.innerWidth, texts, rows}};
  document.body.insertAdjacentHTML("beforeend",
    "<pre id=measured>" + JSON.stringify(measured) + "</pre>");
}});
</script></body></html>
"""

# Chromium's preferred colour scheme: 0 dark, 1 light.
COLOUR_SCHEMES = {"light": ["--blink-settings=preferredColorScheme=1"],
                  "dark": ["--force-dark-mode", "--blink-settings=preferredColorScheme=0"]}


def in_chromium(folder, url, *args):
    """Headless Chromium on `url` with nothing of its own beside it: no network of its own, a new
    empty profile, the sandbox only where it can work (not as root)."""
    assert CHROMIUM, "Chromium is not installed: scripts/setup.sh installs the package chromium"
    profile = tempfile.mkdtemp(prefix="profile-", dir=folder)
    command = [CHROMIUM, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", f"--user-data-dir={profile}", "--allow-file-access-from-files",
               "--window-size=1300,900", *args, url]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    return subprocess.run(command, capture_output=True, timeout=TIMEOUT, check=False,
                          stdin=subprocess.DEVNULL)


def png_top_row(png):
    """(width, the top row's pixels as (red, green, blue)) of an 8-bit RGB or RGBA PNG. The top
    row needs no row above it: each filter of its bytes takes the left neighbour at most."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    width, _, depth, kind = struct.unpack(">IIBB", png[16:26])
    assert depth == 8 and kind in (2, 6), (depth, kind)
    data, at = b"", 8
    while at < len(png):
        length, name = struct.unpack(">I4s", png[at:at + 8])
        if name == b"IDAT":
            data += png[at + 8:at + 8 + length]
        at += 12 + length
    size = 3 if kind == 2 else 4
    raw = zlib.decompressobj().decompress(data, 1 + width * size)
    row = bytearray(raw[1:1 + width * size])
    if raw[0] in (1, 3, 4):  # sub, average, Paeth: from the left neighbour (halved: average)
        for i in range(size, len(row)):
            row[i] = (row[i] + (row[i - size] // 2 if raw[0] == 3 else row[i - size])) & 0xFF
    return width, [tuple(row[i:i + 3]) for i in range(0, len(row), size)]


def bench_in_new_folder(prefix, runs):
    """A new folder for a test's files, and what bench --json of `runs` runs wrote."""
    folder = tempfile.mkdtemp(prefix=prefix)
    result = run("bench", "--runs", str(runs), "--warmup", "0", "--json")
    if result.returncode != 0:
        shutil.rmtree(folder, ignore_errors=True)
        raise AssertionError(result.stderr.decode("utf-8", errors="replace"))
    return folder, result.stdout


class ComparePageInBrowser(unittest.TestCase):
    """The page as a browser shows it, with a name of 300 characters, at 375, 800 and 1280
    pixels, light and dark, and printed. The long name's runs are three times this machine's,
    and both have enough runs for a verdict and an interval."""

    @classmethod
    def setUpClass(cls):
        cls.folder, saved = bench_in_new_folder("varnok-page-", 10)
        bench = json.loads(text_of(saved))
        pathlib.Path(cls.folder, "a.json").write_text(json.dumps(bench), encoding="utf-8")
        bench["machine"]["processor"] = "Procesor " + "W" * 291
        bench["runs_ms"] = [run_ms * 3 for run_ms in bench["runs_ms"]]
        bench["median_ms"] *= 3
        pathlib.Path(cls.folder, "long.json").write_text(json.dumps(bench), encoding="utf-8")
        made = run("compare", "a.json", "long.json", "--html", "page.html", cwd=cls.folder)
        if made.returncode != 0:
            raise AssertionError(made.stderr.decode("utf-8", errors="replace"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_nothing_overflows_the_window_and_the_charts_keep_their_labels(self):
        for width in (375, 800, 1280):
            with self.subTest(width=width):
                frame = pathlib.Path(self.folder, f"frame-{width}.html")
                frame.write_text(PAGE_FRAME.format(page="page.html", width=width),
                                 encoding="utf-8")
                shown = in_chromium(self.folder, frame.as_uri(), "--dump-dom")
                self.assertEqual(shown.returncode, 0, shown.stderr[-2000:])
                found = re.search(r'<pre id="measured">(.*?)</pre>',
                                  shown.stdout.decode("utf-8"))
                self.assertIsNotNone(found, shown.stdout[-2000:])
                measured = json.loads(html.unescape(found.group(1)))
                self.assertEqual(measured["window"], width)
                self.assertLessEqual(measured["scroll"], measured["window"], measured)
                # A name and a time a row: the 2 measured machines' strips, then 12 bars.
                self.assertEqual(measured["rows"], [2] * (2 + 12))
                for left, right in measured["texts"]:
                    self.assertGreaterEqual(left, 0, measured["texts"])
                    self.assertGreaterEqual(right, 0, measured["texts"])

    def test_the_long_name_is_shortened_in_lines_never_squeezed(self):
        text = pathlib.Path(self.folder, "page.html").read_text(encoding="utf-8")
        for stretching in ("textlength", "lengthadjust", "letter-spacing"):
            self.assertFalse(stretching in text.lower(), stretching)
        page = page_of(text)
        long_rows = [group for group in page.strips + page.bars
                     if "Procesor WWW" in group["title"]]
        self.assertEqual(len(long_rows), 2)  # its strip and its bar
        for row in long_rows:
            first, second = row["texts"][0].split(" ", 2)[1:]  # "►", "Procesor", "WWW…"
            self.assertEqual(first, "Procesor")
            self.assertTrue(second.startswith("WWW") and second.endswith("…"), second)

    def test_the_colours_follow_the_preferred_scheme(self):
        # The screenshot's top row is the page's margin: its background, but for the scroll bar.
        for width in (375, 800, 1280):
            for scheme, switches in COLOUR_SCHEMES.items():
                with self.subTest(width=width, scheme=scheme):
                    screenshot = pathlib.Path(self.folder, f"page-{width}-{scheme}.png")
                    shot = in_chromium(self.folder,
                                       pathlib.Path(self.folder, "page.html").as_uri(),
                                       f"--screenshot={screenshot}",
                                       f"--window-size={max(width, 500)},900", *switches)
                    self.assertEqual(shot.returncode, 0, shot.stderr[-2000:])
                    shot_width, row = png_top_row(screenshot.read_bytes())
                    self.assertEqual(shot_width, max(width, 500))
                    (background, count), = collections.Counter(row).most_common(1)
                    self.assertGreater(count, 0.9 * len(row), set(row))
                    brightness = sum(background) / 3
                    if scheme == "dark":
                        self.assertLess(brightness, 64, background)
                    else:
                        self.assertGreater(brightness, 224, background)

    def test_printed_with_no_heading_left_at_a_page_foot(self):
        # Names of these lengths make the table end where, printed with no rule against it,
        # the heading of the files (300) or of the bars (600) is the last line of a sheet.
        for letters in (300, 600):
            with self.subTest(letters=letters):
                bench = json.loads(pathlib.Path(self.folder, "long.json").read_text("utf-8"))
                bench["machine"]["processor"] = "Procesor " + "W" * letters
                pathlib.Path(self.folder, "longer.json").write_text(json.dumps(bench), "utf-8")
                made = run("compare", "a.json", "longer.json", "--html", "print.html",
                           cwd=self.folder)
                self.assertEqual(made.returncode, 0, made.stderr)
                self.assert_no_heading_ends_a_sheet(pathlib.Path(self.folder, "print.html"))

    def test_printed_with_the_verdicts_the_spread_and_the_files(self):
        page = pathlib.Path(self.folder, "page.html")
        table = page_of(page.read_text(encoding="utf-8")).rows
        text = self.printed_text(page)
        if text is None:
            self.skipTest("pdftotext (poppler-utils) is not installed")
        # pdftotext breaks the lines where the sheet did: compared without blanks.
        printed = re.sub(r"\s", "", text)
        # Wherever they rank: under QEMU this machine is slower than some reference machines.
        measured = [row for row in table if row[1].startswith("►")]
        self.assertEqual(len(measured), 2, table)
        for row in measured:
            # Factor, MAD, range and verdict, as the table has them.
            for cell in row[5:9]:
                self.assertIn(re.sub(r"\s", "", cell), printed, cell)
        self.assertIn("pomalejšínežzáklad", printed)
        self.assertIn("„a.json“:10běhů", printed)
        self.assertIn("„long.json“:10běhů", printed)

    def printed_text(self, page):
        """The page printed to PDF, as pdftotext reads it (None without pdftotext)."""
        pdf = pathlib.Path(self.folder, "page.pdf")
        if pdf.exists():
            pdf.unlink()
        printed = in_chromium(self.folder, page.as_uri(), f"--print-to-pdf={pdf}",
                              "--no-pdf-header-footer")
        self.assertEqual(printed.returncode, 0, printed.stderr[-2000:])
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF-"))
        if not shutil.which("pdftotext"):
            return None
        return subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, check=True,
                              timeout=TIMEOUT).stdout.decode("utf-8")

    def assert_no_heading_ends_a_sheet(self, page):
        text = self.printed_text(page)
        if text is None:
            self.skipTest("pdftotext (poppler-utils) is not installed")
        headings = set(re.findall(r"<h[12]>(.*?)</h[12]>", page.read_text(encoding="utf-8")))
        # The title, the files' heading, the runs' heading, the bars' heading.
        self.assertEqual(len(headings), 4)
        pages = [[line.strip() for line in sheet.splitlines() if line.strip()]
                 for sheet in text.split("\f")]
        pages = [sheet for sheet in pages if sheet]
        self.assertGreater(len(pages), 1)
        self.assertEqual(headings - {line for sheet in pages for line in sheet}, set())
        for sheet in pages:
            self.assertNotIn(sheet[-1], headings, sheet[-5:])


class Threads(unittest.TestCase):
    def test_every_thread_measured_and_checked_with_the_throughput_and_scaling(self):
        result = run("bench", "--threads", "all", "--runs", "2", "--warmup", "0", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        bench = json.loads(text_of(result.stdout))
        jsonschema.validate(bench, SCHEMA)
        threads = bench["threads"]
        # "all": one thread per processor the process may run on (all of them, unless taskset
        # or the like narrowed the set).
        self.assertEqual(threads["count"], len(os.sched_getaffinity(0)))
        self.assertEqual(len(threads["median_ms"]), threads["count"])
        self.assertEqual(threads["runs_per_thread"], 2)
        self.assertAlmostEqual(threads["single_thread_workloads_per_second"],
                               1000.0 / bench["median_ms"])
        self.assertAlmostEqual(threads["scaling"], threads["workloads_per_second"]
                               / threads["single_thread_workloads_per_second"])

    def test_the_text_names_each_thread(self):
        result = run("bench", "--threads", "3", "--runs", "1", "--warmup", "0",
                     env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        text = text_of(result.stdout)
        self.assertIn("Vlákna: 3 najednou, měřené běhy: 1 na vlákno, součty všech v pořádku", text)
        figure = rf"\d+{re.escape(POINT)}\d\d"
        self.assertRegex(text, rf"  1: {figure} ms  2: {figure} ms  3: {figure} ms\n")
        self.assertRegex(text, rf"Škálování proti jednomu vláknu: {figure}× \(účinnost {figure} %\)")


    @unittest.skipIf(UNDER_WINE, "taskset sets a Linux process's processors")
    def test_all_is_counted_from_the_processors_the_process_may_use(self):
        last = max(os.sched_getaffinity(0))
        for processors in ([last], sorted(os.sched_getaffinity(0))[-2:]):
            with self.subTest(processors=processors):
                result = subprocess.run(
                    ["taskset", "-c", ",".join(map(str, processors)), CLI, "bench", "--threads",
                     "all", "--runs", "1", "--warmup", "0", "--json"], capture_output=True,
                    timeout=TIMEOUT, stdin=subprocess.DEVNULL, check=False)
                self.assertEqual(result.returncode, 0, result.stderr)
                bench = json.loads(result.stdout.decode("utf-8"))
                self.assertEqual(bench["threads"]["count"], len(processors))

    @unittest.skipIf(UNDER_WINE, "taskset sets a Linux process's processors")
    def test_more_threads_than_allowed_processors_are_warned_of_with_their_count(self):
        last = str(max(os.sched_getaffinity(0)))
        command = ["taskset", "-c", last, CLI, "bench", "--threads", "3", "--runs", "1",
                   "--warmup", "0", "--quiet"]
        for threads, warned in (("3", True), ("1", False)):
            with self.subTest(threads=threads):
                command[command.index("--threads") + 1] = threads
                as_json = subprocess.run(command + ["--json"], capture_output=True,
                                         timeout=TIMEOUT, stdin=subprocess.DEVNULL, check=False)
                self.assertEqual(as_json.returncode, 0, as_json.stderr)
                bench = json.loads(as_json.stdout.decode("utf-8"))
                jsonschema.validate(bench, SCHEMA)
                self.assertEqual((bench["threads"]["allowed_processors"],
                                  bench["threads"]["more_threads_than_processors"]), (1, warned))
                as_text = subprocess.run(command, capture_output=True, timeout=TIMEOUT,
                                         stdin=subprocess.DEVNULL, check=False,
                                         env=environment_with(None))
                self.assertEqual(as_text.returncode, 0, as_text.stderr)
                warning = (f"Varování: vláken je víc ({threads}) než logických procesorů, které "
                           "tento proces smí\npoužívat (1)")
                self.assertEqual(warning in text_of(as_text.stdout), warned, as_text.stdout)

    @unittest.skipIf(UNDER_WINE, "a Linux process's threads")
    def test_every_worker_stays_within_the_processors_the_process_may_use(self):
        # The workers pinned to processors 0 and 1 by their numbers would leave this one.
        last = max(os.sched_getaffinity(0))
        process = subprocess.Popen(["taskset", "-c", str(last), CLI, "bench", "--threads", "2",
                                    "--runs", "40", "--warmup", "0", "--quiet"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   stdin=subprocess.DEVNULL)
        seen = {}
        try:
            while process.poll() is None and len(seen) < 3:
                for task in pathlib.Path(f"/proc/{process.pid}/task").glob("*"):
                    try:
                        status = (task / "status").read_text()
                    except OSError:
                        continue
                    allowed = re.search(r"^Cpus_allowed_list:\s*(\S+)", status, re.M)
                    if allowed:
                        seen[task.name] = allowed.group(1)
        finally:
            process.kill()
            process.communicate(timeout=TIMEOUT)
        self.assertEqual(len(seen), 3, seen)  # the main thread and both workers
        self.assertEqual(set(seen.values()), {str(last)}, seen)


class OutputFiles(unittest.TestCase):
    """No saved result lost: an output that is an input, or another output, is refused."""

    @classmethod
    def setUpClass(cls):
        cls.folder, cls.saved = bench_in_new_folder("varnok-outputs-", 1)
        pathlib.Path(cls.folder, "a.json").write_bytes(cls.saved)
        os.symlink("a.json", os.path.join(cls.folder, "odkaz.json"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_an_output_naming_an_input_or_another_output_is_refused_before_any_write(self):
        cases = [
            (["compare", "a.json", "--html", "a.json"], "--html „a.json“", "„a.json“"),
            (["compare", "a.json", "--html", "./a.json"], "--html „./a.json“", "„a.json“"),
            (["compare", "a.json", "--html", "odkaz.json"], "--html „odkaz.json“", "„a.json“"),
            (["bench", "--runs", "1", "--export-json", "same.out", "--export-csv", "same.out"],
             "--export-csv „same.out“", "--export-json „same.out“"),
            (["bench", "--runs", "1", "--export-json", "same.out", "--export-markdown",
              "./same.out"], "--export-markdown „./same.out“", "--export-json „same.out“"),
            (["bench", "--export-csv", "a.json"], None, None),  # no input of bench: written
        ]
        for args, output, other in cases:
            with self.subTest(args=args):
                result = run(*args, "--warmup", "0", cwd=self.folder) if args[0] == "bench" \
                    else run(*args, cwd=self.folder)
                if output is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    pathlib.Path(self.folder, "a.json").write_bytes(self.saved)
                    continue
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, b"")
                err = errors_of(result.stderr)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(output, err)
                self.assertIn(f" je týž soubor jako ", err)
                self.assertIn(other, err)
                self.assertEqual(pathlib.Path(self.folder, "a.json").read_bytes(), self.saved)
                self.assertFalse(os.path.exists(os.path.join(self.folder, "same.out")))

    def test_the_same_file_named_twice_is_counted_once_with_a_warning(self):
        result = run("compare", "a.json", "./a.json", "odkaz.json", cwd=self.folder,
                     env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(lines_of(result.stdout)[0],
                         "Porovnání: 1 soubor, 1 změřený počítač, 1 běh")
        warnings = errors_of(result.stderr).splitlines()
        self.assertEqual(warnings, [
            "varnok-cli: varování: soubor „./a.json“ je týž jako „a.json“ zadaný dřív; "
            "počítá se jen jednou",
            "varnok-cli: varování: soubor „odkaz.json“ je týž jako „a.json“ zadaný dřív; "
            "počítá se jen jednou"])


class Exports(unittest.TestCase):
    def test_json_csv_and_markdown_files_beside_the_normal_output(self):
        with tempfile.TemporaryDirectory() as folder:
            names = {kind: os.path.join(folder, f"výsledek.{kind}") for kind in ("json", "csv", "md")}
            result = run("bench", "--runs", "3", "--warmup", "0", "--quiet",
                         "--export-json", names["json"], "--export-csv", names["csv"],
                         "--export-markdown", names["md"])
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("Kontrola součtů: v pořádku", text_of(result.stdout))
            files = {kind: pathlib.Path(name).read_bytes() for kind, name in names.items()}
        bench = json.loads(text_of(files["json"]))
        jsonschema.validate(bench, SCHEMA)
        Bench.check_bench(self, bench, runs=3, warmup=0)
        self.assertEqual(bench["run_count"], 3)
        # Wine counts the processors the process may run on (taskset's choice, say), as
        # GetSystemInfo does; Linux counts those online.
        processors = len(os.sched_getaffinity(0)) if UNDER_WINE else os.cpu_count()
        self.assertEqual(bench["machine"]["logical_processors"], processors)
        rows = list(csv.DictReader(io.StringIO(text_of(files["csv"]))))
        self.assertEqual(len(rows), 1)
        self.assertEqual(float(rows[0]["median_ms"]), bench["median_ms"])
        self.assertEqual(rows[0]["processor"], bench["machine"]["processor"])
        self.assertEqual(int(rows[0]["runs"]), 3)
        # The priority in words a program can read, the same in both files.
        setting = bench["priority_setting"]
        self.assertIn(setting["outcome"], ("raised", "refused", "unknown"))
        self.assertEqual((rows[0]["priority"], rows[0]["priority_before"],
                          rows[0]["priority_during"]),
                         (setting["outcome"], setting["before"], setting["during"]))
        if setting["outcome"] == "raised":
            self.assertIn("(before ", bench["priority"])
            self.assertNotEqual(setting["before"], setting["during"])
        table = text_of(files["md"]).splitlines()
        self.assertEqual(len(table), 2 + 11)
        self.assertEqual(sum("**tento počítač: " in row for row in table), 1)

    def test_no_priority_is_said_in_words_a_program_can_read(self):
        result = run("bench", "--runs", "1", "--warmup", "0", "--no-priority", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        bench = json.loads(text_of(result.stdout))
        jsonschema.validate(bench, SCHEMA)
        self.assertEqual(bench["priority_setting"],
                         {"outcome": "not_asked", "before": "", "during": ""})

    def test_a_time_budget_adds_runs_and_quiet_draws_no_progress(self):
        # A budget of about six runs of this machine, however fast it computes (natively, under
        # Wine or emulated): two runs fall short of it.
        # On a machine busy with other work the two runs can slow down enough to fill the budget
        # by themselves; the budget is then doubled, so that runs have to be added.
        single = run("bench", "--runs", "1", "--warmup", "0", "--json")
        self.assertEqual(single.returncode, 0, single.stderr)
        budget_ms = round(max(300.0, 6 * json.loads(text_of(single.stdout))["runs_ms"][0]))
        for _ in range(4):
            result = run("bench", "--runs", "2", "--warmup", "0", "--min-time",
                         f"{budget_ms / 1000:.3f}", "--json")
            self.assertEqual(result.returncode, 0, result.stderr)
            runs = json.loads(text_of(result.stdout))["runs_ms"]
            # Runs are added while the timed runs total less than the budget, and no more.
            self.assertGreaterEqual(sum(runs), budget_ms - 0.001)
            if len(runs) > 2:
                self.assertLess(sum(runs[:-1]), budget_ms)
                break
            budget_ms *= 2
        self.assertGreater(len(runs), 2, f"the two runs filled budgets up to {budget_ms // 2} ms")
        if not UNDER_WINE:
            code, shown, _ = run_on_terminal([CLI, "bench", "--runs", "2", "--warmup", "0",
                                              "--quiet"], terminal="stderr")
            self.assertEqual((code, shown), (0, ""))

    def test_an_export_that_cannot_be_written_is_named_with_the_systems_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            missing = os.path.join(folder, "chybí", "x.csv")
            result = run("bench", "--runs", "1", "--warmup", "0", "--export-csv", missing)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")  # nothing measured
        err = errors_of(result.stderr)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertIn("x.csv“ nelze zapsat: ", err)
        # The system's own words: errno's text, or Windows' message and its code.
        reason = err.split("nelze zapsat: ")[1]
        self.assertRegex(reason, r"\(chyba systému 3\)\n$" if UNDER_WINE
                         else r"^soubor nebo složka neexistuje\n$")


class LineEnds(unittest.TestCase):
    def test_every_file_and_pipe_gets_one_line_end_convention(self):
        # CR LF from the Windows exe, LF on Linux, in everything it writes.
        with tempfile.TemporaryDirectory() as folder:
            text = run("bench", "--runs", "1", "--warmup", "0", "--quiet", "--export-json",
                       "b.json", "--export-csv", "b.csv", "--export-markdown", "b.md", cwd=folder)
            self.assertEqual(text.returncode, 0, text.stderr)
            as_json = run("bench", "--runs", "1", "--warmup", "0", "--json", cwd=folder)
            page = run("compare", "b.json", "--html", "b.html", cwd=folder)
            self.assertEqual((as_json.returncode, page.returncode), (0, 0), page.stderr)
            outputs = {"text": text.stdout, "json": as_json.stdout, "compare": page.stdout}
            outputs.update({name: pathlib.Path(folder, name).read_bytes()
                            for name in ("b.json", "b.csv", "b.md", "b.html")})
        for name, output in outputs.items():
            with self.subTest(output=name):
                lines = output.count(b"\n")
                self.assertGreater(lines, 0)
                # Every line end CR LF, and no CR elsewhere; or no CR at all.
                if UNDER_WINE:
                    self.assertEqual(output.count(b"\r\n"), lines)
                self.assertEqual(output.count(b"\r"), lines if UNDER_WINE else 0)


class WholeOrNothing(unittest.TestCase):
    """No saved result lost: a file the program writes is there whole or not at all, an output
    that cannot be written costs no measurement, and no new file is left behind."""

    @classmethod
    def setUpClass(cls):
        result = run("bench", "--runs", "1", "--warmup", "0", "--json")
        if result.returncode != 0:
            raise AssertionError(result.stderr.decode("utf-8", errors="replace"))
        cls.saved = result.stdout

    def write_failures(self, result, *names):
        """Exit code 1 and one line on stderr for each output named, in that order."""
        self.assertEqual(result.returncode, 1, result.stderr)
        err = errors_of(result.stderr).splitlines()
        self.assertEqual(len(err), len(names), err)
        for line, name in zip(err, names):
            self.assertRegex(line, rf"^varnok-cli: soubor „{re.escape(name)}“ nelze zapsat: .+$")

    def old_files(self, folder):
        """A saved result and a page in the folder, as a user has them from earlier."""
        pathlib.Path(folder, "old.json").write_bytes(self.saved)
        pathlib.Path(folder, "old.html").write_bytes(b"<!DOCTYPE html><p>earlier</p>\n")
        pathlib.Path(folder, "input.json").write_bytes(self.saved)

    @unittest.skipUnless(tiny_disk.can_mount(), "mounting a tmpfs needs root")
    def test_a_full_disk_leaves_every_existing_output_as_it_was_and_nothing_else(self):
        commands = [
            (["bench", "--runs", "2", "--warmup", "0", "--export-json", "old.json"],
             ["old.json"]),
            (["bench", "--runs", "2", "--warmup", "0", "--export-csv", "old.html",
              "--export-markdown", "new.md"], ["old.html", "new.md"]),
            (["compare", "input.json", "--html", "old.html"], ["old.html"]),
        ]
        for args, failing in commands:
            with self.subTest(args=args), tiny_disk.tiny_disk() as disk:
                self.old_files(disk)
                before = tiny_disk.snapshot(disk)
                tiny_disk.fill(disk)
                self.write_failures(run(*args, cwd=disk), *failing)
                self.assertEqual(tiny_disk.snapshot(disk), before)

    @unittest.skipUnless(tiny_disk.can_mount(), "mounting a tmpfs needs root")
    def test_a_read_only_folder_ends_the_command_before_its_first_run(self):
        with tiny_disk.tiny_disk() as disk:
            self.old_files(disk)
            before = tiny_disk.snapshot(disk)
            tiny_disk.make_read_only(disk)
            for args in (["bench", "--runs", "10000", "--export-json", "old.json"],
                         ["compare", "input.json", "--html", "new.html"]):
                with self.subTest(args=args):
                    result = run(*args, cwd=disk)
                    self.write_failures(result, args[-1])
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(tiny_disk.snapshot(disk), before)

    def test_an_output_in_a_folder_that_is_not_there_ends_the_command_before_its_first_run(self):
        # Ten thousand runs would take minutes: the command must end before the first.
        with tempfile.TemporaryDirectory() as folder:
            for args in (["bench", "--runs", "10000", "--export-csv", "nodir/x.csv"],
                         ["bench", "--runs", "10000", "--export-json", "old.json",
                          "--export-markdown", "nodir/x.md"]):
                with self.subTest(args=args):
                    result = run(*args, cwd=folder)
                    self.write_failures(result, args[-1])
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(os.listdir(folder), [])

    # cli_tests checks the Windows exe's part with a file handle Windows made: Wine tells no file
    # of the handle it makes from a Linux file descriptor.
    @unittest.skipIf(UNDER_WINE, "Wine names no file behind a redirected standard output")
    def test_an_output_that_is_the_standard_outputs_file_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            pathlib.Path(folder, "a.json").write_bytes(self.saved)
            for args, shown in ((["compare", "a.json", "--html", "p.html"],
                                 "výstup --html „p.html“ je týž soubor jako standardní výstup"),
                                (["compare", "a.json"],
                                 "standardní výstup je týž soubor jako vstupní soubor „a.json“"),
                                (["bench", "--runs", "1", "--export-json", "p.html"],
                                 "výstup --export-json „p.html“ je týž soubor jako standardní "
                                 "výstup")):
                with self.subTest(args=args):
                    target = "a.json" if args == ["compare", "a.json"] else "p.html"
                    with open(os.path.join(folder, target), "ab") as stdout:
                        result = subprocess.run(RUNNER + [CLI, *args], stdout=stdout,
                                                stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                                cwd=folder, timeout=TIMEOUT, check=False,
                                                env=environment_with(None))
                    self.assertEqual(result.returncode, 2, result.stderr)
                    err = errors_of(result.stderr)
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertIn(shown, err)
                    self.assertEqual(pathlib.Path(folder, "a.json").read_bytes(), self.saved)
                    self.assertEqual(pathlib.Path(folder, "p.html").read_bytes()
                                     if os.path.exists(os.path.join(folder, "p.html")) else b"",
                                     b"")

    @unittest.skipIf(UNDER_WINE, "Linux signals")
    def test_an_interruption_leaves_no_new_file_behind(self):
        for signal_number, on_terminal in ((signal.SIGINT, False), (signal.SIGTERM, False),
                                           (signal.SIGINT, True)):
            with self.subTest(signal=signal_number, on_terminal=on_terminal), \
                    tempfile.TemporaryDirectory() as folder:
                pathlib.Path(folder, "old.json").write_bytes(self.saved)
                args = [CLI, "bench", "--runs", "10000", "--export-json",
                        os.path.join(folder, "old.json"), "--export-csv",
                        os.path.join(folder, "new.csv")]
                if on_terminal:
                    # With the progress line drawn, whose erasure answers the signal first.
                    code, _, _ = run_on_terminal(args, terminal="stderr",
                                                 signal_when_shown=("10000", signal_number))
                else:
                    process = subprocess.Popen(args, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL,
                                               stdin=subprocess.DEVNULL, env=environment_with(None))
                    while len(os.listdir(folder)) < 3:  # the two new files are made
                        self.assertIsNone(process.poll())
                        time.sleep(0.001)
                    process.send_signal(signal_number)
                    code = process.wait(timeout=TIMEOUT)
                self.assertEqual(code, -signal_number)
                self.assertEqual(os.listdir(folder), ["old.json"])
                self.assertEqual(pathlib.Path(folder, "old.json").read_bytes(), self.saved)

    @unittest.skipIf(UNDER_WINE, "Linux pipes and devices")
    def test_only_files_are_read_and_a_pipe_without_a_writer_is_refused_at_once(self):
        with tempfile.TemporaryDirectory() as folder:
            fifo = os.path.join(folder, "pipe.json")
            os.mkfifo(fifo)
            for name in (fifo, "/dev/zero", folder):
                with self.subTest(name=name):
                    result = run("compare", name)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    err = errors_of(result.stderr)
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertIn("“ nelze číst: ", err)
            self.assertIn("je to zařízení nebo roura, ne soubor",
                          errors_of(run("compare", fifo).stderr))

    @unittest.skipIf(UNDER_WINE or not shutil.which("strace"), "strace counts Linux calls")
    def test_each_file_named_is_looked_at_a_few_times_not_once_for_each_other(self):
        with tempfile.TemporaryDirectory() as folder:
            names = []
            for i in range(300):
                names.append(os.path.join(folder, f"{i}.json"))
                pathlib.Path(names[-1]).write_bytes(self.saved)
            log = os.path.join(folder, "calls")
            result = subprocess.run(["strace", "-f", "-o", log, "-e", "trace=stat,lstat,newfstatat,statx",
                                     CLI, "compare", *names], capture_output=True,
                                    timeout=TIMEOUT, check=False,
                                    # LeakSanitizer cannot work under a tracer.
                                    env=environment_with({"ASAN_OPTIONS": "detect_leaks=0"}))
            self.assertEqual(result.returncode, 0, result.stderr)
            looks = sum(1 for line in open(log, encoding="utf-8", errors="replace")
                        if folder in line)
            # One identity and one open's look for each file (the clash check and the read).
            self.assertLessEqual(looks, 4 * len(names))
            self.assertGreaterEqual(looks, len(names))


# Letters of Czech that English has not, and its opening quote: no line of the English output
# may hold one.
CZECH_LETTERS = re.compile("[áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ„]")
NUMBER = r"[\d.,\u00a0]+"
# The report's lines in English and in Czech: the window's with each language's words, then the
# companion's own.
REPORT_LINES = [
    ("Precision of the Real type", "Přesnost typu Real"),
    tuple(rf"{word}: \d+  Family: \d+  Model: \d+  Stepping: \d+" for word in ("Type", "Typ")),
    (rf"Memory total/free = {NUMBER} / {NUMBER} MB", rf"Paměť celkem/volná = {NUMBER} / {NUMBER} MB"),
    (rf"Virtual total/free = {NUMBER} / {NUMBER} MB",
     rf"Virtul\. celkem/volná = {NUMBER} / {NUMBER} MB"),
    (r"Processor: .+", r"Procesor: .+"),
    (r"Logical processors: \d+", r"Logické procesory: \d+"),
    (r"Invariant TSC counter: (yes|no)", r"Invariantní čítač TSC: (ano|ne)"),
    (r"Hypervisor: (yes|no)", r"Hypervizor: (ano|ne)"),
    (rf"TSC counter frequency: ({NUMBER} MHz \(median of \d+× \d+ ms, spread {NUMBER} MHz\)"
     r"|\(the processor has no counter\))",
     rf"Frekvence čítače TSC: ({NUMBER} MHz \(medián \d+× \d+ ms, rozptyl {NUMBER} MHz\)"
     r"|\(procesor čítač nemá\))"),
    (r"Operating system: .+, (kernel|version) .+", r"Operační systém: .+, (jádro|verze) .+"),
    (rf"Physical memory total/free: {NUMBER} / {NUMBER} MB",
     rf"Fyzická paměť celkem/volná: {NUMBER} / {NUMBER} MB"),
]
# Each command's output in both languages: (arguments, stream, {language: lines}). Each expected
# line is a regular expression that a whole line matches, in the order given; other lines may
# come between them.
TWO_LANGUAGES = [
    (["--help"], "stdout", {
        "en": [r"Varnok: measures how fast this computer works through a fixed set of x87",
               re.escape("Usage: varnok-cli [OPTIONS] [COMMAND]"), "Options:",
               r"  -h,--help +writes this help", "Commands:",
               r"  bench +measurement: warm-up runs, then measured runs",
               r"Exit codes: 0 fine, 1 a fault of the calculation or the output or a file that"],
        "cs": [r"Varnok: měří, jak rychle tento počítač počítá pevnou sadu operací x87",
               re.escape("Použití: varnok-cli [VOLBY] [PŘÍKAZ]"), "Volby:",
               r"  -h,--help +vypíše tuto nápovědu", "Příkazy:",
               r"  bench +měření: zahřívací běhy, pak měřené běhy se",
               r"Návratové kódy: 0 v pořádku, 1 chyba výpočtu nebo výstupu nebo soubor, který"]}),
    (["bench", "--help"], "stdout", {
        "en": [r"  --runs NUMBER:1 to 10000 +the number of measured runs \(10 by default; with",
               r"  --min-time SECONDS:up to 3600", r" +measures until the measured runs take this many",
               r"  --export-json FILE +saves the result also to a JSON file \(as bench"],
        "cs": [r"  --runs ČÍSLO:1 až 10000 +počet měřených běhů \(výchozí 10; s --min-time",
               r"  --min-time SEKUNDY:do 3600 +měří, dokud měřené běhy netrvají aspoň tolik",
               r"  --export-json SOUBOR +uloží výsledek i do souboru JSON \(jako bench"]}),
    (["report"], "stdout", {language: [pair[index] for pair in REPORT_LINES]
                            for index, language in enumerate(("en", "cs"))}),
    (["bench", "--runs", "2", "--warmup", "1", "--threads", "2"], "stdout", {
        "en": [r"Pi = .+", "Check of the sums: fine, runs in all: 3",
               "Sums: e 0x[0-9a-f]{16}, π 0x[0-9a-f]{16}",
               r"Measured runs: 2, warm-up: 1; priority: .+",
               rf"Run time: median {NUMBER} ms, mean {NUMBER} ms",
               rf"Extreme runs: min {NUMBER} ms, max {NUMBER} ms",
               rf"Spread: standard deviation {NUMBER} ms, MAD {NUMBER} ms",
               rf"Coefficient of variation: {NUMBER} %; outlying runs: [0-2]",
               "Threads: 2 at once, measured runs: 2 to a thread, the sums of all fine",
               "The median of each thread:",
               rf"Throughput: {NUMBER} runs a second \(one thread {NUMBER}\)",
               rf"Scaling against one thread: {NUMBER}× \(efficiency {NUMBER} %\)",
               re.escape("Ranking by time (factor: how many times longer than this computer):"),
               rf" +\d+ ► this computer: .+ {NUMBER} ms +{NUMBER}× .*"],
        "cs": [r"Pí = .+", "Kontrola součtů: v pořádku, běhů celkem: 3",
               "Součty: e 0x[0-9a-f]{16}, π 0x[0-9a-f]{16}",
               r"Běhy měřené: 2, zahřívací: 1; priorita: .+",
               rf"Čas běhu: medián {NUMBER} ms, průměr {NUMBER} ms",
               rf"Krajní běhy: min {NUMBER} ms, max {NUMBER} ms",
               rf"Rozptyl: směrodatná odchylka {NUMBER} ms, MAD {NUMBER} ms",
               rf"Variační koeficient: {NUMBER} %; odlehlé běhy: [0-2]",
               "Vlákna: 2 najednou, měřené běhy: 2 na vlákno, součty všech v pořádku",
               "Medián každého vlákna:",
               rf"Propustnost: {NUMBER} běhů za sekundu \(jedno vlákno {NUMBER}\)",
               rf"Škálování proti jednomu vláknu: {NUMBER}× \(účinnost {NUMBER} %\)",
               re.escape("Pořadí podle času (činitel: kolikrát déle než tento počítač):"),
               rf" +\d+ ► tento počítač: .+ {NUMBER} ms +{NUMBER}× .*"]}),
    (["compare", "saved.json", "copy.json", "saved.json"], "stdout", {
        "en": [re.escape("Comparison: 2 files, 1 measured computer, 3 runs"),
               re.escape("Ranking by the median run time (► measured computers, others for "
                         "reference;"),
               # The measured machine's place: 1 natively, further down where the x87 is
               # emulated.
               r"factor: how many times longer than the baseline, place \d+\):",
               rf" +\d+ ► .+ {NUMBER} ms +1\.00× .*",
               r"Measured computers against the baseline, place \d+ \(the fastest measured\):",
               " +the baseline",
               # (its last words may wrap where the times are long)
               rf" +median {NUMBER} ms, MAD {NUMBER} ms, range {NUMBER}–{NUMBER} ms; 3 runs, "
               "2( files)?"],
        "cs": [re.escape("Porovnání: 2 soubory, 1 změřený počítač, 3 běhy"),
               re.escape("Pořadí podle mediánu času běhu (► změřené počítače, ostatní jsou "
                         "referenční;"),
               r"činitel: kolikrát déle než základ, místo \d+\):",
               rf" +\d+ ► .+ {NUMBER} ms +1[.,]00× .*",
               r"Změřené počítače proti základu, místu \d+ \(nejrychlejšímu změřenému\):",
               " +základ",
               rf" +medián {NUMBER} ms, MAD {NUMBER} ms, rozpětí {NUMBER}–{NUMBER} ms; 3 běhy, "
               "2( soubory)?"]}),
    (["compare", "saved.json", "copy.json", "saved.json"], "stderr", {
        "en": [re.escape("varnok-cli: warning: file “saved.json” is the same as “saved.json” "
                         "given before; it counts once only")],
        "cs": [re.escape("varnok-cli: varování: soubor „saved.json“ je týž jako „saved.json“ "
                         "zadaný dřív; počítá se jen jednou")]}),
    (["compare", "missing.json"], "stderr", {
        "en": [r"varnok-cli: file “missing\.json” cannot be read: .+"],
        "cs": [r"varnok-cli: soubor „missing\.json“ nelze číst: .+"]}),
    (["frobnicate", "a", "b"], "stderr", {
        "en": [re.escape("varnok-cli: unknown command “frobnicate” (the commands are report, "
                         "bench and compare), and 2 more unknown arguments (help: varnok-cli "
                         "--help)")],
        "cs": [re.escape("varnok-cli: neznámý příkaz „frobnicate“ (příkazy jsou report, bench a "
                         "compare), a 2 další neznámé argumenty (nápověda: varnok-cli --help)")]}),
    (["bench", "--export-json"], "stderr", {
        "en": [re.escape("varnok-cli: the option --export-json needs a value, --export-json "
                         "result.json for example (help: varnok-cli --help)")],
        "cs": [re.escape("varnok-cli: volba --export-json potřebuje hodnotu, například "
                         "--export-json vysledek.json (nápověda: varnok-cli --help)")]}),
    (["bench", "--runs", "x", "--json"], "stderr", {
        "en": [re.escape("varnok-cli: wrong argument --runs: “x” is not a whole number "
                         "(expected 1 to 10000) (help: varnok-cli --help)")],
        "cs": [re.escape("varnok-cli: chybný argument --runs: „x“ není celé číslo (čeká se 1 až "
                         "10000) (nápověda: varnok-cli --help)")]}),
]


# What a measurement finds, different in any two: the JSON's keys and the CSV's columns.
MEASURED_VALUES = {"measured_at", "runs_ms", "min_ms", "median_ms", "mean_ms", "max_ms",
                   "stdev_ms", "mad_ms", "coefficient_of_variation", "outliers", "ranking"}


def without_measured_values(document):
    """The bench JSON or CSV row without what was measured; the ranking as the reference
    machines' names, whose order follows the measured median."""
    kept = {key: value for key, value in document.items() if key not in MEASURED_VALUES}
    if "ranking" in document:
        kept["ranking"] = sorted(entry["processor"] for entry in document["ranking"])
    return kept


def lines_in_order(test, lines, expected, context):
    """Each expected pattern matches a whole line, after the line the one before it matched."""
    at = 0
    for pattern in expected:
        found = next((i for i in range(at, len(lines)) if re.fullmatch(pattern, lines[i])), None)
        test.assertIsNotNone(found, (context, pattern, lines))
        at = found + 1


class TwoLanguages(unittest.TestCase):
    """Each command in English and in Czech: the words of its language throughout, the same
    exit code and JSON, off the 80th column in both."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="varnok-cli-languages-")
        saved = run("bench", "--runs", "1", "--warmup", "0", "--json").stdout
        pathlib.Path(cls.folder, "saved.json").write_bytes(saved)
        second = json.loads(saved)
        second["runs_ms"] = second["runs_ms"] * 2
        second["run_count"] = 2
        pathlib.Path(cls.folder, "copy.json").write_text(json.dumps(second), encoding="utf-8")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_each_command_in_each_language(self):
        for args, stream, languages in TWO_LANGUAGES:
            codes = {}
            for language, expected in languages.items():
                with self.subTest(args=args, language=language):
                    result = run(*args, cwd=self.folder, env={"LC_ALL": "C"}, language=language)
                    codes[language] = result.returncode
                    text = (text_of(result.stdout) if stream == "stdout"
                            else errors_of(result.stderr))
                    lines = text.rstrip("\n").split("\n")
                    lines_in_order(self, lines, expected, language)
                    for line in lines:
                        if stream == "stdout":  # a message on stderr is one line, however long
                            self.assertLess(display_width(line), TEXT_COLUMNS, line)
                        if language == "en":
                            self.assertIsNone(CZECH_LETTERS.search(line), line)
            self.assertEqual(len(set(codes.values())), 1, (args, codes))

    def test_the_json_is_the_same_in_both_languages(self):
        documents = {}
        for language in ("en", "cs"):
            result = run("compare", "saved.json", "--json", cwd=self.folder, language=language)
            self.assertEqual(result.returncode, 0, result.stderr)
            documents[language] = json.loads(result.stdout.decode("utf-8"))
        self.assertEqual(documents["en"], documents["cs"])
        # The report's lines are the window's, whatever the language of the text.
        reports = [json.loads(run("report", "--json", language=language).stdout)
                   for language in ("en", "cs")]
        for report in reports:
            self.assertEqual(report["lines"][0], "Přesnost typu Real")
            self.assertTrue(any(line.startswith("Paměť celkem/volná = ")
                                for line in report["lines"]), report["lines"])

    def test_the_bench_exports_for_programs_differ_only_in_what_was_measured(self):
        # A Czech locale and the C locale: the words, the decimal mark and the grouping of the
        # text change; the JSON and the CSV, read by programs, do not.
        exported = {}
        for whole in ("cs_CZ.UTF-8", "C"):
            with tempfile.TemporaryDirectory() as folder:
                result = run("bench", "--runs", "2", "--warmup", "0", "--json", "--export-csv",
                             "bench.csv", cwd=folder, env={"LC_ALL": whole}, language=None)
                self.assertEqual(result.returncode, 0, result.stderr)
                table = list(csv.DictReader(io.StringIO(
                    text_of(pathlib.Path(folder, "bench.csv").read_bytes()))))
            exported[whole] = (without_measured_values(json.loads(result.stdout)),
                               [without_measured_values(row) for row in table])
        self.assertEqual(exported["cs_CZ.UTF-8"], exported["C"])
        self.assertNotIn("předtím", json.dumps(exported["C"], ensure_ascii=False))

    def test_the_page_takes_the_language_of_its_command(self):
        pages = {"en": ("en", "Varnok: a comparison of measured results", "Median run time",
                        ["Place", "Computer", "Memory", "Median run", "Runs", "Factor", "MAD",
                         "Range", "Verdict", "System"]),
                 "cs": ("cs", "Varnok: porovnání výsledků měření", "Medián času běhu",
                        ["Pořadí", "Počítač", "Paměť", "Medián běhu", "Běhy", "Činitel", "MAD",
                         "Rozpětí", "Verdikt", "Systém"])}
        structure = {}
        for language, (code, title, heading, columns) in pages.items():
            page = pathlib.Path(self.folder, f"page-{language}.html")
            result = run("compare", "saved.json", "--html", page.name, cwd=self.folder,
                         language=language)
            self.assertEqual(result.returncode, 0, result.stderr)
            html_text = page.read_text(encoding="utf-8")
            self.assertIn(f'<html lang="{code}">', html_text)
            self.assertIn(f"<title>{title}</title>", html_text)
            self.assertIn(f"<h2>{heading}</h2>", html_text)
            self.assertIn("".join(f"<th>{c}</th>" for c in columns), html_text)
            # The figures in the form of the page's language, whatever the numeric locale.
            point = "," if language == "cs" else "."
            self.assertRegex(html_text, rf">\d+{re.escape(point)}\d\d ms<")
            self.assertNotRegex(html_text, rf">\d+{re.escape(',.'.replace(point, ''))}\d\d ms<")
            if language == "en":
                self.assertIsNone(CZECH_LETTERS.search(html_text))
            structure[language] = re.findall(r"<(/?[a-z0-9]+)", html_text)
        self.assertEqual(structure["en"], structure["cs"])

    @unittest.skipUnless(UNDER_WINE, "Wine's version mode")
    def test_windows_95_speaks_both_languages(self):
        # Wine still exports GetUserDefaultUILanguage when it plays 95: what this shows is that
        # the program loads and chooses its language there, not the fallback's own answer.
        with tempfile.TemporaryDirectory() as folder:
            program = copy_under_windows_version(folder, "win95")
            for language, words in (("en", "Processor: "), ("cs", "Procesor: ")):
                with self.subTest(language=language):
                    result = run("report", program=program, language=language)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    lines = lines_of(result.stdout)
                    self.assertTrue(any(line.startswith("OS: Windows 95") for line in lines),
                                    lines)  # Wine does play 95 for this program
                    self.assertTrue(any(line.startswith(words) for line in lines), lines)

    @unittest.skipIf(UNDER_WINE, "a Linux locale")
    def test_the_language_follows_the_locale_as_gettext_reads_it(self):
        plain = {k: v for k, v in os.environ.items()
                 if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        cases = [
            ({"LC_ALL": "C"}, "en"), ({"LC_ALL": "POSIX"}, "en"), ({}, "en"),
            ({"LANG": "de_DE.UTF-8"}, "en"), ({"LANG": "en_US.UTF-8"}, "en"),
            ({"LANG": "cs_CZ.UTF-8"}, "cs"), ({"LC_ALL": "cs_CZ.UTF-8"}, "cs"),
            ({"LANG": "en_US.UTF-8", "LC_MESSAGES": "cs_CZ.UTF-8"}, "cs"),
            ({"LANG": "cs_CZ.UTF-8", "LC_MESSAGES": "en_US.UTF-8"}, "en"),
            ({"LANG": "cs_CZ.UTF-8", "LC_ALL": "en_US.UTF-8"}, "en"),
            ({"LANG": "en_US.UTF-8", "LANGUAGE": "cs"}, "cs"),
            ({"LANG": "cs_CZ.UTF-8", "LANGUAGE": "de:en"}, "en"),
            ({"LANG": "C", "LANGUAGE": "cs"}, "en"),  # gettext leaves C and POSIX as they are
        ]
        words = {"en": "unknown command", "cs": "neznámý příkaz"}
        for env, language in cases:
            with self.subTest(env=env):
                result = subprocess.run([CLI, "frobnicate"], capture_output=True,
                                        stdin=subprocess.DEVNULL, timeout=TIMEOUT, check=False,
                                        env=dict(plain, **env))
                self.assertEqual(result.returncode, 2)
                self.assertIn(words[language], result.stderr.decode("utf-8", "replace"))

    @unittest.skipIf(UNDER_WINE, "a Linux locale")
    def test_english_words_keep_the_czech_numbers_the_user_set(self):
        result = run("bench", "--runs", "2", "--warmup", "0",
                     env={"LC_ALL": "", "LANG": "C", "LC_NUMERIC": "cs_CZ.UTF-8"}, language="en")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = lines_of(result.stdout)
        self.assertIn("Check of the sums: fine, runs in all: 2", lines)
        self.assertTrue(any(re.fullmatch(r"Run time: median \d+,\d\d ms, mean \d+,\d\d ms", line)
                            for line in lines), lines)


class Faults(unittest.TestCase):
    def test_a_closed_pipe_ends_the_program_quietly(self):
        # Without a command the report goes out before the runs begin, so the writes after the
        # runs meet the closed pipe.
        process = subprocess.Popen(RUNNER + [CLI], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                   env=environment_with(None))
        first = process.stdout.readline()
        process.stdout.close()  # as `| head -n 1` does
        err = process.stderr.read()
        process.stderr.close()
        process.wait(timeout=TIMEOUT)
        self.assertEqual(text_of(first), "Přesnost typu Real\n")
        self.assertEqual(process.returncode, 0)
        self.assertEqual(err, b"")

    def test_a_closed_standard_stream_is_named_in_words(self):
        # The program started with its standard output, or the input compare reads, closed.
        # Wine gives a Windows program whose descriptor 0 is closed the next file it opens
        # itself as the standard input, not the missing one a Windows parent would give.
        cases = [(["--version"], ">&-", "zápis na standardní výstup selhal: standardní výstup "
                                        "je zavřený"),
                 (["compare", "-"], "<&-", "soubor „-“ nelze číst: standardní vstup je zavřený")]
        for args, closing, message in cases:
            if UNDER_WINE and closing == "<&-":
                continue
            with self.subTest(args=args):
                result = subprocess.run(["sh", "-c", f'exec "$@" {closing}', "sh", *RUNNER, CLI,
                                         *args], stderr=subprocess.PIPE, timeout=TIMEOUT,
                                        check=False, env=environment_with(None))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(errors_of(result.stderr), f"varnok-cli: {message}\n")

    @unittest.skipIf(UNDER_WINE, "a Linux device")
    def test_a_failed_write_is_an_error_not_a_success(self):
        for args in (["--version"], ["bench", "--runs", "1", "--warmup", "0"]):
            with self.subTest(args=args), open("/dev/full", "wb") as full:
                result = subprocess.run([CLI, *args], stdout=full, stderr=subprocess.PIPE,
                                        stdin=subprocess.DEVNULL, timeout=TIMEOUT, check=False,
                                        env=environment_with(None))
                self.assertEqual(result.returncode, 1)
                self.assertIn("na zařízení není místo", result.stderr.decode("utf-8"))

    def test_a_float_fault_in_the_workload_gives_the_error_boxs_message_and_code_one(self):
        # In English the words of the window's box; in Czech the same in Czech.
        messages = {"overflow": {"en": "Floating point overflow.",
                                 "cs": "Přetečení v plovoucí čárce."},
                    "zero-divide": {"en": "Floating point division by zero.",
                                    "cs": "Dělení nulou v plovoucí čárce."},
                    "invalid": {"en": "Invalid floating point operation.",
                                "cs": "Neplatná operace v plovoucí čárce."}}
        for fault, languages in messages.items():
            for language, message in languages.items():
                with self.subTest(fault=fault, language=language):
                    result = run("bench", "--runs", "1", "--warmup", "0", program=CLI_FAULTY,
                                 env={"VARNOK_FAULT": fault}, language=language)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(errors_of(result.stderr), message + "\n")
                    self.assertEqual(result.stdout, b"")


def shard_of_tests(shard):
    """Every N-th test ("K/N": the tests K, K + N, ... in the order of their classes' names and
    their own), so that N processes together run each test once."""
    index, count = (int(part) for part in shard.split("/"))
    if not 1 <= index <= count:
        raise SystemExit(f"--shard {shard}: K/N with 1 <= K <= N")
    loader = unittest.TestLoader()
    classes = sorted((case for case in globals().values()
                      if isinstance(case, type) and issubclass(case, unittest.TestCase)),
                     key=lambda case: case.__name__)
    tests = [test for case in classes for test in loader.loadTestsFromTestCase(case)]
    return unittest.TestSuite(tests[index - 1::count])


def run_tests():
    """The tests named on the command line as unittest takes them, or one shard of them
    (--shard K/N)."""
    if len(sys.argv) == 3 and sys.argv[1] == "--shard":
        suite = shard_of_tests(sys.argv[2])
        print(f"shard {sys.argv[2]}: {suite.countTestCases()} tests", file=sys.stderr)
        return unittest.TextTestRunner(verbosity=2).run(suite)
    return unittest.main(verbosity=2, exit=False).result


def main():
    # Under Wine the prefix is WINEPREFIX's, a copy of the test's own (tests/in_wine_prefix.sh).
    return 0 if run_tests().wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
