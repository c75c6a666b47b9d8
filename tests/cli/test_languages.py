#!/usr/bin/env python3
"""Each command in English and in Czech, and the language as the locale chooses it."""

import csv
import io
import json
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import unittest

from cli_support import (CLI, TEXT_COLUMNS, TIMEOUT, UNDER_WINE, copy_under_windows_version,
                         display_width, errors_of, lines_of, run, text_of)


# Letters of Czech that English has not, and its opening quote: no line of the English output
# may hold one.
CZECH_LETTERS = re.compile("[áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ„]")
NUMBER = r"[\d.,\u00a0]+"


# The report's lines in English and in Czech: the window's with each language's words, then the
# companion's own.
REPORT_LINES = [
    ("Precision of the Real type", "Přesnost typu Real"),
    tuple(rf"{word}: \d+  Family: \d+  Model: \d+  Stepping: \d+" for word in ("Type", "Typ")),
    (rf"Memory total/free = {NUMBER} / {NUMBER} MB", rf"Paměť celkem/volná = {NUMBER} / {NUMBER} MB"),
    (rf"Virtual total/free = {NUMBER} / {NUMBER} MB",
     rf"Virtul\. celkem/volná = {NUMBER} / {NUMBER} MB"),
    (r"Processor: .+", r"Procesor: .+"),
    (r"Logical processors: \d+", r"Logické procesory: \d+"),
    (r"Invariant TSC counter: (yes|no)", r"Invariantní čítač TSC: (ano|ne)"),
    (r"Hypervisor: (yes|no)", r"Hypervizor: (ano|ne)"),
    (rf"TSC counter frequency: ({NUMBER} MHz \(median of \d+× \d+ ms, spread {NUMBER} MHz\)"
     r"|\(the processor has no counter\))",
     rf"Frekvence čítače TSC: ({NUMBER} MHz \(medián \d+× \d+ ms, rozptyl {NUMBER} MHz\)"
     r"|\(procesor čítač nemá\))"),
    (r"Operating system: .+, (kernel|version) .+", r"Operační systém: .+, (jádro|verze) .+"),
    (rf"Physical memory total/free: {NUMBER} / {NUMBER} MB",
     rf"Fyzická paměť celkem/volná: {NUMBER} / {NUMBER} MB"),
]


