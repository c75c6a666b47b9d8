#!/usr/bin/env python3
"""bench: its JSON and text, the progress line on terminals and consoles, and its threads."""

import json
import os
import pathlib
import re
import signal
import subprocess
import tempfile
import unittest

import jsonschema

from cli_support import (CLI, E_BITS, PI_BITS, POINT, PRECISION_LINES, RUNNER, SCHEMA,
                         TEXT_COLUMNS, TIMEOUT, UNDER_WINE, check_bench,
                         copy_under_windows_version, display_width, environment_with, errors_of,
                         lines_of, run, text_of)
from pseudo_terminal import console_lines, run_on_terminal, screen_rows


class Bench(unittest.TestCase):
    def test_json_of_three_runs_is_valid_with_its_checks_passed(self):
        result = run("bench", "--runs", "3", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(errors_of(result.stderr), "")  # no progress line without a terminal
        bench = json.loads(result.stdout.decode("utf-8"))
        jsonschema.validate(bench, SCHEMA)
        check_bench(self, bench, runs=3, warmup=1)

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
        check_bench(self, both["bench"], runs=10, warmup=1)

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


if __name__ == "__main__":
    unittest.main(verbosity=2)
