"""The control word after the platform's own code: the common controls (loaded at start), the
results window and a link handed to the shell all run before the second run, and both runs
compute with control word 0x1332 (the test-only varnok_faulty.exe, faulting nowhere, logs the
control word each e series starts with) and give the exact sums."""

import os
import unittest

from test_results_and_links import register_recorder, wait_received
from varnok_e2e import RUN_TEST, START_TIMEOUT_MS, SessionTest, cp1250, output_dir

# The defined bits of the control word; bit 6 is reserved and reads back as 1 on real
# processors.
DEFINED_BITS = 0x1F3F


class ControlWordAfterPlatformCode(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.log = output_dir() / "control_word.log"
        cls.log.unlink(missing_ok=True)
        os.environ["VARNOK_CONTROL_WORD_LOG"] = "Z:" + str(cls.log).replace("/", "\\")
        cls.start_session("control_word", before_start=register_recorder)
        drive = cls.session.drive
        cls.first_run = drive("wait-main", START_TIMEOUT_MS, *RUN_TEST, "lines")
        drive("click", "Button7", "wait-results", "60000", "key", "return",
              "wait-results-gone", "30000")
        drive("click", "Label1")
        cls.mails = wait_received(cls.session, 1)
        cls.second_run = drive(*RUN_TEST, "lines")
        drive("close")

    def test_the_link_reached_the_shell(self):
        self.assertEqual(len(self.mails), 1)

    def test_every_e_series_of_both_runs_starts_with_0x1332(self):
        words = self.log.read_text(encoding="ascii").split()
        self.assertEqual(len(words), 20, words)
        self.assertEqual({int(w, 16) & DEFINED_BITS for w in words}, {0x1332}, words)

    def test_both_runs_give_the_exact_sums(self):
        for records in [self.first_run, self.second_run]:
            lines = [r.cp1250() for r in records.all("line")]
            self.assertEqual(lines[1:3], [b"e  = 2.71828182845905", cp1250("Pí = 3.14159265358979")])


if __name__ == "__main__":
    unittest.main(verbosity=2)
