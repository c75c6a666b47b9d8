"""The start-up report as the window shows it when it first appears: eleven lines in their order,
the operating-system line of the Windows version Wine reports, and numbers in the user's
regional settings. CTest runs it once per case: VARNOK_WINDOWS_VERSION names the version Wine
is set to (none: Wine's default, Windows 7) and VARNOK_EXPECTED_OS the line the report must
show; LC_ALL chooses the locale."""

import os
import re
import unittest

from varnok_e2e import START_TIMEOUT_MS, SessionTest, cp1250

WINDOWS_VERSION = os.environ.get("VARNOK_WINDOWS_VERSION", "")
EXPECTED_OS = os.environ["VARNOK_EXPECTED_OS"]


class StartupReport(SessionTest):
    @classmethod
    def setUpClass(cls):
        name = "startup_report-" + (WINDOWS_VERSION or "default") + "-" + \
            os.environ.get("LC_ALL", "C").split(".")[0]
        version = [(r"HKCU\Software\Wine", "Version", WINDOWS_VERSION, "REG_SZ")]
        cls.start_session(name, registry=version if WINDOWS_VERSION else [])
        # The lines are read the moment the window is first visible: the report must be there.
        cls.records = cls.session.drive("wait-main", START_TIMEOUT_MS, "lines", "locale")
        cls.session.screenshot("startup")
        cls.lines = [r.cp1250() for r in cls.records.all("line")]
        cls.point = cls.records.one("decimal-separator").cp1250()
        cls.thousands = cls.records.one("thousands-separator").cp1250()

    def test_the_window_opens_with_all_eleven_lines(self):
        self.assertEqual(len(self.lines), 11, self.lines)

    def test_precision_lines_and_separators(self):
        p = self.point
        expected = {
            0: cp1250("Přesnost typu Real"),
            1: b"X=X-1/3      -1" + p + b"29535054557706E-16",
            2: b"X=2/3-1/2    -2" + p + b"77555756156289E-17",
            3: b"X=X/2          5" + p + b"42101086242752E-20",
            4: b"\x97" * 15,
            7: b"\x97" * 15,
        }
        for index, line in expected.items():
            with self.subTest(line=index):
                self.assertEqual(self.lines[index], line)

    def test_processor_lines(self):
        clock = re.fullmatch(rb"CPU:  (\d+)" + re.escape(self.point) + rb"\d\d MHz  ([\x20-\x7e]{1,12})",
                             self.lines[5])
        self.assertIsNotNone(clock, self.lines[5])
        self.assertGreater(int(clock[1]), 0)
        self.assertRegex(self.lines[6], rb"^Typ: [0-3]  Family: \d{1,2}  Model: \d{1,2}  Stepping: \d{1,2}$")

    def test_operating_system_line(self):
        self.assertEqual(self.lines[8], cp1250(EXPECTED_OS))

    def test_memory_lines_grouped_in_the_locale(self):
        amount = rb"(\d{1,3}(?:" + re.escape(self.thousands) + rb"\d{3})*)?"
        for index, label in [(9, "Paměť celkem/volná = "), (10, "Virtul. celkem/volná = ")]:
            with self.subTest(line=index):
                match = re.fullmatch(re.escape(cp1250(label)) + amount + rb" / " + amount + rb" MB",
                                     self.lines[index])
                self.assertIsNotNone(match, self.lines[index])
                total = int(match[1].replace(self.thousands, b""))
                free = int((match[2] or b"0").replace(self.thousands, b""))
                self.assertLessEqual(free, total + 1)
        # A program that is not large-address-aware sees at most 2 GiB - 1 bytes of physical
        # memory: shown one megabyte higher, 2049.
        physical = self.lines[9]
        self.assertIn(b"= 2" + self.thousands + b"049 / ", physical)


if __name__ == "__main__":
    unittest.main(verbosity=2)