# Each command's output in both languages: (arguments, stream, {language: lines}). Each expected
# line is a regular expression that a whole line matches, in the order given; other lines may
# come between them.
TWO_LANGUAGES = [
    (["--help"], "stdout", {
        "en": [r"Varnok: measures how fast this computer works through a fixed set of x87",
               re.escape("Usage: varnok-cli [OPTIONS] [COMMAND]"), "Options:",
               r"  -h,--help +writes this help", "Commands:",
               r"  bench +measurement: warm-up runs, then measured runs",
               r"Exit codes: 0 fine, 1 a fault of the calculation or the output or a file that"],
        "cs": [r"Varnok: měří, jak rychle tento počítač počítá pevnou sadu operací x87",
               re.escape("Použití: varnok-cli [VOLBY] [PŘÍKAZ]"), "Volby:",
               r"  -h,--help +vypíše tuto nápovědu", "Příkazy:",
               r"  bench +měření: zahřívací běhy, pak měřené běhy se",
               r"Návratové kódy: 0 v pořádku, 1 chyba výpočtu nebo výstupu nebo soubor, který"]}),
    (["bench", "--help"], "stdout", {
        "en": [r"  --runs NUMBER:1 to 10000 +the number of measured runs \(10 by default; with",
               r"  --min-time SECONDS:up to 3600", r" +measures until the measured runs take this many",
               r"  --export-json FILE +saves the result also to a JSON file \(as bench"],
        "cs": [r"  --runs ČÍSLO:1 až 10000 +počet měřených běhů \(výchozí 10; s --min-time",
               r"  --min-time SEKUNDY:do 3600 +měří, dokud měřené běhy netrvají aspoň tolik",
               r"  --export-json SOUBOR +uloží výsledek i do souboru JSON \(jako bench"]}),
    (["report"], "stdout", {language: [pair[index] for pair in REPORT_LINES]
                            for index, language in enumerate(("en", "cs"))}),
    (["bench", "--runs", "2", "--warmup", "1", "--threads", "2"], "stdout", {
        "en": [r"Pi = .+", "Check of the sums: fine, runs in all: 3",
               "Sums: e 0x[0-9a-f]{16}, π 0x[0-9a-f]{16}",
               r"Measured runs: 2, warm-up: 1; priority: .+",
               rf"Run time: median {NUMBER} ms, mean {NUMBER} ms",
               rf"Extreme runs: min {NUMBER} ms, max {NUMBER} ms",
               rf"Spread: standard deviation {NUMBER} ms, MAD {NUMBER} ms",
               rf"Coefficient of variation: {NUMBER} %; outlying runs: [0-2]",
               "Threads: 2 at once, measured runs: 2 to a thread, the sums of all fine",
               "The median of each thread:",
               rf"Throughput: {NUMBER} runs a second \(one thread {NUMBER}\)",
               rf"Scaling against one thread: {NUMBER}× \(efficiency {NUMBER} %\)",
               re.escape("Ranking by time (factor: how many times longer than this computer):"),
               rf" +\d+ ► this computer: .+ {NUMBER} ms +{NUMBER}× .*"],
        "cs": [r"Pí = .+", "Kontrola součtů: v pořádku, běhů celkem: 3",
               "Součty: e 0x[0-9a-f]{16}, π 0x[0-9a-f]{16}",
               r"Běhy měřené: 2, zahřívací: 1; priorita: .+",
               rf"Čas běhu: medián {NUMBER} ms, průměr {NUMBER} ms",
               rf"Krajní běhy: min {NUMBER} ms, max {NUMBER} ms",
               rf"Rozptyl: směrodatná odchylka {NUMBER} ms, MAD {NUMBER} ms",
               rf"Variační koeficient: {NUMBER} %; odlehlé běhy: [0-2]",
               "Vlákna: 2 najednou, měřené běhy: 2 na vlákno, součty všech v pořádku",
               "Medián každého vlákna:",
               rf"Propustnost: {NUMBER} běhů za sekundu \(jedno vlákno {NUMBER}\)",
               rf"Škálování proti jednomu vláknu: {NUMBER}× \(účinnost {NUMBER} %\)",
               re.escape("Pořadí podle času (činitel: kolikrát déle než tento počítač):"),
               rf" +\d+ ► tento počítač: .+ {NUMBER} ms +{NUMBER}× .*"]}),
    (["compare", "saved.json", "copy.json", "saved.json"], "stdout", {
        "en": [re.escape("Comparison: 2 files, 1 measured computer, 3 runs"),
               re.escape("Ranking by the median run time (► measured computers, others for "
                         "reference;"),
               # The measured machine's place: 1 natively, further down where the x87 is
               # emulated.
               r"factor: how many times longer than the baseline, place \d+\):",
               rf" +\d+ ► .+ {NUMBER} ms +1\.00× .*",
               r"Measured computers against the baseline, place \d+ \(the fastest measured\):",
               " +the baseline",
               # (its last words may wrap where the times are long)
               rf" +median {NUMBER} ms, MAD {NUMBER} ms, range {NUMBER}–{NUMBER} ms; 3 runs, "
               "2( files)?"],
        "cs": [re.escape("Porovnání: 2 soubory, 1 změřený počítač, 3 běhy"),
               re.escape("Pořadí podle mediánu času běhu (► změřené počítače, ostatní jsou "
                         "referenční;"),
               r"činitel: kolikrát déle než základ, místo \d+\):",
               rf" +\d+ ► .+ {NUMBER} ms +1[.,]00× .*",
               r"Změřené počítače proti základu, místu \d+ \(nejrychlejšímu změřenému\):",
               " +základ",
               rf" +medián {NUMBER} ms, MAD {NUMBER} ms, rozpětí {NUMBER}–{NUMBER} ms; 3 běhy, "
               "2( soubory)?"]}),
    (["compare", "saved.json", "copy.json", "saved.json"], "stderr", {
        "en": [re.escape("varnok-cli: warning: file “saved.json” is the same as “saved.json” "
                         "given before; it counts once only")],
        "cs": [re.escape("varnok-cli: varování: soubor „saved.json“ je týž jako „saved.json“ "
                         "zadaný dřív; počítá se jen jednou")]}),
    (["compare", "missing.json"], "stderr", {
        "en": [r"varnok-cli: file “missing\.json” cannot be read: .+"],
        "cs": [r"varnok-cli: soubor „missing\.json“ nelze číst: .+"]}),
    (["frobnicate", "a", "b"], "stderr", {
        "en": [re.escape("varnok-cli: unknown command “frobnicate” (the commands are report, "
                         "bench and compare), and 2 more unknown arguments (help: varnok-cli "
                         "--help)")],
        "cs": [re.escape("varnok-cli: neznámý příkaz „frobnicate“ (příkazy jsou report, bench a "
                         "compare), a 2 další neznámé argumenty (nápověda: varnok-cli --help)")]}),
    (["bench", "--export-json"], "stderr", {
        "en": [re.escape("varnok-cli: the option --export-json needs a value, --export-json "
                         "result.json for example (help: varnok-cli --help)")],
        "cs": [re.escape("varnok-cli: volba --export-json potřebuje hodnotu, například "
                         "--export-json vysledek.json (nápověda: varnok-cli --help)")]}),
    (["bench", "--runs", "x", "--json"], "stderr", {
        "en": [re.escape("varnok-cli: wrong argument --runs: “x” is not a whole number "
                         "(expected 1 to 10000) (help: varnok-cli --help)")],
        "cs": [re.escape("varnok-cli: chybný argument --runs: „x“ není celé číslo (čeká se 1 až "
                         "10000) (nápověda: varnok-cli --help)")]}),
]


