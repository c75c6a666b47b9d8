"""The run command on a machine without a display: varnok.exe under Wine on a private Xvfb, one
press of "Test", the memo's lines printed, a screenshot saved, the program closed again; exits
with the program's exit code.

    python3 scripts/run_headless.py VARNOK_EXE DRIVER_EXE OUTPUT_DIR

The Wine prefix is the one WINEPREFIX names, made ready beforehand (scripts/wine_prefix.sh)."""

import os
import pathlib
import sys

from varnok_driver import DriverError
from wine_session import Session


def main(exe, driver, out):
    with Session(out, driver=driver, prefix=os.environ["WINEPREFIX"]) as session:
        return drive(session, exe, out)


def drive(session, exe, out):
    # The program's output to a file, never to this script's own: Wine's background processes
    # inherit it and would keep it open.
    program = session.start_program(exe, "varnok.log")
    print(f"run: varnok.exe started on Xvfb {session.display}, pressing Test", flush=True)
    try:
        driven = session.drive("wait-main", "120000", "click", "Button6", "wait-idle", "600000",
                               "lines", log_name="driver.txt")
    except DriverError as error:
        print("run: driving the program failed:", file=sys.stderr)
        print(error, file=sys.stderr)
        program.kill()
        return 1
    for line in driven.all("line"):
        print(line.text)
    shot = session.take_screenshot(out / "varnok.png")
    print(f"run: screenshot {shot}")
    try:
        session.drive("close", log_name="close.txt")
    except DriverError as error:
        print(error, file=sys.stderr)
    status = program.wait()
    print(f"run: varnok.exe ended with exit code {status}")
    return status


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])))
