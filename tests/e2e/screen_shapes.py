"""What a screenshot shows, read as shapes: the caption buttons' glyphs and where a line of text
ends. Pixels come from ImageMagick as a binary PPM; no imaging library is needed."""

import subprocess


class Region:
    """The pixels of a screen rectangle (left, top, right, bottom) of a screenshot."""

    def __init__(self, png, rect):
        left, top, right, bottom = rect
        self.left, self.top = left, top
        self.width, self.height = right - left, bottom - top
        data = subprocess.run(
            ["convert", str(png), "-crop", f"{self.width}x{self.height}+{left}+{top}", "+repage",
             "ppm:-"], check=True, capture_output=True, timeout=60).stdout
        # ImageMagick writes the P6 header as three lines: magic, "width height", maximum.
        _, size, _, self.pixels = data.split(b"\n", 3)
        self.width, self.height = map(int, size.split())

    def brightness(self, x, y):
        i = 3 * (y * self.width + x)
        return sum(self.pixels[i:i + 3]) // 3

    def points(self, keep, box=None):
        """The set of (x, y) whose brightness keep() accepts, inside box (x0, y0, x1, y1)."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        return {(x, y) for y in range(y0, y1) for x in range(x0, x1) if keep(self.brightness(x, y))}


def components(points):
    """The 8-connected parts of a set of points, each a set."""
    left, parts = set(points), []
    while left:
        stack = [left.pop()]
        part = set(stack)
        while stack:
            x, y = stack.pop()
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    neighbour = (x + dx, y + dy)
                    if neighbour in left:
                        left.remove(neighbour)
                        part.add(neighbour)
                        stack.append(neighbour)
        parts.append(part)
    return parts


def bounds(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def caption_button_glyphs(png, window_rect, caption_bottom):
    """The glyph of each caption button of a window (and of anything else on a light face in its
    caption, such as its icon), left to right: "minimize" (a bar at the bottom), "close" (a
    cross), or "other" (anything else; a disabled button's grey glyph, or the letters "0" and
    "r" that stand in for the glyphs when Wine lacks its Marlett font).
    caption_bottom: the screen row where the client area starts."""
    left, top, right, _ = window_rect
    region = Region(png, (left, top, right, caption_bottom))
    # The buttons are light faces on the caption, inside the window's light frame; the title's
    # letters are light too, but thin.
    faces = [bounds(part) for part in components(region.points(lambda b: b >= 180))]
    faces = sorted(f for f in faces if f[2] - f[0] >= 10 and f[3] - f[1] >= 10
                   and f[0] > 0 and f[1] > 0 and f[2] < region.width and f[3] < region.height)
    return [glyph_kind(region.points(lambda b: b < 128, (x0 + 1, y0 + 1, x1 - 1, y1 - 1)))
            for x0, y0, x1, y1 in faces]


def glyph_kind(ink):
    if not ink:
        return "other"
    x0, y0, x1, y1 = bounds(ink)
    width, height = x1 - x0, y1 - y0
    if width >= 4 and height <= 3 and len(ink) == width * height:
        return "minimize"
    mirrored = {(x0 + x1 - 1 - x, y) for x, y in ink}
    flipped = {(x, y0 + y1 - 1 - y) for x, y in ink}
    if width >= 5 and height >= 5 and ink == mirrored and ink == flipped:
        return "close"
    return "other"


def last_glyph_of_text(png, rect):
    """Width and height of the rightmost mark of the last text line in a rectangle (dark ink on
    a light ground); (0, 0) when there is no ink."""
    region = Region(png, rect)
    ink = region.points(lambda b: b < 110)
    if not ink:
        return 0, 0
    rows = sorted({y for _, y in ink})
    # The last line: the last run of rows with ink.
    last_row = rows[-1]
    first_row = last_row
    while first_row - 1 in rows:
        first_row -= 1
    line = {(x, y) for x, y in ink if first_row <= y <= last_row}
    rightmost = max(components(line), key=lambda part: bounds(part)[2])
    x0, y0, x1, y1 = bounds(rightmost)
    return x1 - x0, y1 - y0


def text_lines(png, rect):
    """The lines of dark text in a rectangle on a light ground, as (top, bottom, left, right)
    bands of rows with ink, top to bottom."""
    region = Region(png, rect)
    ink = region.points(lambda b: b < 110)
    bands = []
    for y in sorted({y for _, y in ink}):
        if bands and bands[-1][1] >= y - 2:  # a gap of a row or two stays within one line
            bands[-1][1] = y
        else:
            bands.append([y, y])
    return [(top, bottom, min(x for x, y in ink if top <= y <= bottom),
             max(x for x, y in ink if top <= y <= bottom)) for top, bottom in bands]
