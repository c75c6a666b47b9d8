#!/usr/bin/env python3
"""compare: saved results of bench --json ranked together, as text, JSON and a page, and the
files it refuses."""

import json
import math
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import tempfile
import unittest

import jsonschema

from cli_support import (CLI, POINT, RUNNER, SCHEMA, TEXT_COLUMNS, TIMEOUT, UNDER_WINE,
                         display_width, environment_with, errors_of, lines_of, ranking_rows_of,
                         run, text_of)
from compare_page import linear_position, page_of


REFERENCE_MS = {"PIII 866MHz": 290, "Athlon 1GHz": 445, "Duron 1GHz": 455,
                "Celeron 450MHz": 570, "Celeron 366MHz": 685, "P II 350MHz": 715,
                "AMD 266MHz": 2260, "P 133MHz": 2170, "486 100MHz": 7470, "486 66MHz": 12333}


class Compare(unittest.TestCase):
    """Saved results of bench --json ranked together: two real files of this machine."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="varnok-compare-")
        cls.benches = []
        for name in ("first.json", "second.json"):
            result = run("bench", "--runs", "2", "--warmup", "0", "--json")
            if result.returncode != 0:
                raise AssertionError(result.stderr.decode("utf-8", errors="replace"))
            with open(os.path.join(cls.folder, name), "wb") as saved:
                saved.write(result.stdout)
            cls.benches.append(json.loads(result.stdout.decode("utf-8")))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def compare(self, *args, env=None):
        # Names relative to the folder: the same for a Linux program and one under Wine.
        return run("compare", *args, cwd=self.folder, env=env)

    def path(self, name):
        return os.path.join(self.folder, name)

    def measured_name(self):
        """The processor either file names: its machine's, or (before bench --json had
        `machine`) its ranking's own entry's."""
        names = set()
        for bench in self.benches:
            if "machine" in bench:
                names.add(bench["machine"]["processor"])
            else:
                names.update(e["processor"] for e in bench["ranking"] if e["this_machine"])
        self.assertEqual(len(names), 1, names)
        return names.pop()

    def pooled_median(self):
        return statistics.median(run_ms for bench in self.benches for run_ms in bench["runs_ms"])

    def expected_ranking(self):
        """(name, ms, measured) fastest first; the measured machine after the reference
        machines it ties with."""
        entries = [(name, ms, False) for name, ms in REFERENCE_MS.items()]
        entries.append((self.measured_name(), self.pooled_median(), True))
        return sorted(entries, key=lambda entry: entry[1])

    def test_text_ranks_both_files_as_one_machine_off_the_80th_column(self):
        result = self.compare("first.json", "second.json", env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(errors_of(result.stderr), "")
        lines = lines_of(result.stdout)
        self.assertEqual(lines[-1], "")
        lines = lines[:-1]
        for line in lines:
            self.assertLess(display_width(line), TEXT_COLUMNS, line)  # off the last column
        self.assertEqual(lines[0], "Porovnání: 2 soubory, 1 změřený počítač, 4 běhy")
        rows = ranking_rows_of(result.stdout)
        expected = self.expected_ranking()
        self.assertEqual(len(rows), len(expected), lines)
        pooled = self.pooled_median()
        for place, (row, (name, ms, measured)) in enumerate(zip(rows, expected), start=1):
            self.assertTrue(row.startswith(f"{place:4d} {'►' if measured else ' '} "), row)
            self.assertIn(f" {ms:.2f} ms".replace(".", POINT), row)
            # The factor against the baseline, the one measured machine.
            self.assertIn(f" {ms / pooled:.2f}× ".replace(".", POINT), row)
            if measured:
                self.assertIn(name[:20], row)
            else:
                self.assertIn(f"   {name}, ", row)  # the reference machine with its memory
        verdicts = lines[lines.index("") + 1:]
        place = next(p for p, (_, _, measured) in enumerate(expected, start=1) if measured)
        self.assertEqual(verdicts[0], "Změřené počítače proti základu, místu "
                                      f"{place} (nejrychlejšímu změřenému):")
        self.assertTrue(verdicts[1].startswith(f"{place:4d} ► {self.measured_name()[:20]}"),
                        verdicts)
        self.assertIn("       základ", verdicts)
        # The spread's line may wrap where the times are long.
        self.assertTrue(" ".join(line.strip() for line in verdicts).endswith("; 4 běhy, 2 soubory"),
                        verdicts)

    @unittest.skipIf(UNDER_WINE, "Wine takes its locale when the wineserver starts")
    def test_czech_settings_give_the_decimal_comma(self):
        result = self.compare("first.json", env={"LC_ALL": "cs_CZ.UTF-8"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(" 12333,00 ms ", text_of(result.stdout))

    def test_page_is_self_contained_with_one_bar_per_row_in_order(self):
        page_file = self.path("page.html")
        if os.path.exists(page_file):
            os.remove(page_file)
        result = self.compare("first.json", "second.json", "--html", "page.html",
                              env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(lines_of(result.stdout)[0].startswith("Porovnání: "))  # text as well
        with open(page_file, "rb") as page_bytes:
            text = page_bytes.read().decode("utf-8")  # strictly UTF-8
        page = page_of(text)
        self.assertTrue(text.startswith("<!DOCTYPE html>"))
        self.assertEqual(page.html_lang, "cs")
        self.assertEqual(page.charset, "utf-8")
        self.assertTrue(page.title.strip())
        # Nothing that runs or comes from elsewhere.
        for tag in ("script", "link", "img", "iframe", "object", "embed", "base"):
            self.assertNotIn(tag, page.tags)
        self.assertFalse([link for link in page.links if re.match(r"(?i)\s*https?:", link)])
        self.assertNotIn("url(", text)
        self.assertNotIn("@import", text)
        # No letters stretched or squeezed to fit.
        for stretching in ("textlength", "lengthadjust", "letter-spacing"):
            self.assertFalse(stretching in text.lower(), stretching)
        self.assertEqual(page.svgs, 2)  # the measured runs, then every machine's median

        expected = self.expected_ranking()
        self.assertEqual(len(page.rows), len(expected))
        self.assertEqual(page.tags.count("rect"), len(page.rows))
        self.assertEqual(len(page.bars), len(page.rows))
        self.assertEqual({bar["svg"] for bar in page.bars}, {1})
        # The bars' axis is logarithmic: a tick at each power of ten from one at least twice
        # below the fastest machine, each where its logarithm puts it, the last tick at the
        # axis' end, at or beyond the slowest machine.
        ticks, (start, end) = page.axis(1)
        values = [value for _, value in ticks]
        self.assertLessEqual(values[0], min(ms for _, ms, _ in expected) / 2)
        self.assertEqual(math.log10(values[0]), round(math.log10(values[0])))
        self.assertGreaterEqual(values[-1], max(ms for _, ms, _ in expected))
        for below, above in zip(values, values[1:-1]):
            self.assertAlmostEqual(above / below, 10)
        self.assertEqual((ticks[0][0], ticks[-1][0]), (start, end))

        def log_width(ms):
            return math.log10(ms / values[0]) / math.log10(values[-1] / values[0]) * (end - start)

        for x, value in ticks:
            self.assertAlmostEqual(x - start, log_width(value), delta=0.002)
        for place, (row, bar, (name, ms, measured)) in enumerate(
                zip(page.rows, page.bars, expected), start=1):
            # The page's own decimal comma, whatever the locale (C here) that made it.
            time = f"{ms:.2f} ms".replace(".", ",")
            self.assertEqual(row[0], str(place))
            self.assertEqual(row[1], ("► " if measured else "") + name)
            self.assertEqual(row[3], time)
            # The bar of the same row: labelled with the name and the time, its length the
            # logarithm of the time on the axis, the measured machine's no sliver.
            self.assertEqual(bar["class"], "measured" if measured else "reference")
            self.assertEqual(bar["title"], f"{name}: {time}")
            self.assertIn(name[:20], bar["texts"][0])
            self.assertEqual(bar["texts"][-1], time)
            self.assertEqual(float(bar["rect"]["x"]), start)
            self.assertAlmostEqual(float(bar["rect"]["width"]), log_width(ms), delta=0.002)
            self.assertGreater(float(bar["rect"]["width"]), (end - start) / 10)
        self.assertEqual(page.rows[[m for _, _, m in expected].index(True)][4],
                         "4 (2 soubory)")

        # The runs: one strip for the one measured machine, a mark at each of its 4 runs, file
        # by file, and a longer one at their median, on an axis of round ticks that holds them.
        (strip,) = page.strips
        self.assertEqual(strip["svg"], 0)
        name, median, _ = next(entry for entry in expected if entry[2])
        self.assertEqual(strip["texts"], [f"► {name}"[:len(strip["texts"][0])],
                                          f"{median:.2f} ms".replace(".", ",")])
        runs = [run_ms for bench in self.benches for run_ms in bench["runs_ms"]]
        marks = [line for line in strip["lines"] if line["class"] == "run"]
        (median_mark,) = [line for line in strip["lines"] if line["class"] == "median"]
        ticks, (start, end) = page.axis(0)
        self.assertGreaterEqual(len(ticks), 2)
        self.assertEqual(len(marks), len(runs))
        for mark, run_ms in zip(marks, runs):
            self.assertAlmostEqual(float(mark["x1"]), linear_position(ticks, run_ms), delta=0.01)
            self.assertTrue(start < float(mark["x1"]) < end, (mark, start, end))
        self.assertAlmostEqual(float(median_mark["x1"]), linear_position(ticks, median),
                               delta=0.01)
        self.assertGreater(float(median_mark["y2"]) - float(median_mark["y1"]),
                           float(marks[0]["y2"]) - float(marks[0]["y1"]))

    def test_the_runs_of_entries_half_a_percent_apart_are_visibly_apart(self):
        # Two labelled variants of this machine, quiet runs (0.1 % apart) 0.5 % apart, and a
        # third whose runs straddle both: its marks lie among theirs.
        variants = {"A": [24.00, 24.02, 24.04, 23.98, 24.01],
                    "B": [24.12, 24.14, 24.10, 24.13, 24.11],
                    "C": [23.95, 24.20, 24.06, 24.00, 24.15]}
        names = []
        for label, runs in variants.items():
            bench = dict(self.benches[0], runs_ms=runs, label=label, run_count=len(runs))
            bench["median_ms"] = statistics.median(runs)
            bench.pop("outliers", None)
            names.append(f"variant-{label}.json")
            pathlib.Path(self.path(names[-1])).write_text(json.dumps(bench), encoding="utf-8")
        result = self.compare(*names, "--html", "variants.html")
        self.assertEqual(result.returncode, 0, errors_of(result.stderr))
        page = page_of(pathlib.Path(self.path("variants.html")).read_text(encoding="utf-8"))
        strips = {re.search(r"[„“](\w)[“”]", strip["title"]).group(1): strip
                  for strip in page.strips}
        self.assertEqual(sorted(strips), sorted(variants))
        ticks, _ = page.axis(0)
        span = {}
        for label, strip in strips.items():
            marks = [float(line["x1"]) for line in strip["lines"] if line["class"] == "run"]
            self.assertEqual(len(marks), len(variants[label]))
            for x, run_ms in zip(marks, variants[label]):
                self.assertAlmostEqual(x, linear_position(ticks, run_ms), delta=0.01)
            span[label] = (min(marks), max(marks))
        # A's and B's marks apart by a gap a reader sees (the axis spans about 0.3 ms over its
        # 480 pixels, so 0.06 ms is over 50), C's among both.
        self.assertGreater(span["B"][0] - span["A"][1], 50, span)
        self.assertLess(span["C"][0], span["A"][1])
        self.assertGreater(span["C"][1], span["B"][0])

    @unittest.skipIf(UNDER_WINE, "Wine takes its locale when the wineserver starts")
    def test_the_page_is_the_same_whichever_locale_made_it(self):
        pages = []
        for locale in ("C", "cs_CZ.UTF-8", "en_US.UTF-8"):
            result = self.compare("first.json", "--html", f"page-{locale}.html",
                                  env={"LC_ALL": locale})
            self.assertEqual(result.returncode, 0, result.stderr)
            pages.append(pathlib.Path(self.path(f"page-{locale}.html")).read_bytes())
        self.assertEqual(pages[0], pages[1])
        self.assertEqual(pages[0], pages[2])
        self.assertIn(" 12333,00 ms<", pages[0].decode("utf-8"))

    def test_a_kernel_update_leaves_one_machine_and_shows_in_the_detail(self):
        updated = json.loads(json.dumps(self.benches[1]))
        machine = updated["machine"]
        system, kernel = machine["os"].rsplit(" ", 1)
        machine["os"] = system + " 9.9.9-updated"
        if "kernel" in machine:
            machine["kernel"] = "9.9.9-updated"
        pathlib.Path(self.path("updated.json")).write_text(json.dumps(updated), encoding="utf-8")
        result = run("--json", "compare", "first.json", "updated.json", cwd=self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        ranking = json.loads(text_of(result.stdout))
        self.assertEqual((ranking["files"], ranking["machines"], ranking["runs"]), (2, 1, 4))
        jsonschema.validate(ranking, SCHEMA)
        measured = [entry for entry in ranking["ranking"] if entry["measured"]]
        self.assertEqual(measured[0]["system"], system)
        self.assertEqual(measured[0]["kernels"], [kernel, "9.9.9-updated"])

    def test_labels_keep_settings_of_one_machine_apart_given_to_bench_or_to_compare(self):
        result = run("bench", "--runs", "2", "--warmup", "0", "--json", "--label", "turbo off")
        self.assertEqual(result.returncode, 0, result.stderr)
        labelled = json.loads(text_of(result.stdout))
        jsonschema.validate(labelled, SCHEMA)
        self.assertEqual(labelled["label"], "turbo off")
        self.assertGreater(labelled["clock_resolution_ms"], 0)
        self.assertIsNone(self.benches[0]["label"])
        pathlib.Path(self.path("labelled.json")).write_bytes(result.stdout)
        files = ("first.json", "labelled.json", "--label", "turbo on", "second.json")
        result = run("--json", "compare", *files, cwd=self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        ranking = json.loads(text_of(result.stdout))
        jsonschema.validate(ranking, SCHEMA)
        self.assertEqual((ranking["files"], ranking["machines"], ranking["runs"]), (3, 3, 6))
        measured = {entry["label"]: entry for entry in ranking["ranking"] if entry["measured"]}
        self.assertEqual(set(measured), {None, "turbo off", "turbo on"})
        self.assertEqual(measured["turbo on"]["median_ms"],
                         statistics.median(self.benches[1]["runs_ms"]))
        result = self.compare(*files, env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = [line for line in ranking_rows_of(result.stdout) if re.match(r" *[0-9]+ ► ", line)]
        self.assertEqual(len(rows), 3, rows)
        self.assertEqual(sorted(row.count("„turbo o") for row in rows), [0, 1, 1], rows)
        for label in ("„turbo off“", "„turbo on“"):
            self.assertEqual(sum(label in row for row in rows), 1, rows)

    def test_the_baseline_is_named_by_a_file_or_a_label_and_the_files_are_shown(self):
        files = ("--label", "A", "first.json", "--label", "B", "second.json")
        for baseline, place_of in (("B", "B"), ("second.json", "B"), ("./first.json", "A")):
            result = run("--json", "compare", "--baseline", baseline, *files, cwd=self.folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            ranking = json.loads(text_of(result.stdout))
            jsonschema.validate(ranking, SCHEMA)
            base = ranking["ranking"][ranking["baseline"] - 1]
            self.assertEqual((base["label"], base["verdict"], base["ratio"]),
                             (place_of, "baseline", 1.0), baseline)
            other = next(e for e in ranking["ranking"] if e["measured"] and e is not base)
            # Two runs against two: too few to tell, but the ratio is there.
            self.assertEqual(other["verdict"], "too_few_runs")
            self.assertAlmostEqual(other["ratio"], other["median_ms"] / base["median_ms"])
        result = self.compare("--baseline", "C", *files, env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(errors_of(result.stderr),
                         "varnok-cli: --baseline „C“ není ani jeden z porovnávaných souborů, ani "
                         "označení porovnávaného počítače (nápověda: varnok-cli --help)\n")
        result = self.compare("--show-files", *files, env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        text = text_of(result.stdout)
        for name, bench in (("first.json", self.benches[0]), ("second.json", self.benches[1])):
            self.assertIn(f"„{name}“: 2 běhy, medián ", text)
            self.assertIn(f", změřeno {bench['measured_at']}", text)
        self.assertNotIn("změřeno", text_of(self.compare(*files, env={"LC_ALL": "C"}).stdout))

    def test_a_copied_result_counts_once_with_a_warning(self):
        shutil.copyfile(self.path("first.json"), self.path("copy.json"))
        result = self.compare("first.json", "copy.json", "second.json", env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(lines_of(result.stdout)[0],
                         "Porovnání: 2 soubory, 1 změřený počítač, 4 běhy")
        self.assertEqual(errors_of(result.stderr).splitlines(), [
            "varnok-cli: varování: soubor „copy.json“ obsahuje týž výsledek jako „first.json“ "
            f"zadaný dřív (naměřený {self.benches[0]['measured_at']}, tytéž běhy); počítá se jen "
            "jednou"])

    def test_a_clock_coarse_against_the_runs_is_warned_of(self):
        coarse = json.loads(json.dumps(self.benches[0]))
        coarse["clock_resolution_ms"] = statistics.median(coarse["runs_ms"]) / 50
        pathlib.Path(self.path("coarse.json")).write_text(json.dumps(coarse), encoding="utf-8")
        result = self.compare("--label", "coarse clock", "coarse.json", "--", "second.json",
                              env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        warnings = errors_of(result.stderr).splitlines()
        self.assertEqual(len(warnings), 1, warnings)
        self.assertTrue(warnings[0].startswith("varnok-cli: varování: hodiny počítače "),
                        warnings)
        self.assertIn(" „coarse clock“ jdou po krocích ", warnings[0])
        # The files after "--" take the last label: the two pooled, against their median.
        self.assertIn(f" mediánu {self.pooled_median():.2f} ms".replace(".", POINT), warnings[0])
        # The measurement's own clock is fine against its runs.
        result = self.compare("first.json", "second.json")
        self.assertEqual(errors_of(result.stderr), "")

    def test_json_of_the_ranking(self):
        result = run("--json", "compare", "first.json", "second.json", cwd=self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        ranking = json.loads(text_of(result.stdout))
        jsonschema.validate(ranking, SCHEMA)
        self.assertEqual((ranking["files"], ranking["machines"], ranking["runs"]), (2, 1, 4))
        expected = self.expected_ranking()
        self.assertEqual([(e["processor"], e["median_ms"], e["measured"])
                          for e in ranking["ranking"]], expected)

    def test_a_file_that_cannot_be_used_is_named_with_code_one_and_nothing_else(self):
        with open(self.path("report.json"), "wb") as saved:
            saved.write(run("report", "--json").stdout)
        with open(self.path("notes.txt"), "w", encoding="utf-8") as saved:
            saved.write("medián 36 ms\n")
        unchecked = dict(self.benches[0], checks_passed=False)
        with open(self.path("unchecked.json"), "w", encoding="utf-8") as saved:
            json.dump(unchecked, saved)
        cases = [
            ("missing.json", "varnok-cli: soubor „missing.json“ nelze číst: " +
                             # Windows' own words, in Czech (Wine has them too).
                             ("Soubor nebyl nalezen. (chyba systému 2)"
                              if UNDER_WINE else "soubor nebo složka neexistuje")),
            ("report.json", "varnok-cli: soubor „report.json“ není výsledek varnok-cli bench "
                            "--json: je to zpráva varnok-cli report, ne měření"),
            ("notes.txt", "varnok-cli: soubor „notes.txt“ není platný JSON: chyba na řádku 1, "
                          "sloupci 1"),
            ("unchecked.json", "varnok-cli: soubor „unchecked.json“ nelze porovnávat: součty "
                               "jeho běhů nebyly ověřeny („checks_passed“: false)"),
        ]
        for bad, message in cases:
            with self.subTest(file=bad):
                page_file = self.path("refused.html")
                if os.path.exists(page_file):
                    os.remove(page_file)
                result = self.compare("first.json", bad, "--html", "refused.html")
                self.assertEqual(result.returncode, 1)
                self.assertEqual(errors_of(result.stderr), message + "\n")
                self.assertEqual(result.stdout, b"")
                self.assertFalse(os.path.exists(page_file))

    def test_a_dash_is_the_standard_input_whether_a_pipe_or_a_file(self):
        by_name = self.compare("--json", "first.json", "second.json")
        self.assertEqual(by_name.returncode, 0, by_name.stderr)
        with open(self.path("first.json"), "rb") as first:
            saved = first.read()
            first.seek(0)
            from_file = subprocess.run(RUNNER + [CLI, "compare", "--json", "-", "second.json"],
                                       stdin=first, capture_output=True, timeout=TIMEOUT,
                                       cwd=self.folder, env=environment_with(None), check=False)
        from_pipe = subprocess.run(RUNNER + [CLI, "compare", "--json", "-", "second.json"],
                                   input=saved, capture_output=True, timeout=TIMEOUT,
                                   cwd=self.folder, env=environment_with(None), check=False)
        # The same ranking, the first file's runs named "-".
        expected = text_of(by_name.stdout).replace('"first.json"', '"-"')
        for name, result in (("file", from_file), ("pipe", from_pipe)):
            with self.subTest(stdin=name):
                self.assertEqual((result.returncode, errors_of(result.stderr)), (0, ""))
                self.assertEqual(json.loads(text_of(result.stdout))["ranking"],
                                 json.loads(expected)["ranking"])

    def test_without_a_file_a_usage_error_with_code_two(self):
        result = self.compare()
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        err = errors_of(result.stderr)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertIn("compare potřebuje aspoň jeden soubor", err)


if __name__ == "__main__":
    unittest.main(verbosity=2)
