#!/usr/bin/env python3
"""Fails when a folder of the program includes a header of a folder its layer may not use.

    check_layers.py ROOT

The layers, from the bottom: system/ (the system's ground: its family, looked-up functions and
error sentences) uses the standard library and the system only; x87/ uses system/; text/ uses
x87/ (and so system/); bench/, report/ and compare/ use text/ (and so x87/ and system/); forms/
uses text/; cli/ uses all of those but forms/ and shell/; shell/ uses all but cli/. Every folder
may include its own headers, except the few that only some of its files may (RESERVED); system
headers (<...>) are not looked at. Folders outside the table (tests, benchmarks, tools) may
include anything.

cli/ has floors of its own, from the bottom: language/ (the words, which every floor uses),
measuring/, output/, machine/, export/, then the commands in cli/ itself. A file's floor is the
folder it is in. A file of cli/ may include the headers of its own floor and of the floors
beneath it."""

import pathlib
import re
import sys

ALLOWED = {
    "system": set(),
    "x87": {"system"},
    "text": {"system", "x87"},
    "bench": {"system", "x87", "text"},
    "report": {"system", "x87", "text"},
    "compare": {"system", "x87", "text"},
    "forms": {"system", "x87", "text"},
    "cli": {"system", "x87", "text", "bench", "report", "compare"},
    "shell": {"system", "x87", "text", "bench", "report", "compare", "forms"},
}
# Headers that only the files named may include. The application object: the windows and the
# controls of forms/ stay beneath it (their errors go to Window's error hook, the resolution is
# the screen's); only the application's own files and the forms, which it owns, reach it.
RESERVED = {
    "forms/application.h": {"forms/application.cpp", "forms/application_window.cpp",
                            "forms/form.cpp"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"(([^"/]+)/[^"]+)"', re.M)

CLI_FLOORS = ["language", "measuring", "output", "machine", "export", "commands"]
CLI_INCLUDE = re.compile(r'^\s*#\s*include\s+"cli/([^"]+)"', re.M)


def violations(root):
    found = []
    for layer, allowed in ALLOWED.items():
        for path in sorted((root / layer).glob("**/*")):
            if path.suffix not in (".h", ".hpp", ".cpp"):
                continue
            name = path.relative_to(root).as_posix()
            for header, folder in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if folder != layer and folder in ALLOWED and folder not in allowed:
                    found.append(f"{name} includes {folder}/, which {layer}/ may not use")
                elif folder == layer and header in RESERVED and name not in RESERVED[header]:
                    found.append(f"{name} includes {header}, which only "
                                 f"{', '.join(sorted(RESERVED[header]))} may use")
    return found


def cli_floor(path):
    """The floor of a file named by its path within cli/, or None for a folder without one."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) == 1:
        return "commands"
    return parts[0] if parts[0] in CLI_FLOORS[:-1] else None


def cli_violations(root):
    found = []
    cli = root / "cli"
    for path in sorted(cli.glob("**/*")):
        if path.suffix not in (".h", ".hpp", ".cpp"):
            continue
        named = path.relative_to(cli).as_posix()
        floor = cli_floor(named)
        if floor is None:
            found.append(f"{path.relative_to(root)} is in a folder of cli/ that has no floor")
            continue
        for header in CLI_INCLUDE.findall(path.read_text(encoding="utf-8")):
            used = cli_floor(header)
            if used is None or CLI_FLOORS.index(used) > CLI_FLOORS.index(floor):
                found.append(f"{path.relative_to(root)} includes cli/{header} ({used or 'no'} "
                             f"floor), which the {floor} floor of cli/ may not use")
    return found


def main():
    root = pathlib.Path(sys.argv[1])
    found = violations(root) + cli_violations(root)
    for line in found:
        print(line)
    checked = sum(1 for layer in ALLOWED for _ in (root / layer).glob("**/*.*"))
    print(f"{root}: {len(found)} upward include(s) in {checked} files")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
