#!/usr/bin/env python3
"""Draws the program's icon: a 32 x 32, 16-colour stopwatch with a red hand. Deterministic, so
the committed varnok.ico can always be made again from this file."""
import math
import struct
import sys

# The standard 16-colour palette (B, G, R, 0).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, NAVY, GREY, SILVER, RED, WHITE = 0, 4, 8, 7, 9, 15


def pixel(x, y):
    """Colour index and opacity of one pixel, y counted from the top."""
    cx, cy = 15.5, 17.5
    r = math.hypot(x - cx, y - cy)
    if 13 <= x <= 18 and 1 <= y <= 3:
        return SILVER, True  # the crown
    if r > 13.5:
        return BLACK, False
    if r > 12.2:
        return NAVY, True
    if r > 11.2:
        return SILVER, True
    for tick in range(12):
        a = tick * math.pi / 6
        tx, ty = cx + 9.8 * math.sin(a), cy - 9.8 * math.cos(a)
        if math.hypot(x - tx, y - ty) < 0.9:
            return BLACK, True
    # The hand points to two o'clock.
    a = math.pi / 3
    along = (x - cx) * math.sin(a) - (y - cy) * math.cos(a)
    across = (x - cx) * math.cos(a) + (y - cy) * math.sin(a)
    if -1 <= along <= 8.5 and abs(across) < 0.9:
        return RED, True
    if r < 1.6:
        return BLACK, True
    return WHITE, True


def icon_bytes():
    size = 32
    xor_rows, and_rows = [], []
    for y in range(size - 1, -1, -1):  # bottom-up rows
        nibbles = [pixel(x, y) for x in range(size)]
        xor_rows.append(bytes((nibbles[i][0] << 4) | nibbles[i + 1][0] for i in range(0, size, 2)))
        mask = 0
        for x in range(size):
            mask = (mask << 1) | (0 if nibbles[x][1] else 1)
        and_rows.append(mask.to_bytes(4, 'big'))
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4,
                                                            len(image), 22)
    return directory + image


if __name__ == '__main__':
    with open(sys.argv[1] if len(sys.argv) > 1 else 'varnok.ico', 'wb') as out:
        out.write(icon_bytes())
