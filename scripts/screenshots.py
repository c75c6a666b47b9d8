#!/usr/bin/env python3
"""Makes the README's screenshots from the real program under Wine, on a private Xvfb, with
Czech regional settings: the main window after a run, the results window, and the main window
with the pointer on the contact link and its hint shown. Writes small PNG files to docs/.

  python3 scripts/screenshots.py      (after scripts/setup.sh; builds what it needs)
"""

import pathlib
import subprocess
import sys
import tempfile

from varnok_driver import RUN_TEST, START_TIMEOUT_MS
from wine_session import Session

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build" / "win32"
DOCS = ROOT / "docs"


def build():
    subprocess.run(["cmake", "--preset", "win32"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "win32", "--target", "varnok", "varnok_driver"],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def union(*rects):
    return (min(r[0] for r in rects), min(r[1] for r in rects),
            max(r[2] for r in rects), max(r[3] for r in rects))


def save(screenshot, rect, name):
    """The rectangle of a screenshot as a small PNG: a palette of the colours it has, no time or
    other text chunks, so that the same picture gives the same file."""
    left, top, right, bottom = rect
    target = DOCS / name
    subprocess.run(["convert", str(screenshot), "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                    "+repage", "-strip", "-define", "png:exclude-chunks=date,time",
                    f"PNG8:{target}"], check=True)
    print(f"screenshots: {target.relative_to(ROOT)} ({target.stat().st_size} bytes)")


def main():
    build()
    DOCS.mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="varnok-screenshots-") as work:
        work = pathlib.Path(work)
        # A fresh prefix, unmanaged as the tests' are: Xvfb has no window manager, and Wine
        # draws caption and frame itself as Windows would.
        with Session(work / "session", exe=BUILD / "shell" / "varnok.exe",
                     driver=BUILD / "tests" / "e2e" / "varnok_driver.exe",
                     prefix_options=["--unmanaged"],
                     environment={"LC_ALL": "cs_CZ.UTF-8", "LANG": "cs_CZ.UTF-8"}) as session:
            drive = session.drive

            def screenshot(label):
                return session.take_screenshot(work / f"{label}.png")

            main_window = drive("wait-main", START_TIMEOUT_MS, *RUN_TEST, "rect",
                                "main").one("rect")
            save(screenshot("after-run"), main_window.pair("window"), "main-window.png")

            results = drive("click", "Button7", "wait-results", "wait-focus", "OPrgFrm.BitBtn1",
                            "rect", "OPrgFrm").one("rect")
            save(screenshot("results"), results.pair("window"), "results-window.png")

            # Closed with Enter on its OK; then the pointer onto the contact link, moved twice
            # as a real mouse would, until the link has grown to its hovered width and its hint
            # shows.
            width = drive("key", "return", "wait-main", START_TIMEOUT_MS, "activate", "rect",
                          "Label1").one("rect").pair("size")[0]
            hovered = drive("hover", "Label1", "wait-width", "Label1", "not", str(width),
                            "hover-client", "Label1", "10", "5", "hint", "rect", "main")
            hint = hovered.one("hint")
            if not hint.flag("found"):
                sys.exit("screenshots: the link's hint did not show")
            save(screenshot("hovered"),
                 union(hovered.one("rect").pair("window"), hint.pair("window")),
                 "hovered-link.png")
            drive("close")
    return 0


if __name__ == "__main__":
    sys.exit(main())
