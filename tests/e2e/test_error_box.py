"""A run that ends in a floating-point fault (the test-only varnok_faulty.exe faults in the fifth
cycle of its first run; VARNOK_FAULT chooses overflow, zero-divide or invalid): the error box
shows the error's text with a full stop, captioned "Varnok", with the error icon; the lines
written before the error stay; the buttons are usable again; and the next run completes."""

import os
import unittest

from screen_shapes import caption_button_glyphs, last_glyph_of_text
from varnok_e2e import (CLICK_TEST, RUN_TEST, START_TIMEOUT_MS, SessionTest, assert_error_box,
                        cp1250)


FAULT = os.environ.get("VARNOK_FAULT", "overflow")
MESSAGES = {
    "overflow": "Floating point overflow.",
    "zero-divide": "Floating point division by zero.",
    "invalid": "Invalid floating point operation.",
}


class ErrorBox(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session("error_box-" + FAULT)
        cls.failed_run = cls.session.drive("wait-main", START_TIMEOUT_MS, *CLICK_TEST,
                                           "errorbox", "600000", "lines",
                                           "enabled", "Button6", "enabled", "Button7")
        cls.box_shot = cls.session.screenshot("error-box")
        # Waiting for Test to go disabled first: the click is handled a moment after it is sent.
        cls.after_ok = cls.session.drive("errorbox-ok", *RUN_TEST, "lines")
        cls.closed = cls.session.drive("close").one("close").flag("gone")
        cls.exit_code = cls.session.wait_exit() if cls.closed else None

    def test_error_box_shows_the_message_with_a_full_stop(self):
        assert_error_box(self, self.failed_run, MESSAGES[FAULT])

    def test_the_box_shows_its_whole_text_and_its_close_glyph(self):
        # Drawn with Wine's Tahoma and Marlett: without them the text is measured with another
        # face and its full stop cut off, and the close button is the letter "r".
        box = self.failed_run.one("errorbox")
        text = self.failed_run.one("errorbox-text")
        width, height = last_glyph_of_text(self.box_shot, text.pair("window"))
        self.assertTrue(0 < width <= 3 and 0 < height <= 3,
                        f"the text's last mark on screen, {width} x {height} px, is no full stop")
        glyphs = caption_button_glyphs(self.box_shot, box.pair("window"), box.number("client_top"))
        self.assertEqual(glyphs[-1:], ["close"], glyphs)

    def test_the_progress_line_of_the_failed_cycle_stays(self):
        lines = [r.cp1250() for r in self.failed_run.all("line")]
        self.assertEqual(lines, [cp1250("Probíhá výpočet 1754!, zbývá 6 cyklů")])

    def test_buttons_are_usable_while_the_box_shows(self):
        for name in ["Button6", "Button7"]:
            with self.subTest(button=name):
                self.assertTrue(self.failed_run.one("enabled", name=name).flag("value"))

    def test_the_next_run_completes(self):
        lines = [r.cp1250() for r in self.after_ok.all("line")]
        self.assertEqual(len(lines), 7, lines)
        self.assertEqual(lines[0], cp1250("Výpočet Eulerova a Ludolfova čísla"))

    def test_closing_ends_with_exit_code_zero(self):
        self.assertTrue(self.closed)
        self.assertEqual(self.exit_code, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
