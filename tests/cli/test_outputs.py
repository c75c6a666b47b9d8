#!/usr/bin/env python3
"""The files the companion writes: outputs that would overwrite an input or each other, the
exports of bench, line ends, and outputs whole or not at all."""

import csv
import io
import json
import os
import pathlib
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import jsonschema

import tiny_disk
from cli_support import (CLI, RUNNER, SCHEMA, TIMEOUT, UNDER_WINE, bench_in_new_folder,
                         check_bench, environment_with, errors_of, lines_of, run, text_of)
from pseudo_terminal import run_on_terminal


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
                self.assertIn(" je týž soubor jako ", err)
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
        check_bench(self, bench, runs=3, warmup=0)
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
