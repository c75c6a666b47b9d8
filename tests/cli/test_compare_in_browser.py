#!/usr/bin/env python3
"""compare's page as headless Chromium shows it and prints it."""

import collections
import html
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

from cli_support import TIMEOUT, bench_in_new_folder, run, text_of
from compare_page import page_of


CHROMIUM = shutil.which("chromium")


# The page in a frame of the width asked for (a window of headless Chromium is at least 500
# pixels wide), measured once it has loaded: how wide the page's document is against its
# window, where each text of a chart lies against its chart, and how many texts each row of a
# chart has.
PAGE_FRAME = """<!DOCTYPE html><html><head><meta charset="utf-8"></head><body style="margin:0">
<iframe src="{page}" style="border:0;width:{width}px;height:900px"></iframe>
<script>
addEventListener("load", () => {{
  const page = frames[0];
  const texts = [...page.document.querySelectorAll("svg text")].map(text => {{
    const box = text.getBoundingClientRect();
    const chart = text.ownerSVGElement.getBoundingClientRect();
    return [box.left - chart.left, chart.right - box.right];
  }});
  const rows = [...page.document.querySelectorAll("g.strip, g.measured, g.reference")].map(
    row => row.querySelectorAll("text").length);
  const measured = {{scroll: page.document.documentElement.scrollWidth,
                     window: page.innerWidth, texts, rows}};
  document.body.insertAdjacentHTML("beforeend",
    "<pre id=measured>" + JSON.stringify(measured) + "</pre>");
}});
</script></body></html>
"""


# Chromium's preferred colour scheme: 0 dark, 1 light.
COLOUR_SCHEMES = {"light": ["--blink-settings=preferredColorScheme=1"],
                  "dark": ["--force-dark-mode", "--blink-settings=preferredColorScheme=0"]}


def in_chromium(folder, url, *args):
    """Headless Chromium on `url` with nothing of its own beside it: no network of its own, a new
    empty profile, the sandbox only where it can work (not as root)."""
    assert CHROMIUM, "Chromium is not installed: scripts/setup.sh installs the package chromium"
    profile = tempfile.mkdtemp(prefix="profile-", dir=folder)
    command = [CHROMIUM, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", f"--user-data-dir={profile}", "--allow-file-access-from-files",
               "--window-size=1300,900", *args, url]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    return subprocess.run(command, capture_output=True, timeout=TIMEOUT, check=False,
                          stdin=subprocess.DEVNULL)


