"""One press of "Test": the buttons, the pointer and the pane in every cycle of the run (held
there by the test-only build until the test has looked), the seven lines it leaves in the memo,
the process's priority class, and a clean exit afterwards. The date-time line follows the user's locale, so CTest runs this under
a Czech and an English one (LC_ALL)."""

import datetime
import os
import pathlib
import re
import shutil
import time
import unittest

from screen_shapes import Region, text_lines
from varnok_e2e import START_TIMEOUT_MS, SessionTest, cp1250
from x_cursor import wait_x_cursor, x_cursor


CYCLES = 10
# Only how long a line may take to reach the screen before the test gives up on it; a line that
# shows sooner is looked at at once.
PAINT_DEADLINE_S = 60


class BenchmarkRun(SessionTest):
    @classmethod
    def setUpClass(cls):
        holds = pathlib.Path(os.environ.get("VARNOK_E2E_DIR", "e2e-output")).resolve() / (
            "holds-" + _locale_tag())
        shutil.rmtree(holds, ignore_errors=True)
        holds.mkdir(parents=True)
        os.environ["VARNOK_HOLD_DIR"] = _windows_path(holds)
        cls.start_session("benchmark_run-" + _locale_tag())
        # The system's hourglass and arrow as the X server shows them, from a window of the
        # driver's own.
        cursors = {}

        def take_cursor(record):
            if record.tag == "show-cursor" and record.flag("ready"):
                cursors[record.fields["shape"]] = x_cursor(cls.session.display)

        cls.session.drive_watching(take_cursor, "show-cursor", "wait", "1000",
                                   "show-cursor", "arrow", "1000")
        cls.hourglass = cursors.get("wait")

        # The test-only build holds the run before each of its ten e series (VARNOK_HOLD_DIR):
        # it makes the file held-N and waits for release-N, which this test makes only once it
        # has looked: pointer and screen are sampled in the middle of the run, at any speed.
        cls.samples = {}  # by cycle
        memo_client = []

        def look_while_held(record):
            if record.tag == "rect" and record.fields.get("name") == "Memo1":
                left, top = record.pair("client_origin")
                width, height = record.pair("client")
                memo_client.append((left, top, left + width, top + height))
            cycle = _held_cycle(record)
            if cycle is not None and cycle not in cls.samples:
                # The pane's rows are painted by a thread of the program's own, which goes on
                # while the run is held: the line may reach the screen a moment after the hold.
                deadline = time.monotonic() + PAINT_DEADLINE_S
                while True:
                    shot = cls.session.screenshot(f"held-{cycle}")
                    lines = text_lines(shot, memo_client[0])
                    if len(lines) == 1 or time.monotonic() > deadline:
                        break
                cls.samples[cycle] = (x_cursor(cls.session.display), lines,
                                      Region(shot, memo_client[0]).pixels)
                (holds / f"release-{cycle}").touch()

        hold_commands = []
        for cycle in range(1, CYCLES + 1):
            hold_commands += ["wait-file", _windows_path(holds / f"held-{cycle}"),
                              "enabled", "Button6", "enabled", "Button7",
                              "wait-file", _windows_path(holds / f"release-{cycle}")]
        # The pointer comes to rest on Test before the click, as a hand brings it there: Wine
        # shows the cursor a program sets only over a window where it has seen the pointer
        # arrive, and a click sent at once after a jump could start the run before that.
        cls.session.drive("wait-main", START_TIMEOUT_MS, "hover", "Button6",
                          "hover-client", "Button6", "5", "5")
        cls.pointer_on_test = wait_x_cursor(cls.session.display, cursors.get("arrow"))
        cls.arrow = cursors.get("arrow")
        cls.records = cls.session.drive_watching(
            look_while_held,
            "wait-main", START_TIMEOUT_MS, "priority", "rect", "Memo1", "locale", "uptime", "clock",
            "click", "Button6", *hold_commands,
            "wait-idle", "enabled", "Button7", "uptime", "clock", "lines", "priority")
        cls.session.screenshot("after-run")
        cls.closed = cls.session.drive("close").one("close").flag("gone")
        cls.exit_code = cls.session.wait_exit() if cls.closed else None
        cls.lines = [r.cp1250() for r in cls.records.all("line")]

    def line(self, index):
        self.assertEqual(len(self.lines), 7, self.lines)
        return self.lines[index]

    def test_the_process_runs_in_the_real_time_class_after_start_up_and_after_a_run(self):
        real_time = 0x100
        self.assertEqual([r.number("class") for r in self.records.all("priority")],
                         [real_time, real_time])

    def test_every_cycle_is_held_with_the_hourglass_and_its_progress_line_alone(self):
        self.assertIsNotNone(self.hourglass, "the driver's window did not show the hourglass")
        self.assertEqual(self.pointer_on_test, self.arrow, "no arrow on Test before the click")
        self.assertEqual([r.flag("reached") for r in self.records.all("file")], [True] * 2 * CYCLES)
        self.assertEqual(sorted(self.samples), list(range(1, CYCLES + 1)))
        memo_width = self.records.one("rect", name="Memo1").pair("client")[0]
        for cycle, (cursor, lines, _) in sorted(self.samples.items()):
            with self.subTest(cycle=cycle):
                self.assertTrue(cursor == self.hourglass, "the pointer is no hourglass")
                # "Probíhá výpočet 1754!, zbývá N cyklů" at the pane's top, across most of its
                # width: the pane painted it without the message loop.
                self.assertEqual(len(lines), 1, lines)
                line_top, _, line_left, line_right = lines[0]
                self.assertLess(line_top, 10)
                self.assertGreater(line_right - line_left, memo_width // 2)

    def test_the_progress_line_changes_every_cycle(self):
        # The count of remaining cycles goes from 10 down to 1: ten different pictures.
        pictures = [pixels for _, _, pixels in self.samples.values()]
        self.assertEqual(len(pictures), CYCLES)
        self.assertEqual(len(set(pictures)), CYCLES)

    def test_click_reaches_the_test_button(self):
        self.assertEqual(self.records.one("click").fields["hit"], "Button6")

    def test_both_buttons_are_disabled_while_it_runs(self):
        for name in ["Button6", "Button7"]:
            with self.subTest(button=name):
                states = [r.flag("value") for r in self.records.all("enabled", name=name)]
                # One reading in each held cycle, then one after the run.
                self.assertEqual(states[:CYCLES], [False] * CYCLES)

    def test_both_buttons_are_enabled_again_afterwards(self):
        self.assertTrue(self.records.one("idle").flag("reached"), "Button6 stays disabled")
        self.assertTrue(self.records.all("enabled", name="Button7")[-1].flag("value"))

    def test_exactly_seven_lines_remain(self):
        self.assertEqual(len(self.lines), 7, self.lines)

    def test_fixed_lines(self):
        # The numbers are written with the locale's decimal separator.
        point = self.records.one("decimal-separator").cp1250()
        for index, expected in [
            (0, cp1250("Výpočet Eulerova a Ludolfova čísla")),
            (1, b"e  = 2" + point + b"71828182845905"),
            (2, cp1250("Pí = 3") + point + b"14159265358979"),
            (4, b"\x97" * 15),
        ]:
            with self.subTest(line=index):
                self.assertEqual(self.line(index), expected)

    def test_elapsed_time_line(self):
        match = re.fullmatch(cp1250("Výpočet trval ") + rb"(\d+) milisekund", self.line(3))
        self.assertIsNotNone(match, self.line(3))
        before, after = (r.number("ms") for r in self.records.all("uptime"))
        # The run happened between the two readings of the system's clock, so it cannot have
        # taken longer than they are apart.
        self.assertLessEqual(int(match[1]), after - before)

    def test_date_time_line_shows_the_local_time_in_the_locale_words(self):
        months = {r.number("number"): r.cp1250() for r in self.records.all("month")}
        days = {r.number("weekday"): r.cp1250() for r in self.records.all("day")}
        separator = self.records.one("time-separator").cp1250()

        def shown(moment):
            weekday = (moment.weekday() + 1) % 7  # Sunday 0, as the system numbers them
            return (f"{moment.day}. ".encode() + months[moment.month] + f" {moment.year}, ".encode()
                    + days[weekday] + f", {moment.hour:02d}".encode() + separator
                    + f"{moment.minute:02d}  hodin".encode())

        # Any minute from the click to the end of the run, read from the same clock.
        first, last = (_minute(r) for r in self.records.all("clock"))
        candidates = []
        while first <= last:
            candidates.append(shown(first))
            first += datetime.timedelta(minutes=1)
        self.assertIn(self.line(5), candidates)

    def test_uptime_line(self):
        match = re.fullmatch(cp1250("Od startu systému uběhlo ") + rb"(\d+)h (\d+)m (\d+)s",
                             self.line(6))
        self.assertIsNotNone(match, self.line(6))
        hours, minutes, seconds = (int(g) for g in match.groups())
        self.assertLess(minutes, 60)
        self.assertLess(seconds, 60)
        # Whole seconds of the system's clock between the click and the end of the run, however
        # the program rounds them.
        before_ms, after_ms = (r.number("ms") for r in self.records.all("uptime"))
        before, after = before_ms // 1000, -(-after_ms // 1000)
        total = hours * 3600 + minutes * 60 + seconds
        self.assertTrue(before <= total <= after, f"{total} s not in [{before}, {after}]")

    def test_closing_after_the_run_exits_with_code_0(self):
        self.assertTrue(self.closed, "the window stays")
        self.assertEqual(self.exit_code, 0)


def _minute(clock):
    return datetime.datetime(clock.number("year"), clock.number("month"), clock.number("day"),
                             clock.number("hour"), clock.number("minute"))


def _held_cycle(record):
    """The cycle N of a driver's "file" record that saw the program's held-N, or None."""
    if record.tag != "file" or not record.text or not record.flag("reached"):
        return None
    match = re.fullmatch(r"held-(\d+)", record.text.rsplit("\\", 1)[-1])
    return int(match[1]) if match else None


def _windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def _locale_tag():
    return (os.environ.get("LC_ALL") or os.environ.get("LANG") or "C").split(".")[0]


if __name__ == "__main__":
    unittest.main(verbosity=2)
