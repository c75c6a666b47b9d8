#!/usr/bin/env python3
"""Fails unless each message catalog has a translation of every message of the program, none of
them fuzzy, and no message the program no longer has.

    check_catalogs.py ROOT

The messages are taken from the sources as xgettext takes them (tr, trn, tr_later) and merged
into each po/LANGUAGE.po as msgmerge would update it; msgfmt --check --statistics then counts
what is translated. An English message changed without its translations comes out untranslated
or fuzzy."""

import os
import pathlib
import re
import subprocess
import sys
import tempfile

KEYWORDS = ["--keyword=tr", "--keyword=tr_later", "--keyword=trn:1,2"]
# The messages fill "{}", never printf's directives: "95 % interval" is words, not "% i".
NOT_PRINTF = ["--flag=tr:1:no-c-format", "--flag=tr_later:1:no-c-format",
              "--flag=trn:1:no-c-format", "--flag=trn:2:no-c-format"]


def program_messages(root, template):
    sources = sorted(str(p.relative_to(root)) for p in (root / "cli").glob("**/*")
                     if p.suffix in (".cpp", ".h"))
    # xgettext reads the sources in the locale's character set: UTF-8. Its warning that a
    # message id is not ASCII (our English has “”, π and ►) is left out unless it fails.
    extracted = subprocess.run(["xgettext", "--from-code=UTF-8", "--language=C++", *KEYWORDS,
                                *NOT_PRINTF, "-o", str(template), *sources],
                               cwd=root, capture_output=True, text=True, timeout=120,
                               env=dict(os.environ, LC_ALL="C.UTF-8"))
    if extracted.returncode != 0:
        raise SystemExit(extracted.stderr)


def problems(root, catalog, template, folder):
    merged = pathlib.Path(folder, catalog.name)
    subprocess.run(["msgmerge", "--quiet", "-o", str(merged), str(catalog), str(template)],
                   check=True, timeout=120, env=dict(os.environ, LC_ALL="C.UTF-8"))
    checked = subprocess.run(["msgfmt", "--check", "--statistics", "-o", "/dev/null",
                              str(merged)], capture_output=True, text=True, timeout=120,
                             env=dict(os.environ, LC_ALL="C.UTF-8"))
    report = checked.stderr.strip()
    found = []
    if checked.returncode != 0:
        found.append(f"msgfmt --check fails: {report}")
    if re.search(r"\d+ (untranslated|fuzzy)", report):
        found.append(f"not every message translated: {report}")
    obsolete = merged.read_text(encoding="utf-8").count("\n#~ msgid ")
    if obsolete:
        found.append(f"{obsolete} message(s) the program no longer has")
    return found, report


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    catalogs = sorted((root / "po").glob("*.po"))
    if {c.stem for c in catalogs} != {"cs", "en"}:
        print(f"po/ holds {[c.name for c in catalogs]}, not cs.po and en.po")
        return 1
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        template = pathlib.Path(folder, "varnok-cli.pot")
        program_messages(root, template)
        for catalog in catalogs:
            found, report = problems(root, catalog, template, folder)
            for problem in found:
                print(f"{catalog.relative_to(root)}: {problem}")
            if not found:
                print(f"{catalog.relative_to(root)}: {report}")
            failed = failed or bool(found)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
