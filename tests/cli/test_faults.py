#!/usr/bin/env python3
"""Faults the program meets: a closed pipe or standard stream, a failed write, and a float fault
in the workload."""

import subprocess
import unittest

from cli_support import (CLI, CLI_FAULTY, RUNNER, TIMEOUT, UNDER_WINE, environment_with,
                         errors_of, run, text_of)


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


if __name__ == "__main__":
    unittest.main(verbosity=2)
