#!/usr/bin/env python3
"""Draws BBOK, the OK button's picture: 36 x 18 pixels, 16 colours, two 18 x 18 images side by
side, a green check mark and its grey disabled form. Olive fills the background; the button
draws that colour transparent."""
import struct
import sys

PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
OLIVE, GREEN, LIME, GREY, WHITE = 3, 2, 10, 8, 15

# The check mark's stroke, as (x, y) from the top left of an 18 x 18 cell.
STROKE = [(3, 9), (4, 10), (5, 11), (6, 12), (7, 13), (8, 12), (9, 11), (10, 10), (11, 9),
          (12, 8), (13, 7), (14, 6), (15, 5)]


def cell(enabled):
    pixels = [[OLIVE] * 18 for _ in range(18)]
    for x, y in STROKE:
        for dy in (-2, -1, 0):
            pixels[y + dy][x] = GREEN if enabled else GREY
        pixels[y - 1][x] = LIME if enabled else GREY
        if not enabled:
            pixels[y + 1][x + 1] = WHITE  # the engraved edge of a disabled picture
    return pixels


def bitmap():
    width, height = 36, 18
    left, right = cell(True), cell(False)
    rows = []
    for y in range(height - 1, -1, -1):
        row = left[y] + right[y]
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, width, 2))
        rows.append(packed + b'\0' * (-len(packed) % 4))
    data = b''.join(rows)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(data), 0, 0, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    return header + info + palette + data


if __name__ == '__main__':
    with open(sys.argv[1] if len(sys.argv) > 1 else 'bbok.bmp', 'wb') as out:
        out.write(bitmap())
