"""The main window as a user meets it before any benchmark: its frame and place on the screen,
its controls, the keyboard, and closing it."""

import os
import unittest

from screen_shapes import caption_button_glyphs
from varnok_e2e import START_TIMEOUT_MS, Session, SessionTest

# CTest runs this under a Czech and an English (code page 1252) locale: the Czech letters of
# the controls must come out right under both.
LOCALE_TAG = os.environ.get("LC_ALL", "C").split(".")[0]

WS_CAPTION = 0x00C00000
WS_SYSMENU = 0x00080000
WS_THICKFRAME = 0x00040000
WS_MINIMIZEBOX = 0x00020000
WS_MAXIMIZEBOX = 0x00010000
WS_VSCROLL = 0x00200000
WS_HSCROLL = 0x00100000
ES_MULTILINE = 0x0004
ES_AUTOHSCROLL = 0x0080
ES_NOHIDESEL = 0x0100
ES_READONLY = 0x0800



class Layout(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session(f"layout-{LOCALE_TAG}")
        cls.session.drive("wait-main", START_TIMEOUT_MS)
        cls.opened_shot = cls.session.screenshot("opened")

    def test_caption_buttons_show_their_glyphs(self):
        # Wine draws them with its Marlett font; without it they are the letters "0", "1", "r".
        # The maximize button is disabled (grey) and not read.
        rect = self.session.drive("rect", "main").one("rect")
        glyphs = caption_button_glyphs(self.opened_shot, rect.pair("window"),
                                       rect.pair("client_origin")[1])
        self.assertEqual([glyphs[-3], glyphs[-1]], ["minimize", "close"], glyphs)

    def test_client_area_is_260_by_268(self):
        rect = self.session.drive("rect", "main").one("rect")
        self.assertEqual(rect.pair("client"), (260, 268))

    def test_window_is_centred_on_the_screen(self):
        records = self.session.drive("screen", "rect", "main")
        screen = records.one("screen")
        left, top, right, bottom = records.one("rect").pair("window")
        expected_left = max(0, (screen.number("w") - (right - left)) // 2)
        expected_top = max(0, (screen.number("h") - (bottom - top)) // 2)
        self.assertEqual((left, top), (expected_left, expected_top))

    def test_frame_is_fixed_with_a_minimize_box(self):
        style = int(self.session.drive("style", "main").one("style").fields["style"], 16)
        for flag, name, present in [
            (WS_CAPTION, "WS_CAPTION", True),
            (WS_SYSMENU, "WS_SYSMENU", True),
            (WS_MINIMIZEBOX, "WS_MINIMIZEBOX", True),
            (WS_THICKFRAME, "WS_THICKFRAME", False),
            (WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX", False),
        ]:
            with self.subTest(flag=name):
                self.assertEqual(style & flag == flag, present, f"style {style:#010x}")

    def test_caption(self):
        caption = self.session.drive("text", "main").one("text")
        self.assertEqual(caption.cp1250(), "Varnok 1.2".encode("cp1250"))

    def test_controls_sit_where_the_form_places_them(self):
        # name, window class, position in the client area, outer size (None: not fixed), text
        # (None: not fixed).
        controls = [
            ("Memo1", "Edit", (8, 8), (241, 177), None),
            ("Button6", "Button", (32, 200), (89, 33), "Test"),
            ("Button7", "Button", (144, 200), (89, 33), "Výsledky"),
            ("Label1", "TLabel", (24, 240), None, None),
            ("Label2", "TLabel", (144, 240), None, "www programu"),
        ]
        commands = []
        for name, *_ in controls:
            commands += ["rect", name, "style", name, "text", name]
        records = self.session.drive(*commands)
        for name, window_class, position, size, text in controls:
            with self.subTest(control=name):
                rect = records.one("rect", name=name)
                style = records.one("style", name=name)
                self.assertEqual(style.fields["class"], window_class)
                self.assertTrue(style.flag("visible"))
                self.assertEqual(rect.pair("pos"), position)
                if size is not None:
                    self.assertEqual(rect.pair("size"), size)
                if text is not None:
                    self.assertEqual(records.one("text", name=name).cp1250(), text.encode("cp1250"))

    def test_memo_is_read_only_without_scroll_bars_or_wrapping(self):
        style = int(self.session.drive("style", "Memo1").one("style").fields["style"], 16)
        # A multi-line edit control without ES_AUTOHSCROLL wraps its lines.
        for flag, name, present in [
            (ES_MULTILINE, "ES_MULTILINE", True),
            (ES_READONLY, "ES_READONLY", True),
            (ES_AUTOHSCROLL, "ES_AUTOHSCROLL", True),
            (ES_NOHIDESEL, "ES_NOHIDESEL", True),  # the selection stays shown without focus
            (WS_VSCROLL, "WS_VSCROLL", False),
            (WS_HSCROLL, "WS_HSCROLL", False),
        ]:
            with self.subTest(flag=name):
                self.assertEqual(style & flag == flag, present, f"style {style:#010x}")


class Keyboard(SessionTest):
    @classmethod
    def setUpClass(cls):
        cls.start_session(f"keyboard-{LOCALE_TAG}")
        records = cls.session.drive("wait-main", START_TIMEOUT_MS, "foreground", "focus")
        cls.first_foreground = records.one("foreground").fields["name"]
        cls.first_focus = records.one("focus").fields["name"]

    def test_window_opens_active_with_focus_on_test_button(self):
        self.assertEqual((self.first_foreground, self.first_focus), ("main", "Button6"))

    def test_tab_goes_button6_button7_memo1_and_round(self):
        records = self.session.drive("focus", *["tab"] * 6)
        tabs = records.all("tab")
        self.assertTrue(all(t.flag("changed") for t in tabs), [t.fields for t in tabs])
        # Wherever an earlier test left the focus, the cycle passes Button6 within four steps.
        names = [records.one("focus").fields["name"]] + [t.fields["name"] for t in tabs]
        self.assertIn("Button6", names[:4], names)
        start = names.index("Button6")
        self.assertEqual(names[start:start + 4], ["Button6", "Button7", "Memo1", "Button6"])
        # Passing through the pane selects nothing in it (the selection would stay shown).
        selection = self.session.drive("selection", "Memo1").one("selection")
        self.assertEqual(selection.number("start"), selection.number("end"), selection.fields)

    def test_typing_into_the_memo_changes_nothing(self):
        before = self.session.drive("lines").all("line")
        records = self.session.drive("click", "Memo1", "wait-focus", "Memo1",
                                     "type", "Přepsáno 1,5 e",
                                     "key", "back", "key", "delete", "key", "space", "tab")
        self.assertEqual(records.one("click").fields["hit"], "Memo1")
        self.assertTrue(records.one("wait-focus").flag("reached"), "a click does not focus the memo")
        # Input is handled in order: once the Tab has moved the focus on, the keys typed before
        # it have all reached the memo.
        self.assertTrue(records.one("tab").flag("changed"), "Tab did not leave the memo")
        after = self.session.drive("lines").all("line")
        self.assertEqual([r.cp1250() for r in after], [r.cp1250() for r in before])


class TaskBar(SessionTest):
    """The task-bar button is the application's: titled "Varnok", not with the main window's
    caption; the minimize box takes the windows to it, and a click on it brings them back, with
    the focus where it was."""

    @classmethod
    def setUpClass(cls):
        cls.start_session(f"taskbar-{LOCALE_TAG}")
        drive = cls.session.drive
        cls.opened = drive("wait-main", START_TIMEOUT_MS, "taskbar", "focus")
        # The focus moves a moment after the activation: waited for, up to five seconds.
        cls.main_only = drive("minimize", "taskbar", "restore", "foreground",
                              "wait-focus", "Button6")
        # With the results window open: it comes back in front, and closing it gives the
        # activation back to the main window.
        cls.with_results = drive("press", "Button7", "wait-results", "minimize", "restore",
                                 "foreground", "wait-focus", "OPrgFrm.BitBtn1", "key", "return",
                                 "wait-results-gone", "foreground", "wait-focus", "Button7")

    def test_one_button_titled_with_the_application_title(self):
        buttons = self.opened.all("taskbar-window")
        self.assertEqual([(b.fields["class"], b.text) for b in buttons], [("TApplication", "Varnok")])
        self.assertEqual(self.opened.one("main-owner").fields["class"], "TApplication")

    def test_minimize_hides_the_windows_and_restore_brings_them_back(self):
        for records in [self.main_only, self.with_results]:
            minimized, restored = records.one("minimize"), records.one("restore")
            self.assertTrue(minimized.flag("reached"), minimized.fields)
            self.assertFalse(minimized.flag("main_visible"))
            self.assertTrue(minimized.flag("button_iconic"))
            self.assertTrue(restored.flag("reached"), restored.fields)
        self.assertTrue(self.main_only.one("taskbar-window").flag("iconic"))

    def test_the_focus_comes_back_where_it_was(self):
        self.assertEqual(self.opened.one("focus").fields["name"], "Button6")
        self.assertEqual(self.main_only.one("foreground").fields["name"], "main")
        self.assertTrue(self.main_only.one("wait-focus").flag("reached"),
                        self.main_only.one("wait-focus").fields)
        foreground = [r.fields["name"] for r in self.with_results.all("foreground")]
        self.assertEqual(foreground, ["OPrgFrm", "main"])
        # The results button was pressed last, so it had the focus when the window opened.
        for focus in self.with_results.all("wait-focus"):
            with self.subTest(focus=focus.fields["name"]):
                self.assertTrue(focus.flag("reached"), focus.fields)


class Closing(SessionTest):
    def test_closing_the_window_ends_the_program_with_exit_code_0(self):
        # WM_CLOSE as a program sends it; SC_CLOSE as the system menu, the close box and Alt+F4;
        # and "Close window" on the task-bar button.
        for command in ["close", "system-close", "taskbar-close"]:
            with self.subTest(command=command), Session(f"closing-{command}-{LOCALE_TAG}") as session:
                records = session.drive("wait-main", START_TIMEOUT_MS, command)
                self.assertTrue(records.one(command).flag("gone"), "the window stays")
                self.assertEqual(session.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