def png_top_row(png):
    """(width, the top row's pixels as (red, green, blue)) of an 8-bit RGB or RGBA PNG. The top
    row needs no row above it: each filter of its bytes takes the left neighbour at most."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    width, _, depth, kind = struct.unpack(">IIBB", png[16:26])
    assert depth == 8 and kind in (2, 6), (depth, kind)
    data, at = b"", 8
    while at < len(png):
        length, name = struct.unpack(">I4s", png[at:at + 8])
        if name == b"IDAT":
            data += png[at + 8:at + 8 + length]
        at += 12 + length
    size = 3 if kind == 2 else 4
    raw = zlib.decompressobj().decompress(data, 1 + width * size)
    row = bytearray(raw[1:1 + width * size])
    if raw[0] in (1, 3, 4):  # sub, average, Paeth: from the left neighbour (halved: average)
        for i in range(size, len(row)):
            row[i] = (row[i] + (row[i - size] // 2 if raw[0] == 3 else row[i - size])) & 0xFF
    return width, [tuple(row[i:i + 3]) for i in range(0, len(row), size)]


class ComparePageInBrowser(unittest.TestCase):
    """The page as a browser shows it, with a name of 300 characters, at 375, 800 and 1280
    pixels, light and dark, and printed. The long name's runs are three times this machine's,
    and both have enough runs for a verdict and an interval."""

    @classmethod
    def setUpClass(cls):
        cls.folder, saved = bench_in_new_folder("varnok-page-", 10)
        bench = json.loads(text_of(saved))
        pathlib.Path(cls.folder, "a.json").write_text(json.dumps(bench), encoding="utf-8")
        bench["machine"]["processor"] = "Procesor " + "W" * 291
        bench["runs_ms"] = [run_ms * 3 for run_ms in bench["runs_ms"]]
        bench["median_ms"] *= 3
        pathlib.Path(cls.folder, "long.json").write_text(json.dumps(bench), encoding="utf-8")
        made = run("compare", "a.json", "long.json", "--html", "page.html", cwd=cls.folder)
        if made.returncode != 0:
            raise AssertionError(made.stderr.decode("utf-8", errors="replace"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_nothing_overflows_the_window_and_the_charts_keep_their_labels(self):
        for width in (375, 800, 1280):
            with self.subTest(width=width):
                frame = pathlib.Path(self.folder, f"frame-{width}.html")
                frame.write_text(PAGE_FRAME.format(page="page.html", width=width),
                                 encoding="utf-8")
                shown = in_chromium(self.folder, frame.as_uri(), "--dump-dom")
                self.assertEqual(shown.returncode, 0, shown.stderr[-2000:])
                found = re.search(r'<pre id="measured">(.*?)</pre>',
                                  shown.stdout.decode("utf-8"))
                self.assertIsNotNone(found, shown.stdout[-2000:])
                measured = json.loads(html.unescape(found.group(1)))
                self.assertEqual(measured["window"], width)
                self.assertLessEqual(measured["scroll"], measured["window"], measured)
                # A name and a time a row: the 2 measured machines' strips, then 12 bars.
                self.assertEqual(measured["rows"], [2] * (2 + 12))
                for left, right in measured["texts"]:
                    self.assertGreaterEqual(left, 0, measured["texts"])
                    self.assertGreaterEqual(right, 0, measured["texts"])

    def test_the_long_name_is_shortened_in_lines_never_squeezed(self):
        text = pathlib.Path(self.folder, "page.html").read_text(encoding="utf-8")
        for stretching in ("textlength", "lengthadjust", "letter-spacing"):
            self.assertFalse(stretching in text.lower(), stretching)
        page = page_of(text)
        long_rows = [group for group in page.strips + page.bars
                     if "Procesor WWW" in group["title"]]
        self.assertEqual(len(long_rows), 2)  # its strip and its bar
        for row in long_rows:
            first, second = row["texts"][0].split(" ", 2)[1:]  # "►", "Procesor", "WWW…"
            self.assertEqual(first, "Procesor")
            self.assertTrue(second.startswith("WWW") and second.endswith("…"), second)

    def test_the_colours_follow_the_preferred_scheme(self):
        # The screenshot's top row is the page's margin: its background, but for the scroll bar.
        for width in (375, 800, 1280):
            for scheme, switches in COLOUR_SCHEMES.items():
                with self.subTest(width=width, scheme=scheme):
                    screenshot = pathlib.Path(self.folder, f"page-{width}-{scheme}.png")
                    shot = in_chromium(self.folder,
                                       pathlib.Path(self.folder, "page.html").as_uri(),
                                       f"--screenshot={screenshot}",
                                       f"--window-size={max(width, 500)},900", *switches)
                    self.assertEqual(shot.returncode, 0, shot.stderr[-2000:])
                    shot_width, row = png_top_row(screenshot.read_bytes())
                    self.assertEqual(shot_width, max(width, 500))
                    (background, count), = collections.Counter(row).most_common(1)
                    self.assertGreater(count, 0.9 * len(row), set(row))
                    brightness = sum(background) / 3
                    if scheme == "dark":
                        self.assertLess(brightness, 64, background)
                    else:
                        self.assertGreater(brightness, 224, background)

    def test_printed_with_no_heading_left_at_a_page_foot(self):
        # Names of these lengths make the table end where, printed with no rule against it,
        # the heading of the files (300) or of the bars (600) is the last line of a sheet.
        for letters in (300, 600):
            with self.subTest(letters=letters):
                bench = json.loads(pathlib.Path(self.folder, "long.json").read_text("utf-8"))
                bench["machine"]["processor"] = "Procesor " + "W" * letters
                pathlib.Path(self.folder, "longer.json").write_text(json.dumps(bench), "utf-8")
                made = run("compare", "a.json", "longer.json", "--html", "print.html",
                           cwd=self.folder)
                self.assertEqual(made.returncode, 0, made.stderr)
                self.assert_no_heading_ends_a_sheet(pathlib.Path(self.folder, "print.html"))

    def test_printed_with_the_verdicts_the_spread_and_the_files(self):
        page = pathlib.Path(self.folder, "page.html")
        table = page_of(page.read_text(encoding="utf-8")).rows
        text = self.printed_text(page)
        if text is None:
            self.skipTest("pdftotext (poppler-utils) is not installed")
        # pdftotext breaks the lines where the sheet did: compared without blanks.
        printed = re.sub(r"\s", "", text)
        # Wherever they rank: under QEMU this machine is slower than some reference machines.
        measured = [row for row in table if row[1].startswith("►")]
        self.assertEqual(len(measured), 2, table)
        for row in measured:
            # Factor, MAD, range and verdict, as the table has them.
            for cell in row[5:9]:
                self.assertIn(re.sub(r"\s", "", cell), printed, cell)
        self.assertIn("pomalejšínežzáklad", printed)
        self.assertIn("„a.json“:10běhů", printed)
        self.assertIn("„long.json“:10běhů", printed)

    def printed_text(self, page):
        """The page printed to PDF, as pdftotext reads it (None without pdftotext)."""
        pdf = pathlib.Path(self.folder, "page.pdf")
        if pdf.exists():
            pdf.unlink()
        printed = in_chromium(self.folder, page.as_uri(), f"--print-to-pdf={pdf}",
                              "--no-pdf-header-footer")
        self.assertEqual(printed.returncode, 0, printed.stderr[-2000:])
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF-"))
        if not shutil.which("pdftotext"):
            return None
        return subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, check=True,
                              timeout=TIMEOUT).stdout.decode("utf-8")

    def assert_no_heading_ends_a_sheet(self, page):
        text = self.printed_text(page)
        if text is None:
            self.skipTest("pdftotext (poppler-utils) is not installed")
        headings = set(re.findall(r"<h[12]>(.*?)</h[12]>", page.read_text(encoding="utf-8")))
        # The title, the files' heading, the runs' heading, the bars' heading.
        self.assertEqual(len(headings), 4)
        pages = [[line.strip() for line in sheet.splitlines() if line.strip()]
                 for sheet in text.split("\f")]
        pages = [sheet for sheet in pages if sheet]
        self.assertGreater(len(pages), 1)
        self.assertEqual(headings - {line for sheet in pages for line in sheet}, set())
        for sheet in pages:
            self.assertNotIn(sheet[-1], headings, sheet[-5:])


if __name__ == "__main__":
    unittest.main(verbosity=2)
