#!/usr/bin/env python3
"""varnok-cli's completions in the shells themselves, against the options the program's own help
names: bash through the function its script installs (with compgen, as bash's Tab calls it),
fish through `complete -C` and zsh through its completion system in a pseudo-terminal, where
they are installed. Reads VARNOK_CLI and VARNOK_COMPLETIONS (the folder of the scripts)."""

import os
import pathlib
import pty
import re
import select
import shutil
import subprocess
import tempfile
import unittest

CLI = os.path.abspath(os.environ["VARNOK_CLI"])
SCRIPTS = pathlib.Path(os.environ["VARNOK_COMPLETIONS"])
TIMEOUT = 120
ENGLISH = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="en")
# The files a value or an argument may name: offered where a file is asked for, and only there.
FILES = ["result.json", "other file.json"]


def help_of(*command):
    return subprocess.run([CLI, *command, "--help"], capture_output=True, text=True, check=True,
                          timeout=TIMEOUT, env=ENGLISH).stdout


def declared_options(*command):
    """Every option name the help lists ("  -h,--help", "  --runs NUMBER ...")."""
    names = set()
    for line in help_of(*command).splitlines():
        if line.startswith("  -"):
            names.update(line.split()[0].split(","))
    return names


def declared_commands():
    """The commands the program's help lists under its commands."""
    text = help_of()
    section = text.partition("\nCOMMANDS:\n")[2] or text.partition("Commands:\n")[2]
    return {line.split()[0] for line in section.splitlines() if re.match(r"^  [a-z]", line)}


class Declared(unittest.TestCase):
    """The program's help, which the tests compare with, names what the tests expect."""

    def test_the_help_names_the_commands_and_their_options(self):
        self.assertEqual(declared_commands(), {"report", "bench", "compare"})
        self.assertLessEqual({"--runs", "--threads", "--export-json"}, declared_options("bench"))
        self.assertLessEqual({"--html", "--label"}, declared_options("compare"))
        self.assertLessEqual({"--json", "--quiet", "--version", "--help"}, declared_options())


class ShellCases:
    """What every shell must offer, for the line typed so far (its last word being completed):
    each option the help declares for the command, the commands, the words of an option's value,
    and file names where a file is asked for."""

    def offered(self, words):
        raise NotImplementedError

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="varnok-completions-")
        for name in FILES:
            pathlib.Path(self.folder, name).write_text("{}", encoding="utf-8")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_every_declared_option_of_each_command(self):
        cases = [([], declared_options())]
        cases += [([command], declared_options(command) | declared_options() - {"--version"})
                  for command in sorted(declared_commands())]
        for command, options in cases:
            with self.subTest(command=command):
                offered = self.offered(["varnok-cli", *command, "-"])
                self.assertLessEqual(options, offered, f"not offered: {options - offered}")

    def test_the_commands_and_the_help_of_each(self):
        commands = declared_commands()
        for words in (["varnok-cli", ""], ["varnok-cli", "--help", ""]):
            with self.subTest(words=words):
                self.assertLessEqual(commands, self.offered(words))
        self.assertEqual(self.offered(["varnok-cli", "be"]), {"bench"})

    def test_values_and_files(self):
        files = set(FILES)
        cases = [(["varnok-cli", "bench", "--threads", ""], {"all"}, set()),
                 (["varnok-cli", "bench", "--export-json", ""], files, set()),
                 (["varnok-cli", "bench", "--export-markdown", "res"], {"result.json"}, set()),
                 (["varnok-cli", "compare", ""], files, {"report", "bench"}),
                 (["varnok-cli", "compare", "--html", ""], files, set()),
                 (["varnok-cli", "compare", "--baseline", ""], files, set()),
                 (["varnok-cli", "compare", "a.json", "--", ""], files, set()),
                 (["varnok-cli", "bench", "--runs", ""], set(), files)]
        for words, wanted, unwanted in cases:
            with self.subTest(words=words):
                offered = self.offered(words)
                self.assertLessEqual(wanted, offered)
                self.assertFalse(offered & unwanted, offered)


