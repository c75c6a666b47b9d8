"""The main window at another screen resolution: positions, sizes and fonts are laid out for 96
pixels per inch and scaled in proportion, nothing clipped. VARNOK_DPI chooses the resolution
(set as Wine's LogPixels before the program starts)."""

import os
import unittest

from prefix_settings import SessionWithRegistry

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


class Display(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = SessionWithRegistry(
            f"display-{DPI}", [(r"HKCU\Control Panel\Desktop", "LogPixels", DPI, "REG_DWORD")])
        cls.addClassCleanup(cls.session.stop)
        cls.session.start()
        commands = ["wait-main", "120000", "rect", "main"]
        for name in [*LAYOUT, "Label1", "Label2"]:
            commands += ["rect", name]
        cls.records = cls.session.drive(*commands)
        cls.session.screenshot("opened")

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


if __name__ == "__main__":
    unittest.main(verbosity=2)
