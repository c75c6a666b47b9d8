"""The language of varnok_driver.exe (tests/e2e/driver/), which drives the running program from
outside: command sequences that serve more than one caller, and the driver's output lines read
back as records. What each command does: tests/e2e/driver/command_table.cpp."""

import dataclasses

# Presses Test and returns once the run has ended, however fast or slow the machine; "lines"
# after it reads what the run wrote.
RUN_TEST = ["run", "600000"]
# Clicks Test as a hand does, once the program has finished starting (it answers messages with
# Test enabled) and the pointer rests on the button. On a busy machine a click sent at once after
# the window appeared was now and then never taken, and the test waited for an error box in vain.
CLICK_TEST = ["wait-idle", "hover", "Button6", "click", "Button6"]
# The same for Výsledky, whose first window a faulting build turns into an error box.
CLICK_RESULTS = ["wait-idle", "hover", "Button7", "click", "Button7"]
# How long the driver waits for the main window after the start: a fresh prefix under QEMU
# takes most of it.
START_TIMEOUT_MS = "120000"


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