def bash_offers(script, words, folder):
    """What the function the script installs for varnok-cli puts in COMPREPLY, one a line."""
    program = f"""
source {script!s}
function=$(complete -p varnok-cli | sed -n 's/.* -F \\([^ ]*\\) .*/\\1/p')
[[ -n $function ]] || {{ echo "no completion function installed" >&2; exit 3; }}
COMP_WORDS=("$@")
COMP_CWORD=$(( $# - 1 ))
COMP_LINE="$*"
COMP_POINT=${{#COMP_LINE}}
"$function" varnok-cli "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD-1]}}"
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    result = subprocess.run(["bash", "--norc", "--noprofile", "-c", program, "bash", *words],
                            capture_output=True, text=True, timeout=TIMEOUT, cwd=folder,
                            check=False)
    if result.returncode != 0:
        raise AssertionError(f"bash failed: {result.stderr}")
    return {line for line in result.stdout.split("\n") if line}


class Bash(ShellCases, unittest.TestCase):
    def offered(self, words):
        return bash_offers(SCRIPTS / "varnok-cli", words, self.folder)

    def test_an_option_the_script_lacks_is_missed(self):
        # The check itself: the script without one option's name no longer offers it.
        script = (SCRIPTS / "varnok-cli").read_text(encoding="utf-8")
        lacking = pathlib.Path(self.folder, "lacking")
        lacking.write_text(script.replace(" --warmup", ""), encoding="utf-8")
        self.assertIn("--warmup", self.offered(["varnok-cli", "bench", "--w"]))
        self.assertNotIn("--warmup", bash_offers(lacking, ["varnok-cli", "bench", "--w"],
                                                 self.folder))


@unittest.skipUnless(shutil.which("fish"), "fish is not installed")
class Fish(ShellCases, unittest.TestCase):
    def offered(self, words):
        line = " ".join(f"'{word}'" if " " in word else word for word in words[:-1])
        line += " " + words[-1]
        program = f"source {SCRIPTS / 'varnok-cli.fish'}; complete --do-complete \"$argv[1]\""
        result = subprocess.run(["fish", "--no-config", "-c", program, line], capture_output=True,
                                text=True, timeout=TIMEOUT, cwd=self.folder, check=True,
                                env=dict(os.environ, HOME=self.folder))
        # "candidate\tdescription"; a file name as fish would put it on the line.
        return {entry.split("\t")[0].replace("\\ ", " ")
                for entry in result.stdout.split("\n") if entry}


# zsh's completion system in an interactive zsh on a pseudo-terminal, as Tab runs it: compadd
# prints each match it adds, and the shell ends when the completion is done.
ZSH_SETUP = r"""
PROMPT='' RPROMPT=''
fpath=({scripts} $fpath)
autoload -U compinit && compinit -u -D
bindkey '^I' complete-word
zstyle ':completion:*' insert-tab false
comppostfuncs=(exit)
compadd() {{
    # The calls that only look at matches are not what the completion offers.
    if [[ ${{@[1,(i)(-|--)]}} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
    local -a matched
    builtin compadd -A matched "$@"
    (( $#matched )) && print -rl -- ${{matched/#/offered:}}
    builtin compadd "$@"
}}
print -r -- ready-for-tab
"""


def zsh_offers(words, folder):
    setup = pathlib.Path(folder, ".zsh-setup")
    setup.write_text(ZSH_SETUP.format(scripts=SCRIPTS), encoding="utf-8")
    line = " ".join(f"'{word}'" if " " in word else word for word in words)
    controller, terminal = pty.openpty()
    shell = subprocess.Popen(["zsh", "-f", "-i"], stdin=terminal, stdout=terminal,
                             stderr=terminal, cwd=folder, start_new_session=True,
                             env=dict(os.environ, HOME=folder, TERM="dumb"))
    os.close(terminal)
    shown = b""
    try:
        os.write(controller, f"source {setup}\n".encode())
        while b"ready-for-tab\r\n" not in shown.replace(b"print -r -- ready-for-tab", b""):
            shown += read_some(controller)
        os.write(controller, line.encode() + b"\t")
        while shell.poll() is None:
            shown += read_some(controller)
        shown += read_some(controller, wait=0)
    finally:
        if shell.poll() is None:
            shell.kill()
        shell.wait(timeout=TIMEOUT)
        os.close(controller)
    # The first match follows the line's echo on its own line; a file's name comes quoted as it
    # would go on the line.
    text = shown.decode("utf-8", errors="replace")
    return {match.rstrip("/").replace("\\ ", " ")
            for match in re.findall(r"offered:([^\r\n]*)", text)}


def read_some(descriptor, wait=10):
    ready, _, _ = select.select([descriptor], [], [], wait)
    if not ready:
        return b""
    try:
        return os.read(descriptor, 65536)
    except OSError:  # the shell ended
        return b""


@unittest.skipUnless(shutil.which("zsh"), "zsh is not installed")
class Zsh(ShellCases, unittest.TestCase):
    def offered(self, words):
        return zsh_offers(words, self.folder)


if __name__ == "__main__":
    unittest.main(verbosity=2)
