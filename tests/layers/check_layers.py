#!/usr/bin/env python3
"""Fails when a folder of the program includes a header of a folder its layer may not use.

    check_layers.py ROOT

The layers, from the bottom: x87/ uses the standard library only; text/ uses x87/; bench/,
report/ and compare/ use text/ (and so x87/); forms/ uses text/; cli/ uses all of those but forms/ and shell/; shell/ uses
all but cli/. Every folder may include its own headers; system headers (<...>) are not looked
at. Folders outside the table (tests, benchmarks, tools) may include anything.

cli/ has floors of its own, from the bottom: language/ (the words, which every floor uses),
measuring/, output/, export/, then the commands in cli/ itself. A file of cli/ may include the
headers of its own floor and of the floors beneath it. The few files of cli/ itself that the
floors beneath the commands read are named in CLI_BENEATH_THE_COMMANDS with their floor."""

import pathlib
import re
import sys

ALLOWED = {
    "x87": set(),
    "text": {"x87"},
    "bench": {"x87", "text"},
    "report": {"x87", "text"},
    "compare": {"x87", "text"},
    "forms": {"x87", "text"},
    "cli": {"x87", "text", "bench", "report", "compare"},
    "shell": {"x87", "text", "bench", "report", "compare", "forms"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.M)

CLI_FLOORS = ["language", "measuring", "output", "export", "commands"]
# By name without the system's suffix (_win, _linux): the program's name and version, and what
# the commands read of the machine together with the lines that tell it.
CLI_BENEATH_THE_COMMANDS = {
    "version": "language",
    "machine_facts": "output",
    "machine_identity": "output",
    "memory_status": "output",
    "product_name": "output",
    "windows_version": "output",
}
CLI_INCLUDE = re.compile(r'^\s*#\s*include\s+"cli/([^"]+)"', re.M)


def violations(root):
    found = []
    for layer, allowed in ALLOWED.items():
        for path in sorted((root / layer).glob("**/*")):
            if path.suffix not in (".h", ".hpp", ".cpp"):
                continue
            for folder in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if folder != layer and folder in ALLOWED and folder not in allowed:
                    found.append(f"{path.relative_to(root)} includes {folder}/, which {layer}/ "
                                 f"may not use")
    return found


def cli_floor(path):
    """The floor of a file named by its path within cli/, or None for a folder without one."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) > 1:
        return parts[0] if parts[0] in CLI_FLOORS else None
    name = re.sub(r"_(win|linux)$", "", pathlib.PurePosixPath(path).stem)
    return CLI_BENEATH_THE_COMMANDS.get(name, "commands")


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
