#!/usr/bin/env python3
"""Checks the release package of a preset (win32: the zip; linux: the Debian package).

  check_release.py contents PRESET      builds the package in the preset's build folder and
                                        checks what is in it: files, checksums, metadata
  check_release.py reproducible PRESET  builds it a second time from a copy of the source tree
                                        in another folder and compares the executables and the
                                        package byte for byte
  check_release.py lintian PACKAGE      runs lintian on a Debian package (the contents check of
                                        the linux preset does too): an error or a warning is a
                                        problem, its other notes are shown

Run from anywhere; the source tree is the one this script lies in. Needs what scripts/setup.sh
installs. Exits 1 with a list of what is wrong.
"""

import argparse
import gzip
import hashlib
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def cmake_setting(path, pattern):
    """A value the build defines once, read where it is defined."""
    found = re.search(pattern, (ROOT / path).read_text(encoding="utf-8"))
    if not found:
        sys.exit(f"check_release: {path} does not define {pattern}")
    return found.group(1)


VERSION = cmake_setting("CMakeLists.txt", r"project\(varnok VERSION ([0-9.]+)")
# The one time written into the packages: the release's date (UTC midnight).
RELEASE_EPOCH = int(cmake_setting("packaging/CMakeLists.txt",
                                  r"set\(VARNOK_RELEASE_EPOCH ([0-9]+)\)"))
RELEASE_TIME = time.gmtime(RELEASE_EPOCH)[:6]
ZIP_NAME = f"varnok-{VERSION}-win32.zip"
ZIP_FOLDER = f"varnok-{VERSION}-win32/"
ZIP_FILES = ["README.txt", "SHA256SUMS", "varnok-cli-completion.ps1", "varnok-cli.exe",
             "varnok-cli.schema.json", "varnok.exe"]
DEB_NAME = f"varnok-cli_{VERSION}_amd64.deb"
DEB_FILES = ["./usr/bin/varnok-cli", "./usr/share/bash-completion/completions/varnok-cli",
             "./usr/share/doc/varnok-cli/changelog.gz",
             "./usr/share/doc/varnok-cli/copyright",
             "./usr/share/fish/vendor_completions.d/varnok-cli.fish",
             "./usr/share/lintian/overrides/varnok-cli",
             "./usr/share/locale/cs/LC_MESSAGES/varnok-cli.mo",
             "./usr/share/locale/en/LC_MESSAGES/varnok-cli.mo",
             "./usr/share/man/cs/man1/varnok-cli.1.gz",
             "./usr/share/man/man1/varnok-cli.1.gz",
             "./usr/share/varnok-cli/varnok-cli.schema.json",
             "./usr/share/zsh/vendor-completions/_varnok-cli"]
# The man pages: where each language's lies, and what its words must say.
MAN_PAGES = {"en": ("usr/share/man/man1/varnok-cli.1.gz", "measures the speed"),
             "cs": ("usr/share/man/cs/man1/varnok-cli.1.gz", "změří rychlost")}
# Each page's title and headings in its language: the date, the manual's name and the sections
# the checks look into.
MAN_HEADINGS = {
    "en": {"date": "December 2026", "manual": "User Commands", "NAME": "NAME",
           "EXIT STATUS": '"EXIT STATUS"', "EXAMPLES": "EXAMPLES", "ENVIRONMENT": "ENVIRONMENT",
           "OPTIONS": "OPTIONS"},
    "cs": {"date": "prosinec 2026", "manual": "Uživatelské příkazy", "NAME": "JMÉNO",
           "EXIT STATUS": '"NÁVRATOVÁ HODNOTA"', "EXAMPLES": "PŘÍKLADY",
           "ENVIRONMENT": "PROSTŘEDÍ", "OPTIONS": "VOLBY"},
}
# The schema of what varnok-cli --json writes, shipped in both packages as it is in the tree.
SCHEMA = ROOT / "cli" / "varnok-cli.schema.json"
# What each preset's package is made of, and the executables it carries (build-relative path).
PACKAGES = {
    "win32": (ZIP_NAME, ["shell/varnok.exe", "cli/varnok-cli.exe"]),
    "linux": (DEB_NAME, ["cli/varnok-cli"]),
}

class Problems(list):
    def check(self, condition, what):
        if not condition:
            self.append(what)
        return condition


def run(*command, cwd=None, capture=False):
    result = subprocess.run(command, cwd=cwd, check=True, text=True,
                            stdout=subprocess.PIPE if capture else None)
    return result.stdout


def build_package(source, preset, *settings):
    """Configures the preset in source with the given cache settings (-DNAME=VALUE), builds its
    package target on every processor, returns the build folder."""
    run("cmake", "--preset", preset, *settings, cwd=source)
    run("cmake", "--build", "--preset", preset, "--target", "package",
        "--parallel", str(len(os.sched_getaffinity(0))), cwd=source)
    return source / "build" / preset


