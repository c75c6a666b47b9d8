#!/usr/bin/env python3
"""varnok-cli's help as help2man should read it. help2man asks a program for its --help and
--version only, and varnok-cli's own --help names the commands without their options.

  man_page_help.py VARNOK_CLI --help     the help with each command's options after it
  man_page_help.py VARNOK_CLI --version  the program's own

The help given to help2man: the description and the footer's paragraphs, then
under help2man's heading *OPTIONS* the program's groups ("Options:", "Commands:") and each
command's groups, named after the command ("Options of bench:", in Czech "Volby příkazu bench:"). The usage lines are left out: the man
page's synopsis is written in varnok-cli.h2m. Prints nothing and fails if the help is not laid
out as CLI11 lays it out, so that help2man stops rather than make a page of half the text.
"""

import os
import re
import subprocess
import sys


# The heading of a command's group of options, in the language of the help.
COMMAND_GROUP = {"cs": "{group} příkazu {command}:", "en": "{group} of {command}:"}


def language():
    """The language the help is asked in: LANGUAGE, as the wrapper sets it for help2man."""
    return "cs" if os.environ.get("LANGUAGE", "").startswith("cs") else "en"


def help_text(cli, *command):
    # The help laid out for 80 columns, whatever terminal the build runs in.
    environment = {name: value for name, value in os.environ.items() if name != "COLUMNS"}
    return subprocess.run([cli, *command, "--help"], check=True, capture_output=True,
                          encoding="utf-8", env=environment).stdout


def parts(text):
    """CLI11's help: the description with the usage line last, groups (a heading ending in a
    colon, then indented entries) and the footer. Returns description, groups and the footer's
    paragraphs."""
    blocks = [block.splitlines() for block in text.strip("\n").split("\n\n")]
    description, usage = blocks[0][:-1], blocks[0][-1]
    if "varnok-cli" not in usage:
        raise ValueError(f"no usage line after the description: {usage!r}")
    groups, footer = [], []
    for block in blocks[1:]:
        if block[0].endswith(":") and len(block) > 1 and all(
                line.startswith("  ") for line in block[1:]):
            groups.append(block)
        else:
            footer.extend(footer_paragraphs(block))
    return description, groups, footer


def footer_paragraphs(lines):
    """The footer's lines, wrapped to the terminal, as paragraphs: a new one where a line starts
    with a label ("Exit codes: ...") after a line that ended a sentence."""
    paragraphs = []
    for line in lines:
        starts_one = re.match(r"[^\W\d_][\w ]*: ", line) and (
            not paragraphs or paragraphs[-1].endswith("."))
        if starts_one or not paragraphs:
            paragraphs.append(line)
        else:
            paragraphs[-1] += "\n" + line
    return paragraphs


def label_of(paragraph):
    """"Exit codes" of "Exit codes: 0 fine, ..."."""
    return paragraph.split(":", 1)[0]


def with_spaced_names(entry):
    """"-h,--help" as "-h, --help", so that help2man sets both names in bold."""
    return re.sub(r",(?=-)", ", ", entry) if entry.startswith("  -") else entry


def commands(groups):
    """The names of the entries that are no options: the commands. (An entry starts two columns
    in, the lines that continue its description at the column of the descriptions.)"""
    return [line.split()[0] for group in groups for line in group[1:]
            if re.match(r"  [^\s-]", line)]


def man_page_help(cli):
    description, groups, footer = parts(help_text(cli))
    names = commands(groups)
    if not names:
        raise ValueError("the help names no commands")
    for name in names:
        _, command_groups, command_footer = parts(help_text(cli, name))
        for heading, *entries in command_groups:
            groups.append([COMMAND_GROUP[language()].format(group=heading[:-1], command=name),
                           *entries])
        # What a command's own footer adds (compare's verdicts); a paragraph of a label the
        # program's footer has already (its exit codes) is that one's narrower form.
        labels = {label_of(paragraph) for paragraph in footer}
        footer += [paragraph for paragraph in command_footer
                   if paragraph not in footer and label_of(paragraph) not in labels]
    paragraphs = ["\n".join(description), *footer, "*OPTIONS*"]
    paragraphs += ["\n".join([heading, *map(with_spaced_names, entries)])
                   for heading, *entries in groups]
    return "\n\n".join(paragraphs) + "\n"


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("--help", "--version"):
        sys.exit(__doc__)
    cli, option = sys.argv[1:]
    if option == "--version":
        text = subprocess.run([cli, "--version"], check=True, capture_output=True,
                              encoding="utf-8").stdout
    else:
        text = man_page_help(cli)
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
