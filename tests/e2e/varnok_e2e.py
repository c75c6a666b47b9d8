"""Runs varnok.exe under Wine on a private X server and drives it with varnok_driver.exe, as
CTest describes the run (tests/e2e/CMakeLists.txt); the session itself is scripts/wine_session.py.

The paths come from the environment, set by CTest:
  VARNOK_EXE              the program
  VARNOK_DRIVER           the test driver
  VARNOK_E2E_DIR          where prefixes, logs and screenshots go
  VARNOK_PREFIX_TEMPLATE  optional: a prefix made once per test run, copied instead of a
                          new one of our own (which takes about 20 s)
  VARNOK_E2E_KEEP         optional: keep the session's prefix and logs for a look afterwards
"""

import collections
import os
import pathlib
import re
import subprocess
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import wine_session  # noqa: E402
# The driver's command sequences, for the tests to import from here.
from varnok_driver import CLICK_RESULTS, CLICK_TEST, RUN_TEST, START_TIMEOUT_MS  # noqa: E402,F401
from wine_session import remove_tree  # noqa: E402


def cp1250(text):
    """The program's bytes for a text: code page 1250."""
    return text.encode("cp1250")


def screenshot_colours(png, window):
    """How many pixels of each (r, g, b) colour a screenshot has in a screen rectangle given as
    left, top, right, bottom."""
    left, top, right, bottom = window
    histogram = subprocess.run(
        ["convert", str(png), "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
         "-format", "%c", "histogram:info:-"],
        check=True, capture_output=True, text=True, timeout=60).stdout
    counts = collections.Counter()
    for count, r, g, b in re.findall(r"(\d+): \(\s*(\d+),\s*(\d+),\s*(\d+)", histogram):
        counts[(int(r), int(g), int(b))] += int(count)
    return counts


def assert_error_box(test, records, message):
    """The error box as "errorbox" read it: captioned "Varnok", error icon, the message, OK."""
    box = records.one("errorbox")
    test.assertTrue(box.flag("found"))
    test.assertTrue(box.flag("icon"))
    test.assertEqual(records.one("errorbox-caption").text, "Varnok")
    test.assertEqual(records.one("errorbox-text").text, message)
    test.assertEqual([b.text for b in records.all("errorbox-button")], ["OK"])


def _required_path(variable):
    value = os.environ.get(variable)
    if not value:
        raise RuntimeError(f"{variable} is not set")
    path = pathlib.Path(value)
    if not path.exists():
        raise RuntimeError(f"{variable}={path} does not exist (not built yet?)")
    return path


def output_dir():
    """Where the sessions' prefixes, logs and screenshots go."""
    return pathlib.Path(os.environ.get("VARNOK_E2E_DIR", "e2e-output")).resolve()


class Session(wine_session.Session):
    """The program's session in a folder of its own under output_dir(): the program, the driver
    and the prefix to copy as CTest names them, and what an earlier session of the same name
    left removed first."""

    def __init__(self, name, before_start=None, registry=()):
        self.name = name
        self.out_dir = output_dir()
        # Xvfb has no window manager to draw frames; unmanaged, Wine draws caption and frame
        # itself as Windows would, and the screenshots show them.
        options = ["--unmanaged"]
        template = os.environ.get("VARNOK_PREFIX_TEMPLATE")
        if template and (pathlib.Path(template) / "system.reg").exists():
            options += ["--copy-of", template]
        super().__init__(self.out_dir / "sessions" / name, exe=_required_path("VARNOK_EXE"),
                         driver=_required_path("VARNOK_DRIVER"), prefix_options=options,
                         keep_prefix=bool(os.environ.get("VARNOK_E2E_KEEP")),
                         registry=registry, before_start=before_start)

    def start(self):
        if self.dir.exists():
            self.end_wineserver()
            remove_tree(self.dir)
        super().start()

    def screenshot(self, label):
        path = self.take_screenshot(self.out_dir / "screenshots" / f"{self.name}-{label}.png")
        print(f"screenshot: {path}", file=sys.stderr)
        return path


class SessionTest(unittest.TestCase):
    """Tests that look at one session of the program: start_session() in setUpClass starts it,
    and it is stopped after the class's tests however they went."""

    @classmethod
    def start_session(cls, name, before_start=None, registry=()):
        cls.session = Session(name, before_start=before_start, registry=registry)
        cls.addClassCleanup(cls.session.stop)
        cls.session.start()
        return cls.session
