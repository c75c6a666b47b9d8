"""Runs varnok.exe under Wine on a private X server and drives it with varnok_driver.exe.

A Session owns everything one run needs: its own Xvfb, a fresh Wine prefix, the program's Wine
process. stop() takes all of it down again, whatever state the run ended in.

The paths come from the environment, set by CTest (tests/e2e/CMakeLists.txt):
  VARNOK_EXE              the program
  VARNOK_DRIVER           the test driver
  VARNOK_E2E_DIR          where prefixes, logs and screenshots go
  VARNOK_PREFIX_TEMPLATE  optional: a prefix made once per test run, copied instead of a
                          new one of our own (which takes about 20 s)
  VARNOK_E2E_KEEP         optional: keep the session's prefix and logs for a look afterwards
"""

import collections
import dataclasses
import os
import pathlib
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SCREEN_SIZE = "1024x768x24"
PREFIX_SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "wine_prefix.sh"


class DriverError(Exception):
    """The driver could not carry out a command, or did not end."""


@dataclasses.dataclass
class Record:
    """One line the driver printed: "tag key=value ... text=free text"."""

    tag: str
    fields: dict
    text: str | None

    def number(self, key):
        return int(self.fields[key])

    def pair(self, key):
        return tuple(int(v) for v in self.fields[key].split(","))

    def flag(self, key):
        return self.fields[key] == "1"

    def cp1250(self):
        """The text as the program's code page has it."""
        return bytes.fromhex(self.fields["hex"])


class Records(list):
    def all(self, tag, **match):
        return [r for r in self if r.tag == tag and all(r.fields.get(k) == v for k, v in match.items())]

    def one(self, tag, **match):
        found = self.all(tag, **match)
        if len(found) != 1:
            raise AssertionError(f"expected one {tag} {match} in the driver's output, got {len(found)}")
        return found[0]


def cp1250(text):
    """The program's bytes for a text: code page 1250."""
    return text.encode("cp1250")


# Presses Test and returns once the run has ended, however fast or slow the machine; "lines"
# after it reads what the run wrote.
RUN_TEST = ["run", "600000"]
# Clicks Test as a hand does, once the program has finished starting (it answers messages with
# Test enabled) and the pointer rests on the button. On a busy machine a click sent at once after
# the window appeared was now and then never taken, and the test waited for an error box in vain.
CLICK_TEST = ["wait-idle", "hover", "Button6", "click", "Button6"]
# How long the driver waits for the main window after the start: a fresh prefix under QEMU
# takes most of it.
START_TIMEOUT_MS = "120000"


def screenshot_colours(png, window):
    """How many pixels of each (r, g, b) colour a screenshot has in a screen rectangle given as
    left, top, right, bottom."""
    left, top, right, bottom = window
    histogram = subprocess.run(
        ["convert", str(png), "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
         "-format", "%c", "histogram:info:-"],
        check=True, capture_output=True, text=True, timeout=60).stdout
    counts = collections.Counter()
    for count, r, g, b in re.findall(r"(\d+): \(\s*(\d+),\s*(\d+),\s*(\d+)", histogram):
        counts[(int(r), int(g), int(b))] += int(count)
    return counts


def assert_error_box(test, records, message):
    """The error box as "errorbox" read it: captioned "Varnok", error icon, the message, OK."""
    box = records.one("errorbox")
    test.assertTrue(box.flag("found"))
    test.assertTrue(box.flag("icon"))
    test.assertEqual(records.one("errorbox-caption").text, "Varnok")
    test.assertEqual(records.one("errorbox-text").text, message)
    test.assertEqual([b.text for b in records.all("errorbox-button")], ["OK"])


def parse_records(output):
    records = Records()
    for line in output.splitlines():
        if not line:
            continue
        head, has_text, text = line.partition(" text=")
        tag, *items = head.split(" ")
        if not all("=" in item for item in items):
            raise DriverError(f"cannot read the driver's line {line!r}")
        fields = dict(item.split("=", 1) for item in items)
        records.append(Record(tag, fields, text if has_text else None))
    return records


def _required_path(variable):
    value = os.environ.get(variable)
    if not value:
        raise RuntimeError(f"{variable} is not set")
    path = pathlib.Path(value)
    if not path.exists():
        raise RuntimeError(f"{variable}={path} does not exist (not built yet?)")
    return path


def start_xvfb(log, screen_size):
    """Starts an Xvfb of its own; returns the process and its display name. Xvfb picks a free
    display number itself and writes it to a pipe: no race with other runs on the machine."""
    read_end, write_end = os.pipe()
    try:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen_size,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log,
            stderr=subprocess.STDOUT)
        os.close(write_end)
        write_end = None
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                raise RuntimeError(f"Xvfb did not start, see {getattr(log, 'name', 'its log')}")
            number += chunk
        return xvfb, ":" + number.decode().strip()
    finally:
        os.close(read_end)
        if write_end is not None:
            os.close(write_end)


