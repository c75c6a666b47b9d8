#!/usr/bin/env python3
"""Writes a message catalog (.po) as C++ for a program that has no gettext to read it.

    po_catalog.py CATALOG.po NAME OUTPUT.cpp

The entries go out ordered by their English words, byte by byte, for a binary search; fuzzy and
empty translations are left out, so that the English words stand where a translation is not
ready. The plural rule of the catalog's header (a C expression in n) becomes a function."""

import ast
import re
import sys


def entries(path):
    """(msgid, msgid_plural, [msgstr...], flags) for each entry of the catalog."""
    found, current, field, flags = [], None, None, set()

    def finish():
        nonlocal current
        if current is not None:
            found.append(current)
        current = None

    with open(path, encoding="utf-8") as po:
        for line in po:
            line = line.strip()
            if line.startswith("#,"):
                finish()
                flags = {f.strip() for f in line[2:].split(",")}
                continue
            if not line or line.startswith("#"):
                if not line:
                    finish()
                continue
            match = re.match(r'(msgid_plural|msgid|msgstr(?:\[(\d+)\])?|msgctxt)\s+(".*")$', line)
            if match:
                key, index, text = match.groups()
                if key == "msgid" and current is not None and current["msgstr"]:
                    finish()
                if current is None:
                    current = {"msgid": "", "msgid_plural": None, "msgstr": {}, "flags": flags}
                    flags = set()
                field = (key, int(index) if index else 0)
                if key == "msgid":
                    current["msgid"] = ""
                elif key == "msgid_plural":
                    current["msgid_plural"] = ""
                elif key.startswith("msgstr"):
                    current["msgstr"][field[1]] = ""
                elif key == "msgctxt":
                    raise SystemExit(f"{path}: message contexts are not used")
                line = text
            if not line.startswith('"'):
                raise SystemExit(f"{path}: cannot read {line!r}")
            text = ast.literal_eval(line)
            if field[0] == "msgid":
                current["msgid"] += text
            elif field[0] == "msgid_plural":
                current["msgid_plural"] += text
            else:
                current["msgstr"][field[1]] += text
        finish()
    return found


def c_string(text):
    out = '"'
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out += "\\" + char
        elif 32 <= byte < 127 and char != "?":
            out += char
        else:
            out += "\\%03o" % byte
    return out + '"'


def main():
    path, name, output = sys.argv[1:4]
    found = entries(path)
    header = next(e for e in found if e["msgid"] == "")
    rule = re.search(r"Plural-Forms:\s*nplurals=(\d+);\s*plural=([^;]+);",
                     header["msgstr"].get(0, ""))
    if not rule:
        raise SystemExit(f"{path}: the header has no Plural-Forms")
    forms, expression = int(rule.group(1)), rule.group(2)
    if not re.fullmatch(r"[n0-9\s()<>=!&|?:%+-]*", expression):
        raise SystemExit(f"{path}: plural rule {expression!r} is not a C expression in n")
    messages = sorted((e for e in found if e["msgid"] and "fuzzy" not in e["flags"]),
                      key=lambda e: e["msgid"].encode("utf-8"))
    lines = ["// Written by scripts/po_catalog.py from " + path.split("/")[-1] + ".",
             '#include "cli/language/catalog.h"', "", "namespace varnok::cli {", "",
             "namespace {", ""]
    for i, e in enumerate(messages):
        texts = [e["msgstr"].get(f, "") for f in range(forms if e["msgid_plural"] else 1)]
        lines.append(f"const char* const forms_{i}[] = {{" +
                     ", ".join(c_string(t) for t in texts) + "};")
    lines += ["", "const CatalogEntry entries[] = {"]
    for i, e in enumerate(messages):
        plural = c_string(e["msgid_plural"]) if e["msgid_plural"] else "nullptr"
        lines.append(f"    {{{c_string(e['msgid'])}, {plural}, forms_{i}}},")
    lines += ["};", "",
              "unsigned long plural_form(unsigned long n) {",
              f"    return static_cast<unsigned long>({expression});", "}", "",
              "}  // namespace", "",
              f"extern const Catalog {name} = {{entries, {len(messages)}, {forms}, plural_form}};",
              "", "}  // namespace varnok::cli", ""]
    with open(output, "w", encoding="ascii") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
