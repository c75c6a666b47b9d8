"""The program's Czech text under a locale whose ANSI code page is not the program's own 1250
(CTest runs it under en_US.UTF-8, where Wine's is 1252, which lacks ě, č, ř, ů and more): the
captions of both windows, the labels' hints and the reference table read back letter for letter
through the wide API."""

import os
import unittest

from reference_table import expected_table
from varnok_e2e import START_TIMEOUT_MS, SessionTest, cp1250

LOCALE_TAG = os.environ.get("LC_ALL", "C").split(".")[0]


# Window name and its caption, main window first, then the results window.
CAPTIONS = [
    ("main", "Varnok 1.2"),
    ("Button6", "Test"),
    ("Button7", "Výsledky"),
    ("Label1", "info@varnok.cz"),
    ("Label2", "www programu"),
    ("OPrgFrm", "Výsledky"),
    ("OPrgFrm.BitBtn1", "OK"),
]

# Label and the hint that pops up over it.
HINTS = [
    ("Label2", "Stáhni si novější verzi"),
    ("Label1", "Odešli svůj výsledek"),
]


class CzechText(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session(f"czech-text-{LOCALE_TAG}")
        drive = cls.session.drive
        main_names = [name for name, _ in CAPTIONS if not name.startswith("OPrgFrm")]
        commands = ["wait-main", START_TIMEOUT_MS]
        for name in main_names:
            commands += ["text", name]
        cls.main = drive(*commands)
        # One label after the other, the pointer off both in between, so that the hint read
        # is the one of the label under the pointer.
        cls.hints = {}
        for label, _ in HINTS:
            cls.hints[label] = drive("hover", label, "hover-client", label, "10", "5", "hint",
                                     "hover-client", "main", "4", "262", "hint-gone")
        commands = ["press", "Button7", "wait-results"]
        for name, _ in CAPTIONS:
            if name not in main_names:
                commands += ["text", name]
        cls.results = drive(*commands, "memo", "OPrgFrm.Memo1")
        cls.session.screenshot("results")
        cls.closing = drive("wait-results", "press", "OPrgFrm.BitBtn1", "wait-results-gone")

    def test_captions(self):
        for name, caption in CAPTIONS:
            with self.subTest(window=name):
                records = self.results if name.startswith("OPrgFrm") else self.main
                self.assertEqual(records.one("text", name=name).cp1250(), cp1250(caption))

    def test_hints(self):
        for label, text in HINTS:
            with self.subTest(label=label):
                records = self.hints[label]
                self.assertEqual(records.one("hover").fields["hit"], label)
                hint = records.one("hint")
                self.assertTrue(hint.flag("found"), "no hint pop-up")
                self.assertEqual(hint.cp1250(), cp1250(text))
                self.assertTrue(records.one("hint-gone").flag("gone"), "the hint stays")

    def test_results_table(self):
        lines = [r.cp1250() for r in self.results.all("line", name="OPrgFrm.Memo1")]
        self.assertEqual(lines, expected_table())
        self.assertFalse(self.results.one("lines").flag("trailing_break"))

    def test_ok_closes_the_results_window(self):
        gone = self.closing.one("results-gone")
        self.assertTrue(gone.flag("gone") and gone.flag("destroyed"), gone.fields)


if __name__ == "__main__":
    unittest.main(verbosity=2)
