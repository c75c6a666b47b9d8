"""Reads the page of compare --html: its tags, links, table rows and the charts' groups."""

import html.parser


class ComparePage(html.parser.HTMLParser):
    """What a check needs of the page: its tags, every src and href, the table's rows and each
    chart's groups (a bar, a strip of runs, an axis) with their texts, rects and lines."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.links, self.rows, self.groups = [], [], [], []
        self.html_lang = self.charset = None
        self.title = ""
        self.svgs = 0
        self._cell = self._text = None
        self._in = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        self.tags.append(tag)
        self._in.append(tag)
        self.links += [value for name, value in attrs if name in ("src", "href", "xlink:href")]
        if tag == "html":
            self.html_lang = attributes.get("lang")
        elif tag == "meta" and "charset" in attributes:
            self.charset = attributes["charset"]
        elif tag == "tr" and "tbody" in self._in:
            self.rows.append([])
        elif tag == "td":
            self._cell = ""
        elif tag == "svg":
            self.svgs += 1
        elif tag == "g":
            self.groups.append({"class": attributes.get("class"), "svg": self.svgs - 1,
                                "texts": [], "rect": None, "lines": [], "title": ""})
        elif tag == "rect":
            self.groups[-1]["rect"] = attributes
        elif tag == "line":
            self.groups[-1]["lines"].append(attributes)
        elif tag == "text":
            self._text = ""
        elif tag == "tspan" and self._text:
            self._text += " "  # a name's lines: broken at a blank

    def handle_endtag(self, tag):
        while self._in and self._in.pop() != tag:
            pass
        if tag == "td":
            self.rows[-1].append(self._cell)
            self._cell = None
        elif tag == "text":
            self.groups[-1]["texts"].append(self._text)
            self._text = None

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        self.handle_endtag(tag)

    def handle_data(self, data):
        if self._cell is not None:
            self._cell += data
        if self._text is not None:
            self._text += data
        if self._in[-1:] == ["title"]:
            if "g" in self._in:
                self.groups[-1]["title"] += data
            else:
                self.title += data

    def of_class(self, *classes, svg=None):
        return [g for g in self.groups if g["class"] in classes and svg in (None, g["svg"])]

    @property
    def bars(self):
        return self.of_class("measured", "reference")

    @property
    def strips(self):
        return self.of_class("strip")

    def axis(self, svg):
        """The axis of a chart: (x, value) of each labelled tick, and the axis line's ends."""
        (axis,) = self.of_class("axis", svg=svg)
        ticks = [line for line in axis["lines"] if line["class"] == "tick"]
        values = [float(text.replace(",", ".")) for text in axis["texts"][:len(ticks)]]
        (line,) = [line for line in axis["lines"] if line["class"] == "axis"]
        return ([(float(tick["x1"]), value) for tick, value in zip(ticks, values)],
                (float(line["x1"]), float(line["x2"])))


def linear_position(ticks, value):
    """Where a value lies on a linear axis, from its first and last labelled ticks."""
    (x0, v0), (x1, v1) = ticks[0], ticks[-1]
    return x0 + (value - v0) * (x1 - x0) / (v1 - v0)


def page_of(text):
    page = ComparePage()
    page.feed(text)
    page.close()
    return page