# A compilation from nothing of only what the package holds: every object by the compiler itself
# (no compiler cache), no tests.
FROM_NOTHING = ("-DBUILD_TESTING=OFF", "-DVARNOK_CCACHE=OFF")


def sha256(data):
    return hashlib.sha256(data).hexdigest()


# --- the zip -----------------------------------------------------------------------------------

def check_zip(build, problems):
    path = build / ZIP_NAME
    with zipfile.ZipFile(path) as archive:
        entries = archive.infolist()
        names = [e.filename for e in entries]
        problems.check(names == [ZIP_FOLDER + f for f in ZIP_FILES],
                       f"zip entries {names}, expected {ZIP_FILES} in {ZIP_FOLDER}, sorted")
        for entry in entries:
            problems.check(entry.date_time == RELEASE_TIME,
                           f"{entry.filename}: time {entry.date_time}, not the release's")
        files = {e.filename.removeprefix(ZIP_FOLDER): archive.read(e) for e in entries}

    sums = files.get("SHA256SUMS", b"").decode("ascii", errors="replace").splitlines()
    listed = {}
    for line in sums:
        digest, _, name = line.partition("  ")
        listed[name] = digest
    problems.check(sorted(listed) == sorted(set(ZIP_FILES) - {"SHA256SUMS"}),
                   f"SHA256SUMS lists {sorted(listed)}")
    for name, digest in listed.items():
        if name in files:
            problems.check(sha256(files[name]) == digest, f"SHA256SUMS: {name} does not match")

    for name, built in [("varnok.exe", "shell/varnok.exe"), ("varnok-cli.exe", "cli/varnok-cli.exe")]:
        data = files.get(name, b"")
        problems.check(data == (build / built).read_bytes(), f"{name} is not the built {built}")
        problems.check(data[:2] == b"MZ", f"{name} is no Windows executable")
    check_schema(files.get("varnok-cli.schema.json", b""), problems)
    completer = files.get("varnok-cli-completion.ps1", b"")
    problems.check(completer == (ROOT / "packaging" / "varnok-cli-completion.ps1").read_bytes()
                   and b"Register-ArgumentCompleter" in completer,
                   "varnok-cli-completion.ps1 is not packaging's PowerShell completer")

    readme = files.get("README.txt", b"")
    problems.check(readme.startswith(b"\xef\xbb\xbf"), "README.txt has no UTF-8 byte-order mark")
    problems.check(b"\n" not in readme.replace(b"\r\n", b""), "README.txt has a line end other than CRLF")
    text = readme.decode("utf-8-sig", errors="replace")
    for needed in ["ČESKY", "ENGLISH", "Výpočet trval", "varnok-cli", "SHA256SUMS",
                   "varnok-cli.schema.json", ". .\\varnok-cli-completion.ps1", VERSION]:
        problems.check(needed in text, f"README.txt does not mention {needed!r}")


# --- the Debian package -----------------------------------------------------------------------

def control_fields(text):
    """The fields of Debian's control format, the first line of each."""
    fields = {}
    for line in text.splitlines():
        key, sep, value = line.partition(": ")
        if sep and not line.startswith(" "):
            fields[key] = value
    return fields


