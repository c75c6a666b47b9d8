#!/usr/bin/env python3
"""The companion's files written as on Windows 95, 98 and ME, under Wine: write_in_steps.exe
(the replacing without MoveFileEx) over an existing file and a new one, and on a full and a
read-only disk, where the existing file must stay byte for byte as it was and nothing else be
left.

    write_in_steps.py WRITER_EXE"""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
import tiny_disk  # noqa: E402

WRITER = os.path.abspath(sys.argv.pop(1))
OLD = b'{"program": "varnok-cli", "runs_ms": [24.16]}\r\n'


def write(folder, name, text):
    return subprocess.run(["wine", WRITER, name, text], cwd=folder, capture_output=True,
                          timeout=600, check=False)


class WriteInSteps(unittest.TestCase):
    def test_an_existing_file_is_replaced_and_a_new_one_made_with_nothing_left(self):
        with tempfile.TemporaryDirectory() as folder:
            pathlib.Path(folder, "old.json").write_bytes(OLD)
            for name in ("old.json", "new.json"):
                result = write(folder, name, "replaced")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(pathlib.Path(folder, name).read_bytes(), b"replaced\r\n")
            self.assertEqual(sorted(os.listdir(folder)), ["new.json", "old.json"])

    @unittest.skipUnless(tiny_disk.can_mount(), "mounting a tmpfs needs root")
    def test_a_full_or_read_only_disk_leaves_the_file_as_it_was(self):
        for full in (True, False):
            with self.subTest(full=full), tiny_disk.tiny_disk() as disk:
                pathlib.Path(disk, "old.json").write_bytes(OLD)
                if full:
                    tiny_disk.fill(disk)
                else:
                    tiny_disk.make_read_only(disk)
                result = write(disk, "old.json", "x" * 8192)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(b"old.json cannot be written: ", result.stderr)
                self.assertEqual(tiny_disk.snapshot(disk), {"old.json": OLD})


if __name__ == "__main__":
    unittest.main(verbosity=2)
