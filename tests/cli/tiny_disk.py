"""Small file systems of a test's own, for what a full or read-only disk does to the files a
program writes: a tmpfs mounted in a temporary folder (mounting needs root, as in CI; elsewhere
the tests that need one are skipped)."""

import contextlib
import errno
import os
import subprocess
import tempfile

SIZE = "256k"


def can_mount():
    return hasattr(os, "geteuid") and os.geteuid() == 0


@contextlib.contextmanager
def tiny_disk(size=SIZE):
    """A folder on a tmpfs of `size` bytes, unmounted and removed afterwards."""
    folder = tempfile.mkdtemp(prefix="varnok-tiny-disk-")
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size},mode=0777", "tmpfs", folder],
                   check=True, capture_output=True, timeout=60)
    try:
        yield folder
    finally:
        subprocess.run(["umount", "-l", folder], check=False, capture_output=True, timeout=60)
        os.rmdir(folder)


def fill(folder):
    """Takes every free block of the folder's file system with a file "filler": an empty file
    can still be made there, but no byte written into one."""
    with open(os.path.join(folder, "filler"), "wb", buffering=0) as filler:
        block = b"\0" * 4096
        while True:
            try:
                filler.write(block)
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise
                break
        # The last few bytes of a partly used block.
        for _ in range(4096):
            try:
                filler.write(b"\0")
            except OSError:
                break


def make_read_only(folder):
    subprocess.run(["mount", "-o", "remount,ro", folder], check=True, capture_output=True,
                   timeout=60)


def snapshot(folder):
    """Every file's name and bytes in the folder (not below it)."""
    found = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path) and name != "filler":
            with open(path, "rb") as file:
                found[name] = file.read()
        elif name != "filler":
            found[name] = None
    return found