def check_deb(build, problems):
    path = build / DEB_NAME
    fields = control_fields(run("dpkg-deb", "--field", str(path), capture=True))
    expected = {"Package": "varnok-cli", "Version": VERSION, "Architecture": "amd64",
                "Section": "utils", "Priority": "optional"}
    for key, value in expected.items():
        problems.check(fields.get(key) == value, f"control field {key}: {fields.get(key)!r}")
    for key in ["Maintainer", "Description", "Installed-Size", "Homepage"]:
        problems.check(fields.get(key), f"control field {key} is missing")
    description = " ".join(run("dpkg-deb", "--field", str(path), "Description",
                               capture=True).split())
    problems.check("English" in description and "Czech where the user's language is Czech" in
                   description, f"the description does not give the languages: {description!r}")
    depends = fields.get("Depends", "")
    for library in ["libc6", "libstdc++6"]:
        problems.check(library in depends, f"Depends does not name {library}: {depends!r}")

    listing = run("dpkg-deb", "--contents", str(path), capture=True).splitlines()
    files = [line.split()[-1] for line in listing if not line.startswith("d")]
    problems.check(files == DEB_FILES, f"package files {files}, expected {DEB_FILES}")
    for line in listing:
        problems.check("root/root" in line and "2026-12-15 00:00" in line,
                       f"entry not owned by root or not dated with the release: {line}")

    with tempfile.TemporaryDirectory() as unpacked:
        run("dpkg-deb", "--extract", str(path), unpacked)
        unpacked = pathlib.Path(unpacked)
        version = run(str(unpacked / "usr/bin/varnok-cli"), "--version", capture=True)
        problems.check(version == f"varnok-cli {VERSION}\n", f"--version printed {version!r}")
        # The installed program finds its Czech catalog beside it.
        czech = subprocess.run([str(unpacked / "usr/bin/varnok-cli"), "frobnicate"],
                               capture_output=True, text=True,
                               env=dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="cs"))
        problems.check("neznámý příkaz" in czech.stderr,
                       f"the package's program is not Czech in Czech: {czech.stderr!r}")
        for language, (page, words) in MAN_PAGES.items():
            check_man_page(unpacked / "usr/bin/varnok-cli", unpacked / page, language, words,
                           problems)
        check_changelog(unpacked / "usr/share/doc/varnok-cli/changelog.gz", problems)
        copyright_file = unpacked / "usr/share/doc/varnok-cli/copyright"
        problems.check(copyright_file.exists() and "\nCopyright: " in copyright_file.read_text(),
                       "the copyright file has no Copyright: line")
        schema = unpacked / "usr/share/varnok-cli/varnok-cli.schema.json"
        check_schema(schema.read_bytes() if schema.exists() else b"", problems)

    # What apt would do on this machine, without doing it: the dependencies must resolve.
    simulated = subprocess.run(["apt-get", "install", "--simulate", "--no-download", str(path)],
                               capture_output=True, text=True)
    problems.check(simulated.returncode == 0 and "varnok-cli" in simulated.stdout,
                   f"apt cannot install the package:\n{simulated.stdout}{simulated.stderr}")

    check_lintian(path, problems)


def check_man_page(program, man_page, language, words, problems):
    """The page of the program in a language: its title, its words (and so its characters), and
    every option of the program's help and of each command's help, set without hyphenation,
    with the exit codes and examples."""
    if not problems.check(man_page.exists(), f"the package has no {language} man page"):
        return
    page = gzip.decompress(man_page.read_bytes()).decode("utf-8", errors="replace")
    heading = MAN_HEADINGS[language]
    problems.check(".TH VARNOK-CLI \"1\"" in page, "the man page has no title line")
    title = f'"{heading["date"]}" "varnok-cli {VERSION}" "{heading["manual"]}"'
    problems.check(title in page, f"the {language} man page's title line does not end {title}")
    for needed in [words, "bench", "report", f".SH {heading['NAME']}\n",
                   f".SH {heading['EXIT STATUS']}\n", f".SH {heading['EXAMPLES']}\n"]:
        problems.check(needed in page, f"the {language} man page does not say {needed!r}")
    # No heading of another language's page.
    for other, headings in MAN_HEADINGS.items():
        for key, text in headings.items():
            if other != language and text != heading[key] and key not in ("date", "manual"):
                problems.check(f".SH {text}\n" not in page,
                               f"the {language} man page has the {other} heading {text}")
    for code in range(4):
        problems.check(f"\n.B {code}\n" in page, f"the man page's exit codes lack {code}")
    problems.check("?" * 3 not in page,
                   f"the {language} man page's words were lost to question marks")
    problems.check(f".SH {heading['ENVIRONMENT']}" in page and "COLUMNS" in page,
                   "the man page has no ENVIRONMENT section naming LANG, LC_* and COLUMNS")
    examples = page.partition(f".SH {heading['EXAMPLES']}\n")[2].partition("\n.SH ")[0]
    problems.check(examples.count(".EX\n") >= 5 and ".B varnok" not in examples,
                   "the man page's examples are not set as examples (.EX, .EE)")
    # A no-break space comes through help2man as groff's unbreakable one, "\ ".
    problems.check("10 000" not in page and "10\\ 000" in page,
                   "the man page's \"10 000\" may break across lines: no no-break space")
    lines = page.splitlines()
    first_text = next((i for i, line in enumerate(lines) if not line.startswith((".", "'"))), 0)
    problems.check(any(line in (".nh", ".hy 0") for line in lines[:first_text]),
                   "the man page does not turn hyphenation off before its text (groff would "
                   "hyphenate the Czech words as English ones)")
    # The synopsis names options too: the options are looked for in their own section.
    options = page.partition(f"\n.SH {heading['OPTIONS']}\n")[2].partition("\n.SH ")[0]
    help_environment = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE=language)
    for command in [[], ["report"], ["bench"], ["compare"]]:
        text = subprocess.run([str(program), *command, "--help"], check=True, text=True,
                              capture_output=True, env=help_environment).stdout
        for line in text.splitlines():
            if line.startswith("  -"):
                for option in line.split()[0].split(","):
                    problems.check(option.replace("-", "\\-") in options,
                                   f"the man page's OPTIONS lack {option} of "
                                   f"{' '.join(command) or 'the program'}")


