#!/usr/bin/env python3
"""Checks the release package of a preset (win32: the zip; linux: the Debian package).

  check_release.py contents PRESET      builds the package in the preset's build folder and
                                        checks what is in it: files, checksums, metadata
  check_release.py reproducible PRESET  builds it a second time from a copy of the source tree
                                        in another folder and compares the executables and the
                                        package byte for byte

Run from anywhere; the source tree is the one this script lies in. Needs what scripts/setup.sh
installs. Exits 1 with a list of what is wrong.
"""

import argparse
import gzip
import hashlib
import pathlib
import shutil
import subprocess
import sys
import tempfile
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
VERSION = "1.2.0"
# The one time written into the packages: the release's date, 2026-12-15 00:00 UTC.
RELEASE_TIME = (2026, 12, 15, 0, 0, 0)
RELEASE_EPOCH = 1797292800
ZIP_NAME = f"varnok-{VERSION}-win32.zip"
ZIP_FOLDER = f"varnok-{VERSION}-win32/"
ZIP_FILES = ["README.txt", "SHA256SUMS", "varnok-cli.exe", "varnok.exe"]
DEB_NAME = f"varnok-cli_{VERSION}_amd64.deb"
DEB_FILES = ["./usr/bin/varnok-cli", "./usr/share/doc/varnok-cli/copyright",
             "./usr/share/man/man1/varnok-cli.1.gz"]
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


def build_package(source, preset):
    """Configures the preset in source, builds its package target, returns the build folder."""
    run("cmake", "--preset", preset, cwd=source)
    run("cmake", "--build", "--preset", preset, "--target", "package", cwd=source)
    return source / "build" / preset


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

    readme = files.get("README.txt", b"")
    problems.check(readme.startswith(b"\xef\xbb\xbf"), "README.txt has no UTF-8 byte-order mark")
    problems.check(b"\n" not in readme.replace(b"\r\n", b""), "README.txt has a line end other than CRLF")
    text = readme.decode("utf-8-sig", errors="replace")
    for needed in ["ČESKY", "ENGLISH", "Výpočet trval", "varnok-cli", "SHA256SUMS", VERSION]:
        problems.check(needed in text, f"README.txt does not mention {needed!r}")


# --- the Debian package -----------------------------------------------------------------------

def check_deb(build, problems):
    path = build / DEB_NAME
    fields = {}
    for line in run("dpkg-deb", "--field", str(path), capture=True).splitlines():
        key, sep, value = line.partition(": ")
        if sep and not line.startswith(" "):
            fields[key] = value
    expected = {"Package": "varnok-cli", "Version": VERSION, "Architecture": "amd64",
                "Section": "utils", "Priority": "optional"}
    for key, value in expected.items():
        problems.check(fields.get(key) == value, f"control field {key}: {fields.get(key)!r}")
    for key in ["Maintainer", "Description", "Installed-Size", "Homepage"]:
        problems.check(fields.get(key), f"control field {key} is missing")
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
        page = gzip.decompress((unpacked / "usr/share/man/man1/varnok-cli.1.gz").read_bytes())
        page = page.decode("utf-8", errors="replace")
        problems.check(".TH VARNOK-CLI \"1\"" in page, "the man page has no title line")
        for needed in ["změří rychlost", "bench", "report", "\\-\\-json", "December 2026"]:
            problems.check(needed in page, f"the man page does not say {needed!r}")
        problems.check("?" * 3 not in page, "the man page's Czech was lost to question marks")

    # What apt would do on this machine, without doing it: the dependencies must resolve.
    simulated = subprocess.run(["apt-get", "install", "--simulate", "--no-download", str(path)],
                               capture_output=True, text=True)
    problems.check(simulated.returncode == 0 and "varnok-cli" in simulated.stdout,
                   f"apt cannot install the package:\n{simulated.stdout}{simulated.stderr}")


# --- the checks --------------------------------------------------------------------------------

def contents(preset):
    build = build_package(ROOT, preset)
    problems = Problems()
    (check_zip if preset == "win32" else check_deb)(build, problems)
    return problems


def reproducible(preset):
    package, executables = PACKAGES[preset]
    first = build_package(ROOT, preset)
    problems = Problems()
    with tempfile.TemporaryDirectory(prefix="varnok-second-build-") as work:
        # Another folder, another depth, another name: nothing of the path may reach the bytes.
        source = pathlib.Path(work) / "elsewhere" / "varnok-source"
        copy_source_tree(source)
        second = build_package(source, preset)
        for name in executables + [package]:
            a, b = (first / name).read_bytes(), (second / name).read_bytes()
            if problems.check(a == b, f"{name} differs between the two builds"):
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("check", choices=["contents", "reproducible"])
    parser.add_argument("preset", choices=sorted(PACKAGES))
    args = parser.parse_args()
    problems = (contents if args.check == "contents" else reproducible)(args.preset)
    for problem in problems:
        print(f"check_release: {problem}", file=sys.stderr)
    print(f"check_release: {args.check} of the {args.preset} package: "
          f"{'FAILED' if problems else 'passed'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
