#!/usr/bin/env python3
"""report: the window's lines and the companion's facts, as text and as JSON, in the settings of
the locale."""

import json
import pathlib
import re
import tempfile
import unittest

import jsonschema

from cli_support import (C_THOUSANDS, E_BITS, PI_BITS, POINT, PRECISION_LINES, SCHEMA,
                         SEPARATOR, TEXT_COLUMNS, UNDER_WINE, VERSION, cpuid_fields,
                         display_width, errors_of, expected_os_line, lines_of, locale_installed,
                         run)


class Report(unittest.TestCase):
    def test_text_has_the_windows_lines_then_the_facts(self):
        result = run("report", env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(errors_of(result.stderr), "")
        lines = lines_of(result.stdout)
        self.assertEqual(lines[:5], PRECISION_LINES)
        cpu = cpuid_fields()
        self.assertRegex(lines[5], rf"^CPU:  \d+{re.escape(POINT)}\d\d MHz  " + cpu["vendor"] + "$")
        self.assertEqual(lines[6], "Typ: {type}  Family: {family}  Model: {model}  "
                                   "Stepping: {stepping}".format(**cpu))
        self.assertEqual(lines[7], SEPARATOR)
        self.assertEqual(lines[8], expected_os_line())
        grouped = rf"\d{{1,3}}(?:{C_THOUSANDS}\d\d\d)*"
        self.assertRegex(lines[9], rf"^Paměť celkem/volná = {grouped} / {grouped} MB$")
        self.assertRegex(lines[10], rf"^Virtul\. celkem/volná = {grouped} / {grouped} MB$")
        self.assertEqual(lines[11], "")
        prefixes = ["Procesor: ", "Logické procesory: ", "Invariantní čítač TSC: ",
                    "Hypervizor: ", "Frekvence čítače TSC: ", "Operační systém: ",
                    "Fyzická paměť celkem/volná: "]
        self.assertEqual(len(lines), 12 + len(prefixes) + 1, lines)
        for line, prefix in zip(lines[12:], prefixes):
            self.assertTrue(line.startswith(prefix), (line, prefix))
        self.assertEqual(lines[-1], "")
        for line in lines:
            self.assertLess(display_width(line), TEXT_COLUMNS, line)  # off the last column

    def test_json_is_valid_and_agrees_with_the_processor_and_the_text(self):
        result = run("report", "--json", env={"LC_ALL": "C"})
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout.decode("utf-8"))
        jsonschema.validate(report, SCHEMA)
        self.assertEqual(report["program"], "varnok-cli")
        self.assertEqual(report["version"], VERSION)
        cpu = cpuid_fields()
        for field, value in cpu.items():
            self.assertEqual(report["cpu"][field], value, field)
        self.assertEqual(report["lines"][:5], PRECISION_LINES)
        self.assertEqual(report["lines"][6], "Typ: {type}  Family: {family}  Model: {model}  "
                                             "Stepping: {stepping}".format(**cpu))
        self.assertEqual(report["lines"][8], expected_os_line())
        self.assertGreater(report["memory_mb"]["total"], 0)
        if report["cpu"]["tsc_mhz"] is not None:
            self.assertGreater(report["cpu"]["tsc_mhz"], 100)

    def test_czech_settings_give_the_decimal_comma(self):
        env = {"LC_ALL": "cs_CZ.UTF-8", "LANG": "cs_CZ.UTF-8"}
        if UNDER_WINE:
            self.skipTest("Wine takes its locale when the wineserver starts; the window's "
                          "end-to-end tests cover Czech settings under Wine")
        result = run("report", env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = lines_of(result.stdout)
        self.assertEqual(lines[1], "X=X-1/3      -1,29535054557706E-16")
        self.assertRegex(lines[5], r"^CPU:  \d+,\d\d MHz  ")

    @unittest.skipIf(UNDER_WINE, "a Linux locale")
    def test_a_locale_of_another_character_set_gets_its_bytes_json_stays_utf8(self):
        if not locale_installed("cs_CZ"):
            self.skipTest("the locale cs_CZ (ISO-8859-2) is not installed")
        env = {"LC_ALL": "cs_CZ", "LANG": "cs_CZ"}
        text = run("bench", "--runs", "1", "--warmup", "0", env=env)
        self.assertEqual(text.returncode, 0, text.stderr)
        self.assertIn(b"Kontrola sou\xe8t\xf9", text.stdout)
        lines = text.stdout.decode("iso-8859-2").split("\n")
        self.assertIn("Kontrola součtů: v pořádku, běhů celkem: 1", lines)
        # ISO-8859-2 has no π, ►, … or blocks: readable ASCII, the columns still in line.
        self.assertEqual(lines[3], f"Součty: e 0x{E_BITS}, pi 0x{PI_BITS}")
        rows = [line for line in lines if re.match(r"^ {2,3}\d+ [> ] ", line)]
        self.assertEqual(len(rows), 11, lines)
        self.assertEqual(sum(row[5] == ">" for row in rows), 1)
        self.assertEqual(len({row.index(" ms ") for row in rows}), 1, rows)
        self.assertTrue(all(re.search(r"×  #+$", row) for row in rows), rows)
        with tempfile.TemporaryDirectory() as folder:
            saved = run("bench", "--runs", "1", "--warmup", "0", "--json").stdout
            pathlib.Path(folder, "a.json").write_bytes(saved)
            long_name = json.loads(saved)
            long_name["machine"]["processor"] = "Procesor " + "W" * 100
            pathlib.Path(folder, "b.json").write_text(json.dumps(long_name), encoding="utf-8")
            compared = run("compare", "a.json", "b.json", cwd=folder, env=env)
        self.assertEqual(compared.returncode, 0, compared.stderr)
        rows = [line for line in compared.stdout.decode("iso-8859-2").split("\n")
                if " ms " in line]
        self.assertEqual(len(rows), 12, rows)
        self.assertTrue(any("WWW... " in row for row in rows), rows)
        self.assertEqual(len({row.index(" ms ") for row in rows}), 1, rows)
        bad = run("frobnicate", env=env)
        self.assertIn("neznámý příkaz", bad.stderr.decode("iso-8859-2"))
        json_result = run("bench", "--runs", "1", "--warmup", "0", "--json", env=env)
        self.assertEqual(json_result.returncode, 0, json_result.stderr)
        bench = json.loads(json_result.stdout.decode("utf-8"))  # strict: no byte of ISO-8859-2
        jsonschema.validate(bench, SCHEMA)
        # For programs: the same words in every locale.
        self.assertRegex(bench["priority"], r"^(nice -?\d+ \(before -?\d+\)|"
                                            r"nice -?\d+ \(the system allowed no lower\)|"
                                            r"unchanged \(cannot be found out\)|"
                                            r"[a-z -]+ \(before [a-z -]+\)|"
                                            r"unchanged, [a-z -]+)$")


if __name__ == "__main__":
    unittest.main(verbosity=2)