def check_changelog(path, problems):
    """The changelog of a native Debian package: compressed as gzip -9 -n does (no name, no
    time), of this version, dated with the release."""
    if not problems.check(path.exists(), "the package has no changelog.gz"):
        return
    data = path.read_bytes()
    problems.check(data[:4] == b"\x1f\x8b\x08\x00" and data[4:8] == b"\0\0\0\0",
                   "changelog.gz is not gzip without a name and a time")
    with tempfile.NamedTemporaryFile() as changelog:
        changelog.write(gzip.decompress(data))
        changelog.flush()
        parsed = subprocess.run(["dpkg-parsechangelog", "--file", changelog.name],
                                capture_output=True, text=True)
    if not problems.check(parsed.returncode == 0,
                          f"dpkg-parsechangelog cannot read the changelog:\n{parsed.stderr}"):
        return
    fields = control_fields(parsed.stdout)
    entry = (fields.get("Source"), fields.get("Version"))
    problems.check(entry == ("varnok-cli", VERSION), f"the changelog's last entry is {entry}")
    problems.check(fields.get("Timestamp") == str(RELEASE_EPOCH),
                   f"the changelog's last entry is dated {fields.get('Timestamp')}, "
                   f"not with the release ({RELEASE_EPOCH})")


def check_schema(data, problems):
    problems.check(data == SCHEMA.read_bytes(), f"the package's schema is not {SCHEMA.name}")
    try:
        json.loads(data)
    except ValueError as error:
        problems.append(f"the package's schema is no JSON: {error}")


def check_lintian(path, problems):
    """lintian's errors (E:), warnings (W:) and the tags of its pedantic checks (P:) on the
    Debian package are problems; its notes (I:) are shown."""
    if not shutil.which("lintian"):
        problems.append("lintian is not installed (scripts/setup.sh installs it)")
        return
    result = subprocess.run(["lintian", "--pedantic", "--display-info", "--fail-on", "none",
                             str(path)], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        if line.startswith(("E: ", "W: ", "P: ")):
            problems.append(f"lintian: {line}")
        elif line:
            print(f"lintian: {line}")
    problems.check(result.returncode == 0,
                   f"lintian failed with code {result.returncode}:\n{result.stderr}")


# --- the checks --------------------------------------------------------------------------------

def contents(preset):
    build = build_package(ROOT, preset)
    problems = Problems()
    (check_zip if preset == "win32" else check_deb)(build, problems)
    return problems


def reproducible(preset):
    """Two compilations of the package from copies of the tree in two other folders give the
    same bytes, and so does the preset's own build here (whose objects may come from the
    compiler cache)."""
    package, executables = PACKAGES[preset]
    own = build_package(ROOT, preset)
    problems = Problems()
    with tempfile.TemporaryDirectory(prefix="varnok-builds-") as work:
        # Other folders, other depths, other names: nothing of the path may reach the bytes.
        builds = {}
        for label, folder in [("first", "varnok"), ("second", "elsewhere/varnok-source")]:
            source = pathlib.Path(work) / label / folder
            copy_source_tree(source)
            builds[label] = build_package(source, preset, *FROM_NOTHING)
        for name in executables + [package]:
            first, second, here = (b / name for b in (builds["first"], builds["second"], own))
            a = first.read_bytes()
            same = problems.check(a == second.read_bytes(),
                                  f"{name} differs between the two compilations")
            same &= problems.check(a == here.read_bytes(),
                                   f"{name} of build/{preset} differs from the compilations")
            if same:
                print(f"same bytes: {name} ({len(a)} bytes, sha256 {sha256(a)[:16]}...)")
    return problems


def copy_source_tree(target):
    """The tree's files as git knows them (tracked, and new ones not ignored): no build folder."""
    listed = run("git", "ls-files", "-z", "--cached", "--others", "--exclude-standard",
                 cwd=ROOT, capture=True)
    for name in filter(None, listed.split("\0")):
        source = ROOT / name
        if not source.is_file():
            continue  # deleted in the work tree, not yet in the index
        destination = target / name
        destination.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source, destination)


def lintian(package):
    problems = Problems()
    check_lintian(package, problems)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    checks = parser.add_subparsers(dest="check", required=True)
    for check in ["contents", "reproducible"]:
        checks.add_parser(check).add_argument("preset", choices=sorted(PACKAGES))
    checks.add_parser("lintian").add_argument("package", type=pathlib.Path)
    args = parser.parse_args()
    if args.check == "lintian":
        problems, what = lintian(args.package), args.package.name
    else:
        problems = (contents if args.check == "contents" else reproducible)(args.preset)
        what = f"the {args.preset} package"
    for problem in problems:
        print(f"check_release: {problem}", file=sys.stderr)
    print(f"check_release: {args.check} of {what}: {'FAILED' if problems else 'passed'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
