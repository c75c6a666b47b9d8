"""The program under one of the Windows versions Wine can report, from Windows 95 to Windows 10:
the start-up report names it, a run completes, the results window opens, a link reaches the
shell, a fault shows the error box, and the console companion reports the same system and
measures. On Windows 95, 98 and ME, whose Unicode window calls are stubs, the windows must be
ANSI windows, and their Czech text must still come out right; on the NT family they are Unicode
windows.

One session per version, under a Czech locale (ANSI code page 1250). CTest sets:
  VARNOK_WINDOWS_VERSION  the version Wine reports (HKCU\\Software\\Wine, Version)
  VARNOK_EXPECTED_OS      the report's operating-system line under it
  VARNOK_FAULTY_EXE       the test-only build that faults in the first run (VARNOK_FAULT)
  VARNOK_CLI              the console companion
  VARNOK_RECORDER         the stand-in for the mail program
"""

import json
import os
import unittest

from reference_table import expected_table
from test_results_and_links import MAIL_LINK, link_of, register_recorder, wait_received
from varnok_e2e import (CLICK_TEST, RUN_TEST, START_TIMEOUT_MS, SessionTest, assert_error_box,
                        cp1250)

WINDOWS_VERSION = os.environ["VARNOK_WINDOWS_VERSION"]
EXPECTED_OS = os.environ["VARNOK_EXPECTED_OS"]
FAULTY_EXE = os.environ["VARNOK_FAULTY_EXE"]
CLI = os.environ["VARNOK_CLI"]
WINDOWS_9X = WINDOWS_VERSION in ("win95", "win98", "winme")

MAIN_WINDOWS = ["main", "Memo1", "Button6", "Button7", "Label1", "Label2"]
RESULTS_WINDOWS = ["OPrgFrm", "OPrgFrm.Memo1", "OPrgFrm.BitBtn1"]


def unicode_commands(names):
    return [word for name in names for word in ("unicode", name)]


class WindowsVersion(SessionTest):
    @classmethod
    def setUpClass(cls):
        version = [(r"HKCU\Software\Wine", "Version", WINDOWS_VERSION, "REG_SZ")]
        cls.start_session("windows-" + WINDOWS_VERSION, registry=version,
                          before_start=register_recorder)
        drive = cls.session.drive
        cls.start = drive("wait-main", START_TIMEOUT_MS, "lines", "locale", "text", "Button7",
                          *unicode_commands(MAIN_WINDOWS))
        cls.session.screenshot("startup")
        cls.first_run = drive(*RUN_TEST, "lines")
        cls.results = drive("click", "Button7", "wait-results", "60000", "text", "OPrgFrm",
                            "memo", "OPrgFrm.Memo1", *unicode_commands(RESULTS_WINDOWS),
                            "press", "OPrgFrm.BitBtn1", "wait-results-gone")
        cls.link_click = drive("click", "Label1")
        cls.mails = wait_received(cls.session, 1)
        cls.closed = drive("close").one("close").flag("gone")
        cls.exit_code = cls.session.wait_exit() if cls.closed else None

        cls.cli_report = cls.session.wine_output(CLI, "report")
        cls.cli_bench = cls.session.wine_output(CLI, "bench", "--runs", "1", "--warmup", "0",
                                                "--json")

        # The build that faults in the fifth cycle of its first run, once the product has gone.
        cls.fault = None
        if cls.exit_code is not None:
            cls.session.start_program(FAULTY_EXE, "faulty.log")
            cls.fault = drive("wait-main", START_TIMEOUT_MS, *CLICK_TEST, "errorbox", "600000")
            cls.session.screenshot("error-box")

    def test_startup_report_names_the_system(self):
        lines = [r.cp1250() for r in self.start.all("line")]
        self.assertEqual(len(lines), 11, lines)
        self.assertEqual(lines[8], cp1250(EXPECTED_OS))

    def test_windows_are_ansi_on_95_98_me_and_unicode_on_nt(self):
        expected = "0" if WINDOWS_9X else "1"
        for records, names in [(self.start, MAIN_WINDOWS), (self.results, RESULTS_WINDOWS)]:
            for name in names:
                with self.subTest(window=name):
                    self.assertEqual(records.one("unicode", name=name).fields["value"], expected)

    def test_czech_text(self):
        start = [r.cp1250() for r in self.start.all("line")]
        self.assertEqual(start[0], cp1250("Přesnost typu Real"))
        self.assertTrue(start[9].startswith(cp1250("Paměť celkem/volná = ")), start[9])
        self.assertEqual(self.start.one("text", name="Button7").cp1250(), cp1250("Výsledky"))
        self.assertEqual(self.results.one("text", name="OPrgFrm").cp1250(), cp1250("Výsledky"))
        table = [r.cp1250() for r in self.results.all("line", name="OPrgFrm.Memo1")]
        self.assertEqual(table, expected_table())

    def test_a_run_completes_with_the_exact_sums(self):
        self.assertTrue(self.first_run.one("run").flag("done"))
        point = self.start.one("decimal-separator").cp1250()
        lines = [r.cp1250() for r in self.first_run.all("line")]
        self.assertEqual(len(lines), 7, lines)
        self.assertEqual(lines[:3], [cp1250("Výpočet Eulerova a Ludolfova čísla"),
                                     b"e  = 2" + point + b"71828182845905",
                                     cp1250("Pí = 3") + point + b"14159265358979"])

    def test_results_window_opens_and_closes(self):
        self.assertEqual(self.results.one("click", name="Button7").fields["hit"], "Button7")
        self.assertEqual(self.results.one("results").fields["owner"], "main")
        gone = self.results.one("results-gone")
        self.assertTrue(gone.flag("gone") and gone.flag("destroyed"), gone.fields)

    def test_label1_hands_the_shell_the_mail_link(self):
        self.assertEqual(self.link_click.one("click").fields["hit"], "Label1")
        self.assertEqual(len(self.mails), 1, "the recorder was not started")
        ansi, lossy, wide = self.mails[0]
        self.assertFalse(lossy)
        self.assertEqual(link_of(ansi), cp1250(MAIL_LINK), ansi.hex())
        self.assertEqual(link_of(wide), MAIL_LINK)

    def test_closing_ends_with_exit_code_zero(self):
        self.assertTrue(self.closed)
        self.assertEqual(self.exit_code, 0)

    def test_a_fault_shows_the_error_box(self):
        self.assertIsNotNone(self.fault, "the program did not end, so the faulting build "
                                         "was not started")
        assert_error_box(self, self.fault, "Floating point overflow.")

    def test_console_report_names_the_system(self):
        result = self.cli_report
        self.assertEqual(result.returncode, 0, result.stderr)
        # Windows programs read lines ended by CR LF, on every system.
        text = result.stdout.decode("utf-8")
        self.assertNotRegex(text, "[^\r]\n")
        lines = text.split("\r\n")
        self.assertEqual(lines[0], "Přesnost typu Real")
        self.assertEqual(lines[8], EXPECTED_OS)

    def test_console_bench_measures_with_its_checks_passed(self):
        result = self.cli_bench
        self.assertEqual(result.returncode, 0, result.stderr)
        bench = json.loads(result.stdout.decode("utf-8"))
        self.assertTrue(bench["checks_passed"])
        self.assertEqual(len(bench["runs_ms"]), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
