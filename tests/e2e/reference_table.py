"""The reference table as the results window lists it, in the program's code page (1250)."""

from varnok_e2e import cp1250

# The reference machines: processor, memory, milliseconds.
REFERENCE_MACHINES = [
    ("PIII 866MHz", "DDR 133MHz", "290"),
    ("Athlon 1GHz", "DDR 266MHz", "445"),
    ("Duron 1GHz", "DDR 266MHz", "455"),
    ("Celeron 450MHz", "SDR 100MHz", "570"),
    ("Celeron 366MHz", "SDR 66MHz", "685"),
    ("P II 350MHz", "SDR 100MHz", "715"),
    ("AMD 266MHz", "SDR 66MHz", "2 260"),
    ("P 133MHz", "EDO 66MHz", "2 170"),
    ("486 100MHz", "70ns 66MHz", "7 470"),
    ("486 66MHz", "66MHz", "12 333"),
]

SEPARATOR = b"    " + b"\x97" * 10  # em dashes in code page 1250


def expected_table():
    """The memo's lines, CP1250 bytes each, without line breaks."""
    lines = [b""]
    for index, (processor, memory, milliseconds) in enumerate(REFERENCE_MACHINES):
        if index > 0:
            lines.append(SEPARATOR)
        lines += [cp1250(f"      Procesor: {processor}"), cp1250(f"      Paměť:  {memory}"),
                  cp1250(f"      Výpočet trval {milliseconds} ms")]
    return lines
