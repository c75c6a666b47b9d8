"""The run command on a machine without a display: varnok.exe under Wine on a private Xvfb, one
press of "Test", the memo's lines printed, a screenshot saved, the program closed again; exits
with the program's exit code.

    python3 scripts/run_headless.py VARNOK_EXE DRIVER_EXE OUTPUT_DIR

The Wine prefix is the one WINEPREFIX names, made ready beforehand (scripts/wine_prefix.sh)."""

import os
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "e2e"))
from varnok_e2e import PrivateScreen, wine_environment  # noqa: E402


def main(exe, driver, out):
    out.mkdir(parents=True, exist_ok=True)
    with open(out / "xvfb.log", "wb") as xvfb_log, PrivateScreen(xvfb_log) as screen:
        env = wine_environment(screen.display, os.environ["WINEPREFIX"])
        try:
            return drive(exe, driver, out, screen.display, env)
        finally:
            subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)


def drive(exe, driver, out, display, env):
    # Output to files, never to this script's own: Wine's background processes inherit it and
    # would keep it open.
    with open(out / "varnok.log", "wb") as program_log:
        program = subprocess.Popen(["wine", str(exe)], env=env, stdin=subprocess.DEVNULL,
                                   stdout=program_log, stderr=subprocess.STDOUT)
    print(f"run: varnok.exe started on Xvfb {display}, pressing Test", flush=True)
    driven = run_driver(driver, env, out / "driver.txt",
                        "wait-main", "120000", "click", "Button6", "wait-idle", "600000", "lines")
    if driven.returncode != 0:
        print("run: driving the program failed:", file=sys.stderr)
        sys.stderr.write(driven.text)
        program.kill()
        return 1
    for line in driven.text.splitlines():
        if line.startswith("line ") and " text=" in line:
            print(line.split(" text=", 1)[1])
    shot = out / "varnok.png"
    subprocess.run(["import", "-display", display, "-window", "root", str(shot)], check=True)
    print(f"run: screenshot {shot}")
    run_driver(driver, env, out / "close.txt", "close")
    status = program.wait()
    print(f"run: varnok.exe ended with exit code {status}")
    return status


class DriverRun:
    def __init__(self, returncode, text):
        self.returncode = returncode
        self.text = text


def run_driver(driver, env, output, *commands):
    with open(output, "wb") as out:
        result = subprocess.run(["wine", str(driver), *commands], env=env,
                                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
    return DriverRun(result.returncode, output.read_text(encoding="utf-8", errors="replace"))


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])))
