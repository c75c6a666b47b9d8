"""An error while the results window is shown (the test-only varnok_faulty.exe with
VARNOK_FAULT=results faults once its first results window is on the screen): the window is
destroyed all the same, the error box shows the error with a full stop, the main window takes
input again, and both the results window and a run work afterwards."""

import unittest

from varnok_e2e import (CLICK_RESULTS, RUN_TEST, START_TIMEOUT_MS, SessionTest, assert_error_box,
                        cp1250)


class ErrorWhileResultsShow(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session("results_error")
        drive = cls.session.drive
        cls.failed = drive("wait-main", START_TIMEOUT_MS, *CLICK_RESULTS, "errorbox", "60000",
                           "wait-results-gone", "0")
        cls.session.screenshot("error-box")
        cls.after_ok = drive("errorbox-ok", "enabled", "main", "enabled", "Button6",
                             "enabled", "Button7")
        # The next display works and closes as usual.
        cls.again = drive("press", "Button7", "wait-results", "60000", "memo", "OPrgFrm.Memo1",
                          "key", "return", "wait-results-gone", "30000", "enabled", "main")
        cls.next_run = drive(*RUN_TEST, "lines")
        cls.closed = drive("close").one("close").flag("gone")
        cls.exit_code = cls.session.wait_exit() if cls.closed else None

    def test_error_box_shows_the_message_with_a_full_stop(self):
        assert_error_box(self, self.failed, "Floating point division by zero.")

    def test_the_results_window_is_destroyed_before_the_box_shows(self):
        # Waited for zero milliseconds: it had to be gone already, not hidden and not pending.
        self.assertTrue(self.failed.one("results-gone").flag("gone"))

    def test_the_main_window_takes_input_again(self):
        for name in ["main", "Button6", "Button7"]:
            with self.subTest(window=name):
                self.assertTrue(self.after_ok.one("enabled", name=name).flag("value"))

    def test_the_next_display_shows_the_table_and_closes(self):
        lines = [r.cp1250() for r in self.again.all("line")]
        self.assertEqual(len(lines), 40)
        self.assertEqual(lines[1], cp1250("      Procesor: PIII 866MHz"))
        gone = self.again.one("results-gone")
        self.assertTrue(gone.flag("gone"))
        self.assertTrue(gone.flag("destroyed"))
        self.assertTrue(self.again.one("enabled", name="main").flag("value"))

    def test_a_run_completes_afterwards(self):
        lines = [r.cp1250() for r in self.next_run.all("line")]
        self.assertEqual(lines[-7:][0], cp1250("Výpočet Eulerova a Ludolfova čísla"))
        # Czech regional settings: a decimal comma.
        self.assertEqual(lines[-6], b"e  = 2,71828182845905")
        self.assertEqual(lines[-5], cp1250("Pí = 3,14159265358979"))

    def test_closing_ends_with_exit_code_zero(self):
        self.assertTrue(self.closed)
        self.assertEqual(self.exit_code, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
