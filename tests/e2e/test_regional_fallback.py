"""Regional settings the program cannot take: separators longer than one character. The user's
settings say "<>" for the decimal separator and ".." for thousands; the program falls back to
"." and "," in every line it writes. (Wine takes no time separator from the prefix's settings at
start-up; that fallback is covered where the settings change while the program runs.)"""

import unittest

from varnok_e2e import RUN_TEST, START_TIMEOUT_MS, SessionTest, cp1250

INTERNATIONAL = r"HKCU\Control Panel\International"


class RegionalFallback(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session("regional_fallback", registry=[
            (INTERNATIONAL, "sDecimal", "<>", "REG_SZ"),
            (INTERNATIONAL, "sThousand", "..", "REG_SZ"),
        ])
        cls.startup = cls.session.drive("wait-main", START_TIMEOUT_MS, "locale", "lines")
        cls.run_records = cls.session.drive(*RUN_TEST, "lines")

    def test_the_settings_are_in_force_for_the_system(self):
        self.assertEqual(self.startup.one("decimal-separator").cp1250(), b"<>")
        self.assertEqual(self.startup.one("thousands-separator").cp1250(), b"..")

    def test_start_up_report_uses_the_default_separators(self):
        lines = [r.cp1250() for r in self.startup.all("line")]
        self.assertEqual(lines[1], b"X=X-1/3      -1.29535054557706E-16")
        self.assertRegex(lines[5], rb"^CPU:  \d+\.\d\d MHz  ")
        self.assertIn(b"= 2,049 / ", lines[9])

    def test_run_uses_the_default_separators(self):
        lines = [r.cp1250() for r in self.run_records.all("line")]
        self.assertEqual(lines[1], b"e  = 2.71828182845905")
        self.assertEqual(lines[2], cp1250("Pí = 3.14159265358979"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
