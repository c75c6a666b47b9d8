#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets: the inputs that broke or nearly broke
the readers when they were first fuzzed and tried by hand, and a real result of each kind.

    seed_inputs.py BENCH_JSON COMBINED_JSON OUT_DIR

BENCH_JSON and COMBINED_JSON are what `varnok-cli bench --runs 3 --json` and `varnok-cli --json`
wrote. OUT_DIR/<target>/ gets one file per seed; libFuzzer's -merge=1 of them and of a fuzzing
run's inputs makes tests/fuzz/corpus/<target>/.
"""

import json
import os
import sys


def write(out_dir, target, name, data):
    folder = os.path.join(out_dir, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def saved_results(bench_text, combined_text):
    bench = json.loads(bench_text)

    def changed(**changes):
        document = dict(bench)
        document.update(changes)
        return json.dumps(document, ensure_ascii=False, indent=2)

    def named(processor):
        machine = dict(bench["machine"], processor=processor)
        return changed(machine=machine)

    runs = json.dumps(bench["runs_ms"])
    seeds = {
        "bench": bench_text,
        "combined": combined_text,
        "nan_runs": bench_text.replace(runs, "[NaN, NaN]"),
        "huge_runs": bench_text.replace(runs, "[1e309, 1e309]"),
        "tiny_runs": changed(runs_ms=[5e-324, 5e-324, 5e-324]),
        "deep_nesting": "[" * 100000,
        "uppercase_sums": changed(e_sum_bits=bench["e_sum_bits"].upper(),
                                  pi_sum_bits=bench["pi_sum_bits"].upper()),
        "run_count_real": bench_text.replace('"run_count": 3', '"run_count": 3.0'),
        "run_count_text": bench_text.replace('"run_count": 3', '"run_count": "10"'),
        "duplicate_key": bench_text.replace('"processor": "',
                                            '"processor": "Other",\n    "processor": "', 1),
        "utf16_without_bom": bench_text.encode("utf-16-le"),
        "utf16le": b"\xff\xfe" + bench_text.encode("utf-16-le"),
        "utf16be": b"\xfe\xff" + bench_text.encode("utf-16-be"),
        "latin1": named("Procesor \u00e9").encode("latin-1"),
        "long_pi_name": named("\u03c0   " * 26000),
        "ones": "[" + ",".join(["1"] * 100000) + "]",
        "older_version": json.dumps({k: v for k, v in bench.items() if k != "machine"}),
        "markup_name": named("<script>alert('x')</script> & \u202e\u200f"),
    }
    for blank in ("\u200b", "\ufeff", "\u00a0", "\u3000"):
        seeds[f"blank_name_{ord(blank):04x}"] = named(blank * 3)
    return seeds


def command_lines():
    def line(columns, *arguments):
        return "\0".join((columns,) + arguments)

    return {
        "help": line("80", "--help"),
        "bench_help_narrow": line("20", "bench", "--help"),
        "huge_columns": line("6148914691236517206", "bench", "--help"),
        "compare_mark_empty": line("", "compare", "--", ""),
        "compare_empty": line("", "compare", ""),
        "bench_all": line("", "bench", "--runs", "200", "--warmup", "3", "--min-time", "2.5",
                          "--threads", "all", "--export-csv", "nodir/x.csv", "--export-json",
                          "a.json", "--export-markdown", "a.md", "--no-priority", "--quiet"),
        "compare_html": line("", "--json", "compare", "a.json", "b.json", "--html", "p.html"),
        "version": line("1", "--version"),
        "unknown": line("40", "benhc", "--rusn", "+5"),
    }


def texts():
    sample = "Procesor: Intel Pentium III  ►  π ≈ 3,14 … ████░░  Přesnost — ěščřžýáíé"
    return {
        "czech": sample,
        "latin1": "Procesor \u00e9\u00e8".encode("latin-1"),
        "cp1250": sample.encode("cp1250", errors="replace"),
        "utf16_without_bom": sample.encode("utf-16-le"),
        "surrogates": "\ud800x\udc00".encode("utf-16-le", errors="surrogatepass"),
        "overlong": b"\xc0\x80\xe0\x80\xaf\xf4\x90\x80\x80\xed\xa0\x80",
        "controls": "a\x1b[31mb\u202e\u2028c\u0085d",
        "invisible": "\u200b\ufeff\u00a0\u3000",
    }


def stand_in_lines():
    # The first byte chooses the set; 1 is ASCII alone, which lacks every stand-in's character.
    return {
        "ranking_row": b"\x01" + " 1 ► AMD EPYC                    24,93 ms  ████████░░  \n"
                                 " 2   PIII 866MHz, DDR 133MHz  290,00 ms  …".encode(),
        "long_pi_name": b"\x01" + ("\u03c0   " * 26000).encode(),
        "wide_and_narrow": b"\x01" + "π…π…  x   ππ    y\nπ".encode(),
        "invisible_name": b"\x02" + "\u200b\ufeff\u00a0\u3000".encode(),
    }


def number_patterns():
    # Ten bytes the target reads from the end (FuzzedDataProvider): significand, sign and
    # exponent, then the settings.
    patterns = ["3FFF8000000000000000", "4000C90FDAA22168C235", "7FFF8000000000000000",
                "FFFFC000000000000000", "7FFF4000000000000000", "3FFF4000000000000000",
                "00000000000000000001", "00008000000000000000", "7FFEFFFFFFFFFFFFFFFF",
                "403F8000000000000000", "80000000000000000000", "3FF1A7C5AC471B478423"]
    seeds = {}
    for pattern in patterns:
        head, significand = bytes.fromhex(pattern[:4]), bytes.fromhex(pattern[4:])
        seeds[pattern] = b"\x00" * 40 + b"\x01\x01\x01\x00" + significand + head
    return seeds


def main():
    bench_path, combined_path, out_dir = sys.argv[1:4]
    with open(bench_path, encoding="utf-8") as f:
        bench_text = f.read()
    with open(combined_path, encoding="utf-8") as f:
        combined_text = f.read()
    for target, seeds in (("saved_result_fuzzer", saved_results(bench_text, combined_text)),
                          ("command_line_fuzzer", command_lines()),
                          ("text_encodings_fuzzer", texts()),
                          ("locale_text_fuzzer", stand_in_lines()),
                          ("text_forms_fuzzer", number_patterns())):
        for name, data in seeds.items():
            write(out_dir, target, name, data)


if __name__ == "__main__":
    main()
