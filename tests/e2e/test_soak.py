"""Soak: in one process, 300 benchmark runs and 300 openings and closings of the results window.
Every run must leave its seven lines with the right e and pi lines, every results window must go
again, and the program's private memory must not grow beyond a small constant once the first
rounds have warmed it up. (Wine's GetGuiResources answers 0, so the count of the program's own
windows stands in for the USER objects.)

Private memory is the anonymous memory of the program's 32-bit address space, the mappings below
4 GiB: where a 64-bit kernel cannot run 32-bit code, QEMU runs the program and keeps its own
translation caches above that line; they move with what QEMU translates, not with the program."""

import os
import re
import subprocess
import unittest

from varnok_e2e import RUN_TEST, START_TIMEOUT_MS, SessionTest

ROUNDS = int(os.environ.get("VARNOK_SOAK_ROUNDS", "300"))
BATCH = 10
WARM_UP_BATCHES = 5
# The heaps grow in steps of some ten kilobytes now and then; a leak of a kilobyte a round, as
# Wine's edit control once showed, adds 250 kB over the rounds after warm-up.
ALLOWED_GROWTH_KB = 128
ADDRESS_SPACE_32 = 1 << 32


def private_kb(pid):
    """Anonymous memory of the mappings in the program's 32-bit address space, in kB."""
    total = 0
    start = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            mapping = re.match(r"^([0-9a-f]+)-[0-9a-f]+ ", line)
            if mapping:
                start = int(mapping.group(1), 16)
            elif line.startswith("Anonymous:") and start < ADDRESS_SPACE_32:
                total += int(line.split()[1])
    return total


class Soak(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session("soak")
        cls.session.drive("wait-main", START_TIMEOUT_MS)
        cls.pid = cls.session.program_pid()
        cls.memory = []
        cls.window_counts = []
        cls.runs = []
        cls.results_closed = []
        round_commands = [*RUN_TEST, "lines",
                          "press", "Button7", "wait-results", "60000",
                          "press", "OPrgFrm.BitBtn1", "wait-results-gone", "60000"]
        for batch in range(ROUNDS // BATCH):
            records = cls.session.drive(*(round_commands * BATCH))
            lines = [r.cp1250() for r in records.all("line")]
            cls.runs += [lines[i:i + 7] for i in range(0, len(lines), 7)]
            cls.results_closed += [r.flag("destroyed") for r in records.all("results-gone")]
            cls.memory.append(private_kb(cls.pid))
            cls.window_counts.append(cls.window_count())
        cls.session.screenshot("after-soak")
        print(f"soak: private memory kB per batch of {BATCH}: {cls.memory}")
        print(f"soak: windows of the program per batch: {cls.window_counts}")

    @classmethod
    def window_count(cls):
        out = subprocess.run(["xwininfo", "-display", cls.session.display, "-root", "-tree"],
                             capture_output=True, text=True).stdout
        return len(re.findall(r"^\s+0x[0-9a-f]+ ", out, re.M))

    def test_every_run_leaves_its_seven_lines(self):
        self.assertEqual(len(self.runs), ROUNDS)
        for number, lines in enumerate(self.runs, 1):
            with self.subTest(run=number):
                self.assertEqual(len(lines), 7)
                self.assertEqual(lines[1], b"e  = 2.71828182845905")
                self.assertEqual(lines[2], "Pí = 3.14159265358979".encode("cp1250"))

    def test_every_results_window_is_destroyed(self):
        self.assertEqual(len(self.results_closed), ROUNDS)
        self.assertTrue(all(self.results_closed))

    def test_private_memory_stays_flat(self):
        settled = self.memory[WARM_UP_BATCHES - 1]
        self.assertLessEqual(max(self.memory[WARM_UP_BATCHES:]) - settled, ALLOWED_GROWTH_KB,
                             self.memory)

    def test_window_count_stays_flat(self):
        settled = self.window_counts[WARM_UP_BATCHES - 1]
        self.assertLessEqual(max(self.window_counts[WARM_UP_BATCHES:]), settled, self.window_counts)


if __name__ == "__main__":
    unittest.main(verbosity=2)
