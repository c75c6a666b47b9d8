"""A change of the regional settings while the program runs. The settings are changed inside the
program's process, as the Control Panel changes them for every process on Windows (Wine keeps
them per process), and then announced with the settings-change message. The program keeps the
settings it has until the announcement, leaves the lines already written as they are, and the
next run uses the new settings; a separator it cannot take falls back as at start-up."""

import re
import unittest

from varnok_e2e import RUN_TEST, START_TIMEOUT_MS, SessionTest, cp1250

RUN = [*RUN_TEST, "lines"]
DATE_LINE = re.compile(rb"^\d{1,2}\. [A-Za-z]+ \d{4}, [A-Za-z]+, \d\d(.)\d\d  hodin$")


def pane(records):
    return [r.cp1250() for r in records.all("line")]


class RegionalChange(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session("regional_change")
        drive = cls.session.drive
        cls.first = drive("wait-main", START_TIMEOUT_MS, *RUN)
        cls.changed = drive("set-locale", "sDecimal", ",", "set-locale", "sThousand", ".",
                            "set-locale", "sTime", ".")
        cls.unannounced = drive(*RUN)
        cls.announced = drive("announce-settings", "lines")
        cls.after = drive(*RUN)
        # Longer than one character: cannot be taken.
        cls.fallback = drive("set-locale", "sDecimal", "<>", "set-locale", "sTime", "::",
                             "announce-settings", *RUN)

    def numbers_and_time_separator(self, lines):
        date = DATE_LINE.match(lines[5])
        self.assertIsNotNone(date, lines[5])
        return lines[1], lines[2], date.group(1)

    def test_the_settings_are_changed_in_the_program(self):
        for record in self.changed.all("set-locale") + self.fallback.all("set-locale"):
            with self.subTest(item=record.fields["item"]):
                self.assertTrue(record.flag("ok"))

    def test_each_run_uses_the_settings_announced_before_it(self):
        english = (b"e  = 2.71828182845905", cp1250("Pí = 3.14159265358979"), b":")
        cases = [
            ("at start-up", self.first, english),
            ("changed, not yet announced", self.unannounced, english),
            ("announced", self.after,
             (b"e  = 2,71828182845905", cp1250("Pí = 3,14159265358979"), b".")),
            ("announced, not takeable", self.fallback,
             (b"e  = 2.71828182845905", cp1250("Pí = 3.14159265358979"), b":")),
        ]
        for label, records, expected in cases:
            with self.subTest(run=label):
                lines = pane(records)
                self.assertEqual(len(lines), 7, lines)
                self.assertEqual(self.numbers_and_time_separator(lines), expected)

    def test_lines_already_written_stay_as_they_are(self):
        self.assertEqual(pane(self.announced), pane(self.unannounced))


if __name__ == "__main__":
    unittest.main(verbosity=2)