class PrivateScreen:
    """An Xvfb of its own between start() and stop(), its output in the file log."""

    def __init__(self, log):
        self._log = log
        self._xvfb = None
        self.display = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        self._xvfb, self.display = start_xvfb(self._log, SCREEN_SIZE)

    def stop(self):
        if self._xvfb is None:
            return
        self._xvfb.terminate()
        try:
            self._xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._xvfb.kill()
            self._xvfb.wait()
        self._xvfb = None


def wine_environment(display, prefix):
    """This process's environment for Wine on the display in the prefix, without the
    caller's own Wine settings and without Wine's debug output."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("WINE", "WAYLAND"))}
    env.update(DISPLAY=display, WINEPREFIX=str(prefix), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    return env


def remove_tree(path, attempts=5):
    """Removes a folder that a process which has just ended may still have written into."""
    for attempt in range(attempts):
        try:
            shutil.rmtree(path)
            return
        except FileNotFoundError:
            return
        except OSError:
            if attempt == attempts - 1:
                raise
            time.sleep(0.5)


def output_dir():
    """Where the sessions' prefixes, logs and screenshots go."""
    return pathlib.Path(os.environ.get("VARNOK_E2E_DIR", "e2e-output")).resolve()


class Session:
    def __init__(self, name, before_start=None, registry=()):
        """registry: (key, name, data, type) tuples for `wine reg add` (type REG_SZ or
        REG_DWORD), written into the prefix before the program starts: the Windows version
        Wine reports, the screen resolution, the user's regional settings. before_start, when
        given, is called with the session after them and before the program starts: the place
        to register things in the prefix."""
        self.name = name
        self._before_start = before_start
        self._registry = registry
        self.exe = _required_path("VARNOK_EXE")
        self.driver = _required_path("VARNOK_DRIVER")
        self.out_dir = output_dir()
        self.dir = self.out_dir / "sessions" / name
        self.prefix = self.dir / "prefix"
        self.display = None
        self.env = None
        self._screen = None
        self._program = None
        self._logs = []

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    # --- start -------------------------------------------------------------------------------

    def start(self):
        if self.dir.exists():
            self._end_wineserver()
            remove_tree(self.dir)
        self.dir.mkdir(parents=True)
        self._screen = PrivateScreen(self._log("xvfb.log"))
        self._screen.start()
        self.display = self._screen.display
        self.env = wine_environment(self.display, self.prefix)
        self._make_prefix()
        self._write_registry()
        if self._before_start is not None:
            self._before_start(self)
        self.start_program(self.exe, "program.log")

    def start_program(self, exe, log_name):
        """Starts a program in the session: the session's own at start(), or another build of
        it once the one before has ended, in the same prefix and on the same screen."""
        exe = pathlib.Path(exe)
        self._program = subprocess.Popen(
            ["wine", str(exe)], cwd=exe.parent, env=self.env,
            stdin=subprocess.DEVNULL, stdout=self._log(log_name), stderr=subprocess.STDOUT)

    def _log(self, name):
        log = open(self.dir / name, "wb")
        self._logs.append(log)
        return log

    def _make_prefix(self):
        # The fonts and settings every prefix of ours has (only what a copy lacks is added).
        # Xvfb has no window manager to draw frames; unmanaged, Wine draws caption and frame
        # itself as Windows would, and the screenshots show them.
        command = ["bash", str(PREFIX_SCRIPT), str(self.prefix), "--unmanaged"]
        template = os.environ.get("VARNOK_PREFIX_TEMPLATE")
        if template and (pathlib.Path(template) / "system.reg").exists():
            command += ["--copy-of", template]
        subprocess.run(command, env=self.env, check=True, timeout=600, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL)

    def _write_registry(self):
        if not self._registry:
            return
        for key, value_name, data, value_type in self._registry:
            subprocess.run(["wine", "reg", "add", key, "/v", value_name, "/t", value_type,
                            "/d", str(data), "/f"], env=self.env, check=True, timeout=300,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        self._wineserver("-w")

    # --- during the run ----------------------------------------------------------------------

    def drive(self, *commands, timeout=900):
        """Runs one driver process with the given commands; returns its records."""
        # Files, not pipes: Wine's background processes (wineserver, services, the desktop)
        # inherit the output of whichever process starts them first, and would hold a pipe
        # open long after the driver has ended.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            driver = subprocess.Popen(["wine", str(self.driver), *commands], env=self.env,
                                      stdin=subprocess.DEVNULL, stdout=out, stderr=err)
            try:
                code = driver.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                driver.kill()
                driver.wait()
                code = None
            out.seek(0)
            err.seek(0)
            output = out.read().decode("utf-8", errors="replace")
            errors = err.read().decode("utf-8", errors="replace")
        if code != 0:
            why = "did not end" if code is None else f"failed (exit {code})"
            raise DriverError(f"driver {why} on {commands}:\n{output}{errors}")
        return parse_records(output)

    def drive_watching(self, on_record, *commands, timeout=900):
        """Like drive(), and hands each record to on_record as soon as the driver prints it,
        while the driver carries on: to look from outside Wine at a state that the driver
        holds only while it runs."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            driver = subprocess.Popen(["wine", str(self.driver), *commands], env=self.env,
                                      stdin=subprocess.DEVNULL, stdout=out, stderr=err)
            deadline = time.monotonic() + timeout
            seen = 0
            output = b""
            while True:
                code = driver.poll()
                out.seek(0)
                output = out.read()
                # Only whole lines: the driver may be in the middle of one.
                whole = output[:output.rfind(b"\n") + 1]
                for record in parse_records(whole.decode("utf-8", errors="replace"))[seen:]:
                    on_record(record)
                    seen += 1
                if code is not None:
                    break
                if time.monotonic() > deadline:
                    driver.kill()
                    driver.wait()
                    break
                time.sleep(0.05)
            err.seek(0)
            errors = err.read().decode("utf-8", errors="replace")
        text = output.decode("utf-8", errors="replace")
        if code != 0:
            why = "did not end" if code is None else f"failed (exit {code})"
            raise DriverError(f"driver {why} on {commands}:\n{text}{errors}")
        return parse_records(text)

    def run_wine(self, *command, timeout=600):
        """Runs a Wine program in the session's prefix to its end, e.g. regedit for a setting."""
        result = self.wine_output(*command, timeout=timeout)
        if result.returncode != 0:
            output = (result.stdout + result.stderr).decode("utf-8", errors="replace")
            raise RuntimeError(f"wine {command} failed (exit {result.returncode}): {output}")

    def wine_output(self, *command, timeout=600):
        """Runs a Wine program in the session's prefix to its end, e.g. the console companion;
        returns its exit code and both outputs as bytes (a subprocess.CompletedProcess)."""
        # Files, not pipes, as in drive().
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            result = subprocess.run(["wine", *command], env=self.env, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=err, timeout=timeout)
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(result.args, result.returncode, out.read(),
                                               err.read())

    def screenshot(self, label):
        shots = self.out_dir / "screenshots"
        shots.mkdir(parents=True, exist_ok=True)
        path = shots / f"{self.name}-{label}.png"
        subprocess.run(["import", "-display", self.display, "-window", "root", str(path)],
                       check=True, timeout=60, stdin=subprocess.DEVNULL)
        print(f"screenshot: {path}", file=sys.stderr)
        return path

    def program_pid(self):
        """The process id of the session's program (its Wine process in the session's own
        prefix, whatever other sessions run beside it), or None."""
        exe_name = self.exe.name.encode()
        own_prefix = b"WINEPREFIX=" + str(self.prefix).encode()
        found = []
        for entry in pathlib.Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                command = (entry / "cmdline").read_bytes().split(b"\0")
                environment = (entry / "environ").read_bytes().split(b"\0")
            except OSError:  # ended meanwhile, or not ours to read
                continue
            if own_prefix in environment and any(a.endswith(exe_name) for a in command):
                found.append(int(entry.name))
        return max(found) if found else None

    def wait_exit(self, timeout=120):
        """The program's exit code, once its Wine process has ended."""
        return self._program.wait(timeout=timeout)

    # --- end ---------------------------------------------------------------------------------

    def stop(self):
        if self.env is not None:
            self._end_wineserver()
            self.env = None
        if self._program is not None and self._program.poll() is None:
            self._program.kill()
            self._program.wait()
        if self._screen is not None:
            self._screen.stop()
            self._screen = None
        for log in self._logs:
            log.close()
        self._logs = []
        if not os.environ.get("VARNOK_E2E_KEEP"):
            # A prefix is over a gigabyte; the logs and screenshots stay.
            shutil.rmtree(self.prefix, ignore_errors=True)

    def _end_wineserver(self):
        """Ends the prefix's wineserver and its programs, and waits until it has written the
        registry and gone, so that nothing writes into the prefix afterwards."""
        self._wineserver("-k")
        self._wineserver("-w")

    def _wineserver(self, option):
        env = dict(self.env or os.environ, WINEPREFIX=str(self.prefix))
        subprocess.run(["wineserver", option], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


class SessionTest(unittest.TestCase):
    """Tests that look at one session of the program: start_session() in setUpClass starts it,
    and it is stopped after the class's tests however they went."""

    @classmethod
    def start_session(cls, name, before_start=None, registry=()):
        cls.session = Session(name, before_start=before_start, registry=registry)
        cls.addClassCleanup(cls.session.stop)
        cls.session.start()
        return cls.session
