#!/usr/bin/env python3
"""The lintian check of the release check can fail: the linux preset's Debian package, unpacked
and packed again as it is, passes; packed again without its changelog, the check names lintian's
error no-changelog, and with a copyright file without its notice, the warning
copyright-without-copyright-notice. Each faulty copy gives that one problem and no other.

Builds the package first, as the release checks do.
"""

import hashlib
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check_release.py"
sys.path.insert(0, str(CHECK.parent))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import check_release  # noqa: E402

DOC = "usr/share/doc/varnok-cli"


def without_changelog(tree):
    (tree / DOC / "changelog.gz").unlink()


def without_copyright_notice(tree):
    copyright_file = tree / DOC / "copyright"
    lines = copyright_file.read_text().splitlines(keepends=True)
    copyright_file.write_text("".join(line for line in lines if not line.startswith("Copyright:")))


def as_built(tree):
    pass


def repacked(package, fault, work):
    """The package unpacked, changed by `fault`, its md5sums made to fit, packed again."""
    tree = work / fault.__name__
    subprocess.run(["dpkg-deb", "--raw-extract", str(package), str(tree)], check=True)
    fault(tree)
    sums = tree / "DEBIAN" / "md5sums"
    sums.write_text("".join(
        f"{hashlib.md5((tree / name).read_bytes()).hexdigest()}  {name}\n"
        for name in (line.split("  ", 1)[1] for line in sums.read_text().splitlines())
        if (tree / name).exists()))
    result = work / f"{fault.__name__}.deb"
    subprocess.run(["dpkg-deb", "--root-owner-group", "--build", str(tree), str(result)],
                   check=True, stdout=subprocess.DEVNULL)
    return result


def lintian_problems(package):
    """The exit code of the lintian check and the tags of the problems it reports."""
    result = subprocess.run([sys.executable, str(CHECK), "lintian", str(package)],
                            capture_output=True, text=True)
    print(result.stdout + result.stderr, end="")
    prefix = "check_release: lintian: "
    tags = {line.removeprefix(prefix).split()[2] for line in result.stderr.splitlines()
            if line.startswith(prefix) and len(line.removeprefix(prefix).split()) > 2}
    return result.returncode, tags


def main():
    package = check_release.build_package(ROOT, "linux") / check_release.DEB_NAME
    failures = []
    with tempfile.TemporaryDirectory(prefix="varnok-lintian-") as work:
        for fault, expected in [(as_built, (0, set())),
                                (without_changelog, (1, {"no-changelog"})),
                                (without_copyright_notice,
                                 (1, {"copyright-without-copyright-notice"}))]:
            print(f"--- the package {fault.__name__.replace('_', ' ')}")
            found = lintian_problems(repacked(package, fault, pathlib.Path(work)))
            if found != expected:
                failures.append(f"{fault.__name__}: exit code and problems {found}, "
                                f"expected {expected}")
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
