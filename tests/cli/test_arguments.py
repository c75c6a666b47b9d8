#!/usr/bin/env python3
"""The command line: arguments refused in one line with exit code 2, the help and the version,
and an argument made to cost answered short in little memory."""

import json
import pathlib
import subprocess
import sys
import unittest

from cli_support import (CLI, RUNNER, TIMEOUT, UNDER_WINE, VERSION, display_width,
                         environment_with, errors_of, locale_installed, run, text_of)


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


if __name__ == "__main__":
    unittest.main(verbosity=2)
