"""Windows programs under Wine on a private X server: one module for the end-to-end tests
(tests/e2e/varnok_e2e.py), the run command's headless part (run_headless.py), the README's
screenshots (screenshots.py) and the performance measurements (benchmarks/measure.py).

A Session owns everything one run needs: its own Xvfb, a Wine prefix (made for it, or one made
ready beforehand), the programs it starts there, and varnok_driver.exe to drive them. stop()
takes all of it down again, whatever state the run ended in.
"""

import os
import pathlib
import select
import shutil
import subprocess
import tempfile
import time

from varnok_driver import DriverError, parse_records

SCREEN_SIZE = "1024x768x24"
PREFIX_SCRIPT = pathlib.Path(__file__).resolve().parent / "wine_prefix.sh"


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


class Session:
    def __init__(self, directory, *, exe=None, driver=None, prefix=None, prefix_options=None,
                 keep_prefix=False, environment=None, registry=(), before_start=None):
        """directory: where the session's logs go, and its prefix unless prefix names one.

        exe: the program that start() starts (its output in program.log), when given; others
        start with start_program(). driver: varnok_driver.exe, for drive().

        prefix_options: None for a prefix made ready beforehand (scripts/wine_prefix.sh), used
        as it is and kept; otherwise start() makes the prefix with wine_prefix.sh and these
        options, and stop() removes it again unless keep_prefix.

        environment: variables for Wine's programs besides this process's own.

        registry: (key, name, data, type) tuples for `wine reg add` (type REG_SZ or
        REG_DWORD), written into the prefix before the program starts: the Windows version
        Wine reports, the screen resolution, the user's regional settings. before_start, when
        given, is called with the session after them and before the program starts: the place
        to register things in the prefix."""
        self.dir = pathlib.Path(directory)
        self.exe = pathlib.Path(exe) if exe is not None else None
        self.driver = driver
        self.prefix = pathlib.Path(prefix) if prefix is not None else self.dir / "prefix"
        self._prefix_options = prefix_options
        self._keep_prefix = keep_prefix or prefix_options is None
        self._environment = environment or {}
        self._registry = registry
        self._before_start = before_start
        self.display = None
        self.env = None
        self._screen = None
        self._program = None
        self._persistent_server = False  # the prefix's server started with -p, ended only by -k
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
        self.dir.mkdir(parents=True, exist_ok=True)
        self._screen = PrivateScreen(self._log("xvfb.log"))
        self._screen.start()
        self.display = self._screen.display
        self.env = wine_environment(self.display, self.prefix)
        self.env.update(self._environment)
        if self._prefix_options is not None:
            self._make_prefix()
        self._write_registry()
        if self._before_start is not None:
            self._before_start(self)
        if self.exe is not None:
            self.start_program(self.exe, "program.log")

    def start_program(self, exe, log_name):
        """Starts a program in the session: the session's own at start(), or another one, in
        the same prefix and on the same screen; returns its Wine process."""
        exe = pathlib.Path(exe)
        # Whatever ran in the prefix before (the registry's set-up, a program that has ended, the
        # companion) leaves a wineserver that ends a few seconds later; a program started just as
        # it ends loses its connection ("recvmsg: Connection reset by peer") and never shows a
        # window. So the program starts once that server has gone; a persistent one (-p) stays.
        if not self._persistent_server:
            self.wineserver("-w")
        self._program = subprocess.Popen(
            ["wine", str(exe)], cwd=exe.parent, env=self.env,
            stdin=subprocess.DEVNULL, stdout=self._log(log_name), stderr=subprocess.STDOUT)
        return self._program

    def _log(self, name):
        log = open(self.dir / name, "wb")
        self._logs.append(log)
        return log

    def _make_prefix(self):
        # The fonts and settings every prefix of ours has (only what a copy lacks is added).
        subprocess.run(["bash", str(PREFIX_SCRIPT), str(self.prefix), *self._prefix_options],
                       env=self.env, check=True, timeout=900, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL)

    def _write_registry(self):
        if not self._registry:
            return
        for key, value_name, data, value_type in self._registry:
            subprocess.run(["wine", "reg", "add", key, "/v", value_name, "/t", value_type,
                            "/d", str(data), "/f"], env=self.env, check=True, timeout=300,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        self.wineserver("-w")

    # --- during the run ----------------------------------------------------------------------

    def drive(self, *commands, timeout=900, log_name=None):
        """Runs one driver process with the given commands; returns its records. log_name,
        when given, keeps what the driver printed in that file of the session's folder."""
        # Files, not pipes: Wine's background processes (wineserver, services, the desktop)
        # inherit the output of whichever process starts them first, and would hold a pipe
        # open long after the driver has ended.
        kept = open(self.dir / log_name, "w+b") if log_name else tempfile.TemporaryFile()
        with kept as out, tempfile.TemporaryFile() as err:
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

    def run_wine(self, *command, timeout=600, cwd=None):
        """Runs a Wine program in the session's prefix to its end, e.g. regedit for a setting;
        returns what it printed, and fails when it fails."""
        result = self.wine_output(*command, timeout=timeout, cwd=cwd)
        output = result.stdout.decode("utf-8", errors="replace")
        if result.returncode != 0:
            errors = result.stderr.decode("utf-8", errors="replace")
            raise RuntimeError(f"wine {command} failed (exit {result.returncode}): {output}{errors}")
        return output

    def wine_output(self, *command, timeout=600, cwd=None):
        """Runs a Wine program in the session's prefix to its end, e.g. the console companion;
        returns its exit code and both outputs as bytes (a subprocess.CompletedProcess)."""
        # Files, not pipes, as in drive().
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            result = subprocess.run(["wine", *command], env=self.env, cwd=cwd,
                                    stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                    timeout=timeout)
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(result.args, result.returncode, out.read(),
                                               err.read())

    def take_screenshot(self, path):
        """The whole screen as a PNG file at path."""
        path = pathlib.Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["import", "-display", self.display, "-window", "root", str(path)],
                       check=True, timeout=60, stdin=subprocess.DEVNULL)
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
            self.end_wineserver()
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
        if not self._keep_prefix:
            # A prefix is over a gigabyte; the logs and screenshots stay.
            shutil.rmtree(self.prefix, ignore_errors=True)

    def end_wineserver(self):
        """Ends the prefix's wineserver and its programs, and waits until it has written the
        registry and gone, so that nothing writes into the prefix afterwards."""
        self.wineserver("-k")
        self.wineserver("-w")

    def wineserver(self, option, timeout=120):
        if option == "-p":
            self._persistent_server = True
        env = dict(self.env or os.environ, WINEPREFIX=str(self.prefix))
        subprocess.run(["wineserver", option], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout)
