"""The companion on a pseudo-terminal, and what a terminal or a Windows console showed of it."""

import os
import pty
import re
import select
import subprocess
import termios

from cli_support import TIMEOUT, environment_with


def run_on_terminal(command, terminal, env=None, columns=80, signal_when_shown=None, typed=b""):
    """Runs the command with its stdout or stderr on a pseudo-terminal of `columns` columns:
    (exit code, what the terminal showed, the other stream's bytes). `signal_when_shown`: (text,
    signal) to send the signal once the terminal has shown the text; with `typed` (Ctrl-C,
    "\x03"), that is typed on the terminal first and the signal sent once the terminal has
    echoed it ("^C"), as a keyboard's Ctrl-C comes: the terminal echoes it and drops the output
    not yet shown, then the program gets the signal."""
    main, secondary = pty.openpty()
    termios.tcsetwinsize(secondary, (24, columns))
    streams = {"stdout": subprocess.PIPE, "stderr": subprocess.PIPE, terminal: secondary}
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, env=environment_with(env),
                               **streams)
    os.close(secondary)
    shown = b""
    echo_from = None  # where the echo of what was typed may begin
    while True:
        if signal_when_shown and echo_from is None and signal_when_shown[0].encode() in shown:
            if typed:
                os.write(main, typed)
                echo_from = len(shown)
            else:
                echo_from = 0
        if signal_when_shown and echo_from is not None and (not typed
                                                            or b"^" in shown[echo_from:]):
            process.send_signal(signal_when_shown[1])
            signal_when_shown = None
        ready, _, _ = select.select([main], [], [], TIMEOUT)
        if not ready:
            break
        try:
            chunk = os.read(main, 4096)
        except OSError:  # the terminal's other end is gone
            break
        if not chunk:
            break
        shown += chunk
    stdout, stderr = process.communicate(timeout=TIMEOUT)
    os.close(main)
    other = stderr if terminal == "stdout" else stdout
    return process.returncode, shown.decode("utf-8", errors="replace"), other


def screen_rows(shown, columns):
    """The rows a terminal of `columns` columns shows after the text, as a VT100 does: a
    character after the last column goes to the next row, "\r" back to the row's start, "\n" to
    the next row, and CSI K erases to the end of the row."""
    rows, row, column, wrap_pending = [[" "] * columns], 0, 0, False
    for match in re.finditer(r"\x1b\[([0-9;]*)([A-Za-z])|(.)", shown, re.S):
        escape, character = match.group(2), match.group(3)
        if escape == "K":
            rows[row][column:] = [" "] * (columns - column)
        elif character == "\r":
            column, wrap_pending = 0, False
        elif character == "\n":
            row, wrap_pending = row + 1, False
        elif character is not None and character >= " ":
            if wrap_pending:
                row, column, wrap_pending = row + 1, 0, False
            while len(rows) <= row:
                rows.append([" "] * columns)
            rows[row][column] = character
            if column == columns - 1:
                wrap_pending = True
            else:
                column += 1
        while len(rows) <= row:
            rows.append([" "] * columns)
    return ["".join(cells).rstrip() for cells in rows]


def console_lines(shown):
    """The lines a Windows console under Wine showed on the terminal, without its cursor
    commands."""
    shown = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", shown)
    return [line.rstrip("\r") for line in shown.split("\n")]
