#!/usr/bin/env python3
"""Gives the Czech man page that help2man wrote its headings in Czech: help2man has no Czech of
its own, so the title line's date and section name and every section's heading come out in
English.

    czech_man_page.py PAGE

Rewrites PAGE in place. Fails, leaving it as it was, on a heading it has no Czech for, so that a
new section of help2man's cannot stay English."""

import re
import sys

HEADINGS = {
    "NAME": "JMÉNO",
    "SYNOPSIS": "POUŽITÍ",
    "DESCRIPTION": "POPIS",
    "OPTIONS": "VOLBY",
    "EXIT STATUS": "NÁVRATOVÁ HODNOTA",
    "ENVIRONMENT": "PROSTŘEDÍ",
    "FILES": "SOUBORY",
    "EXAMPLES": "PŘÍKLADY",
    "AUTHOR": "AUTOR",
    "REPORTING BUGS": "HLÁŠENÍ CHYB",
    "COPYRIGHT": "AUTORSKÁ PRÁVA",
    "SEE ALSO": "VIZ TAKÉ",
}
MONTHS = dict(zip(["January", "February", "March", "April", "May", "June", "July", "August",
                   "September", "October", "November", "December"],
                  ["leden", "únor", "březen", "duben", "květen", "červen", "červenec", "srpen",
                   "září", "říjen", "listopad", "prosinec"]))
SECTION = "Uživatelské příkazy"


def czech_heading(match):
    english = match.group(1).strip('"')
    if english not in HEADINGS:
        raise SystemExit(f"czech_man_page: no Czech for the heading {english!r}")
    czech = HEADINGS[english]
    return f'.SH "{czech}"' if " " in czech else f".SH {czech}"


def czech_title(match):
    name, section, date, source, manual = match.groups()
    month, _, year = date.partition(" ")
    if month not in MONTHS or manual != "User Commands":
        raise SystemExit(f"czech_man_page: the title line is not help2man's: {match.group(0)}")
    return f'.TH {name} "{section}" "{MONTHS[month]} {year}" "{source}" "{SECTION}"'


def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as page:
        text = page.read()
    text, titles = re.subn(r'(?m)^\.TH (\S+) "([^"]*)" "([^"]*)" "([^"]*)" "([^"]*)"$',
                           czech_title, text)
    if titles != 1:
        raise SystemExit(f"czech_man_page: {titles} title lines in {path}")
    text = re.sub(r'(?m)^\.SH ("[^"]+"|\S+)$', czech_heading, text)
    with open(path, "w", encoding="utf-8") as page:
        page.write(text)


if __name__ == "__main__":
    main()