# What a measurement finds, different in any two: the JSON's keys and the CSV's columns.
MEASURED_VALUES = {"measured_at", "runs_ms", "min_ms", "median_ms", "mean_ms", "max_ms",
                   "stdev_ms", "mad_ms", "coefficient_of_variation", "outliers", "ranking"}


def without_measured_values(document):
    """The bench JSON or CSV row without what was measured; the ranking as the reference
    machines' names, whose order follows the measured median."""
    kept = {key: value for key, value in document.items() if key not in MEASURED_VALUES}
    if "ranking" in document:
        kept["ranking"] = sorted(entry["processor"] for entry in document["ranking"])
    return kept


def lines_in_order(test, lines, expected, context):
    """Each expected pattern matches a whole line, after the line the one before it matched."""
    at = 0
    for pattern in expected:
        found = next((i for i in range(at, len(lines)) if re.fullmatch(pattern, lines[i])), None)
        test.assertIsNotNone(found, (context, pattern, lines))
        at = found + 1


class TwoLanguages(unittest.TestCase):
    """Each command in English and in Czech: the words of its language throughout, the same
    exit code and JSON, off the 80th column in both."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="varnok-cli-languages-")
        saved = run("bench", "--runs", "1", "--warmup", "0", "--json").stdout
        pathlib.Path(cls.folder, "saved.json").write_bytes(saved)
        second = json.loads(saved)
        second["runs_ms"] = second["runs_ms"] * 2
        second["run_count"] = 2
        pathlib.Path(cls.folder, "copy.json").write_text(json.dumps(second), encoding="utf-8")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_each_command_in_each_language(self):
        for args, stream, languages in TWO_LANGUAGES:
            codes = {}
            for language, expected in languages.items():
                with self.subTest(args=args, language=language):
                    result = run(*args, cwd=self.folder, env={"LC_ALL": "C"}, language=language)
                    codes[language] = result.returncode
                    text = (text_of(result.stdout) if stream == "stdout"
                            else errors_of(result.stderr))
                    lines = text.rstrip("\n").split("\n")
                    lines_in_order(self, lines, expected, language)
                    for line in lines:
                        if stream == "stdout":  # a message on stderr is one line, however long
                            self.assertLess(display_width(line), TEXT_COLUMNS, line)
                        if language == "en":
                            self.assertIsNone(CZECH_LETTERS.search(line), line)
            self.assertEqual(len(set(codes.values())), 1, (args, codes))

    def test_the_json_is_the_same_in_both_languages(self):
        documents = {}
        for language in ("en", "cs"):
            result = run("compare", "saved.json", "--json", cwd=self.folder, language=language)
            self.assertEqual(result.returncode, 0, result.stderr)
            documents[language] = json.loads(result.stdout.decode("utf-8"))
        self.assertEqual(documents["en"], documents["cs"])
        # The report's lines are the window's, whatever the language of the text.
        reports = [json.loads(run("report", "--json", language=language).stdout)
                   for language in ("en", "cs")]
        for report in reports:
            self.assertEqual(report["lines"][0], "Přesnost typu Real")
            self.assertTrue(any(line.startswith("Paměť celkem/volná = ")
                                for line in report["lines"]), report["lines"])

    def test_the_bench_exports_for_programs_differ_only_in_what_was_measured(self):
        # A Czech locale and the C locale: the words, the decimal mark and the grouping of the
        # text change; the JSON and the CSV, read by programs, do not.
        exported = {}
        for whole in ("cs_CZ.UTF-8", "C"):
            with tempfile.TemporaryDirectory() as folder:
                result = run("bench", "--runs", "2", "--warmup", "0", "--json", "--export-csv",
                             "bench.csv", cwd=folder, env={"LC_ALL": whole}, language=None)
                self.assertEqual(result.returncode, 0, result.stderr)
                table = list(csv.DictReader(io.StringIO(
                    text_of(pathlib.Path(folder, "bench.csv").read_bytes()))))
            exported[whole] = (without_measured_values(json.loads(result.stdout)),
                               [without_measured_values(row) for row in table])
        self.assertEqual(exported["cs_CZ.UTF-8"], exported["C"])
        self.assertNotIn("předtím", json.dumps(exported["C"], ensure_ascii=False))

    def test_the_page_takes_the_language_of_its_command(self):
        pages = {"en": ("en", "Varnok: a comparison of measured results", "Median run time",
                        ["Place", "Computer", "Memory", "Median run", "Runs", "Factor", "MAD",
                         "Range", "Verdict", "System"]),
                 "cs": ("cs", "Varnok: porovnání výsledků měření", "Medián času běhu",
                        ["Pořadí", "Počítač", "Paměť", "Medián běhu", "Běhy", "Činitel", "MAD",
                         "Rozpětí", "Verdikt", "Systém"])}
        structure = {}
        for language, (code, title, heading, columns) in pages.items():
            page = pathlib.Path(self.folder, f"page-{language}.html")
            result = run("compare", "saved.json", "--html", page.name, cwd=self.folder,
                         language=language)
            self.assertEqual(result.returncode, 0, result.stderr)
            html_text = page.read_text(encoding="utf-8")
            self.assertIn(f'<html lang="{code}">', html_text)
            self.assertIn(f"<title>{title}</title>", html_text)
            self.assertIn(f"<h2>{heading}</h2>", html_text)
            self.assertIn("".join(f"<th>{c}</th>" for c in columns), html_text)
            # The figures in the form of the page's language, whatever the numeric locale.
            point = "," if language == "cs" else "."
            self.assertRegex(html_text, rf">\d+{re.escape(point)}\d\d ms<")
            self.assertNotRegex(html_text, rf">\d+{re.escape(',.'.replace(point, ''))}\d\d ms<")
            if language == "en":
                self.assertIsNone(CZECH_LETTERS.search(html_text))
            structure[language] = re.findall(r"<(/?[a-z0-9]+)", html_text)
        self.assertEqual(structure["en"], structure["cs"])

    @unittest.skipUnless(UNDER_WINE, "Wine's version mode")
    def test_windows_95_speaks_both_languages(self):
        # Wine still exports GetUserDefaultUILanguage when it plays 95: what this shows is that
        # the program loads and chooses its language there, not the fallback's own answer.
        with tempfile.TemporaryDirectory() as folder:
            program = copy_under_windows_version(folder, "win95")
            for language, words in (("en", "Processor: "), ("cs", "Procesor: ")):
                with self.subTest(language=language):
                    result = run("report", program=program, language=language)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    lines = lines_of(result.stdout)
                    self.assertTrue(any(line.startswith("OS: Windows 95") for line in lines),
                                    lines)  # Wine does play 95 for this program
                    self.assertTrue(any(line.startswith(words) for line in lines), lines)

    @unittest.skipIf(UNDER_WINE, "a Linux locale")
    def test_the_language_follows_the_locale_as_gettext_reads_it(self):
        plain = {k: v for k, v in os.environ.items()
                 if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        cases = [
            ({"LC_ALL": "C"}, "en"), ({"LC_ALL": "POSIX"}, "en"), ({}, "en"),
            ({"LANG": "de_DE.UTF-8"}, "en"), ({"LANG": "en_US.UTF-8"}, "en"),
            ({"LANG": "cs_CZ.UTF-8"}, "cs"), ({"LC_ALL": "cs_CZ.UTF-8"}, "cs"),
            ({"LANG": "en_US.UTF-8", "LC_MESSAGES": "cs_CZ.UTF-8"}, "cs"),
            ({"LANG": "cs_CZ.UTF-8", "LC_MESSAGES": "en_US.UTF-8"}, "en"),
            ({"LANG": "cs_CZ.UTF-8", "LC_ALL": "en_US.UTF-8"}, "en"),
            ({"LANG": "en_US.UTF-8", "LANGUAGE": "cs"}, "cs"),
            ({"LANG": "cs_CZ.UTF-8", "LANGUAGE": "de:en"}, "en"),
            ({"LANG": "C", "LANGUAGE": "cs"}, "en"),  # gettext leaves C and POSIX as they are
        ]
        words = {"en": "unknown command", "cs": "neznámý příkaz"}
        for env, language in cases:
            with self.subTest(env=env):
                result = subprocess.run([CLI, "frobnicate"], capture_output=True,
                                        stdin=subprocess.DEVNULL, timeout=TIMEOUT, check=False,
                                        env=dict(plain, **env))
                self.assertEqual(result.returncode, 2)
                self.assertIn(words[language], result.stderr.decode("utf-8", "replace"))

    @unittest.skipIf(UNDER_WINE, "a Linux locale")
    def test_english_words_keep_the_czech_numbers_the_user_set(self):
        result = run("bench", "--runs", "2", "--warmup", "0",
                     env={"LC_ALL": "", "LANG": "C", "LC_NUMERIC": "cs_CZ.UTF-8"}, language="en")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = lines_of(result.stdout)
        self.assertIn("Check of the sums: fine, runs in all: 2", lines)
        self.assertTrue(any(re.fullmatch(r"Run time: median \d+,\d\d ms, mean \d+,\d\d ms", line)
                            for line in lines), lines)


if __name__ == "__main__":
    unittest.main(verbosity=2)
