"""The main window and the results window at another screen resolution: positions, sizes and
fonts are laid out for 96 pixels per inch and scaled in proportion, nothing clipped. VARNOK_DPI
chooses the resolution (set as Wine's LogPixels before the program starts)."""

import os
import sys
import unittest

from varnok_e2e import START_TIMEOUT_MS, SessionTest, screenshot_colours

DPI = int(os.environ["VARNOK_DPI"])


def scaled(value):
    # MulDiv: rounded to nearest.
    return (value * DPI + 48) // 96


# The layout at 96 pixels per inch: position and size in the client area.
LAYOUT = {
    "Memo1": ((8, 8), (241, 177)),
    "Button6": ((32, 200), (89, 33)),
    "Button7": ((144, 200), (89, 33)),
}

# The results window's (shell/oprg.cpp), the same way.
RESULTS_CLIENT = (200, 258)
RESULTS_LAYOUT = {
    "OPrgFrm.Memo1": ((8, 8), (185, 201)),
    "OPrgFrm.BitBtn1": ((62, 224), (80, 25)),
}
# The table's font: face, character height at 96 pixels per inch, EASTEUROPE_CHARSET.
TABLE_FONT = ("Times New Roman", 13, 238)
# The OK button's pictures: the check mark's green, and the grey that only the disabled picture
# has. Inside the button's frame and focus rectangle nothing else is drawn in these colours.
CHECK_GREEN = (0, 128, 0)
DISABLED_GREY = (128, 128, 128)
FRAME_AND_FOCUS = 5



class Display(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session(f"display-{DPI}", registry=[
            (r"HKCU\Control Panel\Desktop", "LogPixels", DPI, "REG_DWORD")])
        commands = ["wait-main", START_TIMEOUT_MS, "rect", "main"]
        for name in [*LAYOUT, "Label1", "Label2"]:
            commands += ["rect", name]
        cls.records = cls.session.drive(*commands)
        cls.session.screenshot("opened")

        face, height, charset = TABLE_FONT
        commands = ["press", "Button7", "wait-results", "rect", "OPrgFrm"]
        for name in RESULTS_LAYOUT:
            commands += ["rect", name]
        commands += ["line-height", "OPrgFrm.Memo1"]
        for px in [height, scaled(height)]:
            commands += ["font-height", face, str(px), str(charset)]
        cls.results = cls.session.drive(*commands)
        for record in cls.results:
            if record.tag in ("rect", "line-height", "font-height"):
                print(record.tag, record.fields, file=sys.stderr)
        cls.results_shot = cls.session.screenshot("results")
        cls.closing = cls.session.drive("wait-results", "press", "OPrgFrm.BitBtn1",
                                        "wait-results-gone")

    def rect(self, name):
        return self.records.one("rect", name=name)

    def test_client_area_scales(self):
        self.assertEqual(self.rect("main").pair("client"), (scaled(260), scaled(268)))

    def test_controls_scale_in_proportion(self):
        for name, ((left, top), (width, height)) in LAYOUT.items():
            with self.subTest(control=name):
                self.assertEqual(self.rect(name).pair("pos"), (scaled(left), scaled(top)))
                self.assertEqual(self.rect(name).pair("size"), (scaled(width), scaled(height)))

    def test_labels_start_in_place_and_fit_the_window(self):
        client_width, client_height = self.rect("main").pair("client")
        for name, left in [("Label1", 24), ("Label2", 144)]:
            with self.subTest(label=name):
                x, y = self.rect(name).pair("pos")
                width, height = self.rect(name).pair("size")
                self.assertEqual((x, y), (scaled(left), scaled(240)))
                # The label's font scales too: its text is taller than at 96 pixels per inch.
                self.assertGreater(height, 13)
                self.assertLessEqual(x + width, client_width)
                self.assertLessEqual(y + height, client_height)
        label1_right = self.rect("Label1").pair("pos")[0] + self.rect("Label1").pair("size")[0]
        self.assertLessEqual(label1_right, self.rect("Label2").pair("pos")[0])

    def results_rect(self, name):
        return self.results.one("rect", name=name)

    def test_results_client_area_scales(self):
        width, height = RESULTS_CLIENT
        self.assertEqual(self.results_rect("OPrgFrm").pair("client"),
                         (scaled(width), scaled(height)))

    def test_results_controls_scale_in_proportion_inside_the_window(self):
        client_width, client_height = self.results_rect("OPrgFrm").pair("client")
        for name, ((left, top), (width, height)) in RESULTS_LAYOUT.items():
            with self.subTest(control=name):
                x, y = self.results_rect(name).pair("pos")
                w, h = self.results_rect(name).pair("size")
                self.assertEqual((x, y), (scaled(left), scaled(top)))
                self.assertEqual((w, h), (scaled(width), scaled(height)))
                self.assertTrue(x >= 0 and y >= 0 and x + w <= client_width
                                and y + h <= client_height,
                                f"{name} at {x},{y} size {w}x{h} in {client_width}x{client_height}")

    def test_results_table_font_scales(self):
        # The memo's line pitch is the cell height of the font it draws with: that of the table's
        # font at the scaled character height, which is taller than at 96 pixels per inch.
        face, height, charset = TABLE_FONT
        cells = {r.number("px"): r.number("cell") for r in self.results.all("font-height")}
        self.assertGreater(cells[scaled(height)], cells[height], f"{face}: {cells}")
        self.assertEqual(self.results.one("line-height").number("px"), cells[scaled(height)])

    def test_ok_button_shows_the_enabled_check_mark_only(self):
        window = [int(v) for v in self.results_rect("OPrgFrm.BitBtn1").fields["window"].split(",")]
        inside = (window[0] + FRAME_AND_FOCUS, window[1] + FRAME_AND_FOCUS,
                  window[2] - FRAME_AND_FOCUS, window[3] - FRAME_AND_FOCUS)
        colours = screenshot_colours(self.results_shot, inside)
        self.assertGreater(colours.get(CHECK_GREEN, 0), 0, colours)
        self.assertEqual(colours.get(DISABLED_GREY, 0), 0, colours)

    def test_ok_closes_the_results_window(self):
        gone = self.closing.one("results-gone")
        self.assertTrue(gone.flag("gone") and gone.flag("destroyed"), gone.fields)


if __name__ == "__main__":
    unittest.main(verbosity=2)
