#!/usr/bin/env python3
"""Makes the README's screenshots from the real program under Wine, on a private Xvfb, with
Czech regional settings: the main window after a run, the results window, and the main window
with the pointer on the contact link and its hint shown. Writes small PNG files to docs/.

  python3 scripts/screenshots.py      (after scripts/setup.sh; builds what it needs)
"""

import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUILD = ROOT / "build" / "win32"
DOCS = ROOT / "docs"
sys.path.insert(0, str(ROOT / "tests" / "e2e"))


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
        os.environ.update(VARNOK_EXE=str(BUILD / "shell" / "varnok.exe"),
                          VARNOK_DRIVER=str(BUILD / "tests" / "e2e" / "varnok_driver.exe"),
                          VARNOK_E2E_DIR=work, LC_ALL="cs_CZ.UTF-8", LANG="cs_CZ.UTF-8")
        from varnok_e2e import RUN_TEST, Session

        with Session("screenshots") as session:
            drive = session.drive
            main_window = drive("wait-main", "120000", *RUN_TEST, "rect", "main").one("rect")
            save(session.screenshot("after-run"), main_window.pair("window"), "main-window.png")

            results = drive("click", "Button7", "wait-results", "wait-focus", "OPrgFrm.BitBtn1",
                            "rect", "OPrgFrm").one("rect")
            save(session.screenshot("results"), results.pair("window"), "results-window.png")

            # Closed with Enter on its OK; then the pointer onto the contact link, moved twice
            # as a real mouse would, until the link has grown to its hovered width and its hint
            # shows.
            width = drive("key", "return", "wait-main", "120000", "activate", "rect",
                          "Label1").one("rect").pair("size")[0]
            hovered = drive("hover", "Label1", "wait-width", "Label1", "not", str(width),
                            "hover-client", "Label1", "10", "5", "hint", "rect", "main")
            hint = hovered.one("hint")
            if not hint.flag("found"):
                sys.exit("screenshots: the link's hint did not show")
            save(session.screenshot("hovered"),
                 union(hovered.one("rect").pair("window"), hint.pair("window")),
                 "hovered-link.png")
            drive("close")
    return 0


if __name__ == "__main__":
    sys.exit(main())
