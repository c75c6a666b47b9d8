"""An error while the start-up report is written (varnok_faulty.exe with VARNOK_FAULT=startup
divides by zero after the processor section): the error box shows it, and the main window is
still shown, with the lines written before the error."""

import unittest

from varnok_e2e import RUN_TEST, START_TIMEOUT_MS, SessionTest, assert_error_box, cp1250


class StartupError(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session("startup_error")
        cls.box = cls.session.drive("errorbox", START_TIMEOUT_MS)
        cls.session.screenshot("error-box")
        cls.shown = cls.session.drive("errorbox-ok", "wait-main", START_TIMEOUT_MS, "lines")
        cls.next_run = cls.session.drive(*RUN_TEST, "lines")
        cls.closed = cls.session.drive("close").one("close").flag("gone")
        cls.exit_code = cls.session.wait_exit() if cls.closed else None

    def test_error_box_shows_the_division_by_zero(self):
        assert_error_box(self, self.box, "Floating point division by zero.")

    def test_window_shows_the_lines_written_before_the_error(self):
        lines = [r.cp1250() for r in self.shown.all("line")]
        # Up to the second separator: heading, three precision lines, separator, clock and
        # signature lines, separator.
        self.assertEqual(len(lines), 8, lines)
        self.assertEqual(lines[0], cp1250("Přesnost typu Real"))
        self.assertEqual(lines[7], b"\x97" * 15)
        self.assertTrue(lines[5].startswith(b"CPU:  "), lines[5])

    def test_the_tool_is_usable_and_ends_with_exit_code_zero(self):
        self.assertTrue(self.next_run.one("run").flag("done"))
        self.assertEqual(len(self.next_run.all("line")), 7)
        self.assertTrue(self.closed)
        self.assertEqual(self.exit_code, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
