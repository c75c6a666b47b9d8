"""The results window behind "Výsledky", and the two link labels: under the pointer, and clicked
with a stand-in for the mail program and the browser registered in the prefix. Runs under a
Czech locale, so that the ANSI code page is 1250 and the links arrive byte for byte."""

import os
import pathlib
import re
import shutil
import sys
import time
import unittest

from reference_table import expected_table
from x_cursor import wait_x_cursor, x_cursor
from varnok_e2e import START_TIMEOUT_MS, SessionTest, cp1250, screenshot_colours

WS_SYSMENU = 0x00080000
WS_THICKFRAME = 0x00040000
WS_MINIMIZEBOX = 0x00020000
WS_MAXIMIZEBOX = 0x00010000
WS_CAPTION = 0x00C00000
WS_VSCROLL = 0x00200000
WS_TABSTOP = 0x00010000
ES_MULTILINE = 0x0004
ES_NOHIDESEL = 0x0100
ES_READONLY = 0x0800



def style_of(record):
    return int(record.fields["style"], 16)


class ResultsWindow(SessionTest):
    """Three openings: with the main window where it starts (closed by a mouse click on OK),
    then twice after the main window was moved to the top left corner (closed by Enter and by
    Space)."""

    @classmethod
    def setUpClass(cls):
        cls.start_session("results")
        drive = cls.session.drive
        cls.before = drive("wait-main", START_TIMEOUT_MS, "desktop", "lines")
        cls.desktop = cls.before.one("desktop")
        inspect = ["wait-results", "wait-focus", "OPrgFrm.BitBtn1", "rect", "OPrgFrm",
                   "memo", "OPrgFrm.Memo1", "enabled", "main"]
        cls.openings = [drive("click", "Button7", *inspect, "style", "OPrgFrm",
                              "text", "OPrgFrm", "style", "OPrgFrm.Memo1",
                              "text", "OPrgFrm.BitBtn1")]
        cls.session.screenshot("results-window")
        # Escape, then a Tab: once the Tab has moved the focus, the Escape before it has been
        # handled. Page Down twice scrolls the table, so that a fresh window shows in its being
        # at the top again. Then Enter and Escape with the table focused, and a Tab back to OK;
        # the table is read once that Tab has shown that the keys before it are handled.
        cls.escape = drive("key", "escape", "tab", "style", "OPrgFrm", "key", "next",
                           "key", "next", "key", "return", "key", "escape", "tab",
                           "style", "OPrgFrm", "memo", "OPrgFrm.Memo1")
        # Each closing starts with wait-results, so that the driver knows the window whose end
        # it then checks.
        cls.closings = [drive("wait-results", "click", "OPrgFrm.BitBtn1", "wait-results-gone",
                              "enabled", "main", "lines")]
        # The Test button is where the results window does not cover it; the Enter that closes
        # the window comes after the click, so the click has been handled by then.
        cls.moved = drive("move", "10", "10")
        opening = drive("click", "Button7", *inspect, "click", "Button6")
        cls.openings.append(opening)
        cls.closings.append(drive("wait-results", "key", "return", "wait-results-gone",
                                  "enabled", "main", "lines", "enabled", "Button6"))
        cls.openings.append(drive("click", "Button7", *inspect))
        cls.closings.append(drive("wait-results", "key", "space", "wait-results-gone",
                                  "enabled", "main", "lines"))

    def test_button7_opens_a_window_owned_by_the_main_window(self):
        for number, opening in enumerate(self.openings, 1):
            with self.subTest(opening=number):
                self.assertEqual(opening.one("click", name="Button7").fields["hit"], "Button7")
                self.assertEqual(opening.one("results").fields["owner"], "main")

    def test_caption(self):
        text = self.openings[0].one("text", name="OPrgFrm")
        self.assertEqual(text.cp1250(), cp1250("Výsledky"))

    def test_client_area_is_200_by_258(self):
        for number, opening in enumerate(self.openings, 1):
            with self.subTest(opening=number):
                self.assertEqual(opening.one("rect").pair("client"), (200, 258))

    def test_frame_is_fixed_without_system_menu_or_boxes(self):
        style = style_of(self.openings[0].one("style", name="OPrgFrm"))
        for flag, name, present in [
            (WS_CAPTION, "WS_CAPTION", True),
            (WS_SYSMENU, "WS_SYSMENU", False),
            (WS_THICKFRAME, "WS_THICKFRAME", False),
            (WS_MINIMIZEBOX, "WS_MINIMIZEBOX", False),
            (WS_MAXIMIZEBOX, "WS_MAXIMIZEBOX", False),
        ]:
            with self.subTest(flag=name):
                self.assertEqual(style & flag == flag, present, f"style {style:#010x}")

    def test_centred_on_the_desktop_wherever_the_main_window_is(self):
        self.assertTrue(self.moved.one("move").flag("reached"), "the main window did not move")
        width, height = self.desktop.number("w"), self.desktop.number("h")
        for number, opening in enumerate(self.openings, 1):
            with self.subTest(opening=number):
                left, top, right, bottom = opening.one("rect").pair("window")
                expected = (max(0, (width - (right - left)) // 2),
                            max(0, (height - (bottom - top)) // 2))
                self.assertEqual((left, top), expected)

    def test_memo_holds_the_reference_table_scrolled_to_the_top(self):
        expected = expected_table()
        for number, opening in enumerate(self.openings, 1):
            with self.subTest(opening=number):
                head = opening.one("lines", name="OPrgFrm.Memo1")
                lines = [r.cp1250() for r in opening.all("line", name="OPrgFrm.Memo1")]
                self.assertEqual(lines, expected)
                # A break after the last line would show as a further, empty line.
                self.assertFalse(head.flag("trailing_break"), "the table ends in a line break")
                self.assertEqual(head.number("first_visible"), 0)

    def test_memo_is_read_only_with_a_vertical_scroll_bar(self):
        style = style_of(self.openings[0].one("style", name="OPrgFrm.Memo1"))
        for flag, name, present in [(ES_MULTILINE, "ES_MULTILINE", True),
                                    (ES_READONLY, "ES_READONLY", True),
                                    (WS_VSCROLL, "WS_VSCROLL", True),
                                    # the selection shows only while the table has the focus
                                    (ES_NOHIDESEL, "ES_NOHIDESEL", False)]:
            with self.subTest(flag=name):
                self.assertEqual(style & flag == flag, present, f"style {style:#010x}")

    def test_ok_button_has_the_focus(self):
        text = self.openings[0].one("text", name="OPrgFrm.BitBtn1")
        self.assertEqual(text.cp1250(), b"OK")
        for number, opening in enumerate(self.openings, 1):
            with self.subTest(opening=number):
                focus = opening.one("wait-focus")
                self.assertTrue(focus.flag("reached"), f"focus on {focus.fields['focus']}")

    def test_main_window_is_disabled_while_it_is_open_and_enabled_after(self):
        for number, (opening, closing) in enumerate(zip(self.openings, self.closings), 1):
            with self.subTest(opening=number):
                self.assertFalse(opening.one("enabled").flag("value"))
                self.assertTrue(closing.one("enabled", name="main").flag("value"))

    def test_click_on_test_while_it_is_open_does_nothing(self):
        click = self.openings[1].one("click", name="Button6")
        # Under the pointer is the main window's own Test button, not the results window.
        self.assertIn(click.fields["hit"], ["Button6", "main"])
        before = [r.cp1250() for r in self.before.all("line")]
        after = [r.cp1250() for r in self.closings[1].all("line")]
        self.assertEqual(after, before, "the memo changed: a run has started")
        self.assertTrue(self.closings[1].one("enabled", name="Button6").flag("value"))

    def test_escape_and_enter_in_the_table_leave_it_open(self):
        # Escape on OK; then Enter and Escape in the table, which keeps Enter for itself.
        tabs = self.escape.all("tab")
        self.assertTrue(all(tab.flag("changed") for tab in tabs), "Tab did not move the focus")
        self.assertEqual([tab.fields["name"] for tab in tabs],
                         ["OPrgFrm.Memo1", "OPrgFrm.BitBtn1"])
        for style in self.escape.all("style", name="OPrgFrm"):
            self.assertTrue(style.flag("visible"))

    def test_mouse_enter_and_space_on_ok_close_and_destroy_it(self):
        click = self.closings[0].one("click")
        self.assertEqual(click.fields["hit"], "OPrgFrm.BitBtn1", click)
        for way, closing in zip(["mouse", "enter", "space"], self.closings):
            with self.subTest(way=way):
                gone = closing.one("results-gone")
                self.assertTrue(gone.flag("gone"), "a results window is still there")
                self.assertTrue(gone.flag("destroyed"), "the window was hidden, not destroyed")

    def test_next_opening_is_a_fresh_window(self):
        # The first window was scrolled down before it closed; the next starts at the top
        # (test_memo_holds_the_reference_table_scrolled_to_the_top).
        scrolled = self.escape.one("lines", name="OPrgFrm.Memo1")
        self.assertGreater(scrolled.number("first_visible"), 0, "Page Down did not scroll")
        handles = [opening.one("results").fields["hwnd"] for opening in self.openings]
        self.assertEqual(len(set(handles)), len(handles), handles)


# --- links ---------------------------------------------------------------------------------

RECORDER_DIR = pathlib.PurePosixPath("drive_c/recorder")
RECORDER_WINDOWS_PATH = "C:\\recorder\\recorder.exe"
PROTOCOLS = ["mailto", "http", "https"]

MAIL_LINK = ("mailto:vysledky@varnok.cz?subject=Výsledky testu&body=Procesor:\n\r"
             "Typ paměti:\n\rVýpočet trval:")
WEB_LINK = re.compile(rb"https?://www\.varnok\.cz/")


def register_recorder(session):
    """The recorder as the program for mail and web links, in place of Wine's browser."""
    recorder = pathlib.Path(os.environ["VARNOK_RECORDER"])
    target = session.prefix / RECORDER_DIR
    target.mkdir(parents=True)
    shutil.copy(recorder, target / "recorder.exe")
    command = f'"{RECORDER_WINDOWS_PATH}" "%1"'
    escaped = command.replace("\\", "\\\\").replace('"', '\\"')
    lines = ["REGEDIT4", ""]
    for protocol in PROTOCOLS:
        lines += [f"[HKEY_CLASSES_ROOT\\{protocol}]", '"URL Protocol"=""', "",
                  f"[HKEY_CLASSES_ROOT\\{protocol}\\shell\\open\\command]", f'@="{escaped}"', ""]
    reg = session.dir / "recorder.reg"
    reg.write_text("\r\n".join(lines), encoding="ascii")
    session.run_wine("regedit", "/S", str(reg))


def received(session):
    """What the recorder got, one (ANSI bytes, lossy, UTF-16 text) per start, oldest first."""
    log = session.prefix / RECORDER_DIR / "received.log"
    if not log.exists():
        return []
    starts = []
    # Whole lines only: a recorder may be writing its line right now.
    for line in log.read_text(encoding="ascii").split("\n")[:-1]:
        fields = dict(item.split("=", 1) for item in line.split(" "))
        starts.append((bytes.fromhex(fields["ansi"]), fields["lossy"] == "1",
                       bytes.fromhex(fields["utf16"]).decode("utf-16-be")))
    return starts


def wait_received(session, count, timeout=180):
    deadline = time.monotonic() + timeout
    while len(starts := received(session)) < count and time.monotonic() < deadline:
        time.sleep(0.2)
    return starts


def link_of(command_line):
    """The link in the recorder's command line: its second, quoted argument."""
    if isinstance(command_line, bytes):
        match = re.fullmatch(rb'"[^"]*" "(.*)"', command_line, re.S)
    else:
        match = re.fullmatch(r'"[^"]*" "(.*)"', command_line, re.S)
    return match[1] if match else None


def describe_cursor(image, references):
    for shape, reference in references.items():
        if image == reference:
            return shape
    return f"unknown {image[0]}x{image[1]} hot spot {image[2]},{image[3]}"


class Links(SessionTest):
    """Label1 and Label2 under real pointer moves (onto Label1, straight across to Label2, off
    both), then clicked."""

    @classmethod
    def setUpClass(cls):
        cls.start_session("links", before_start=register_recorder)
        drive = cls.session.drive
        # What the X server shows for the system's hand and arrow, from a window of the
        # driver's own: the images the labels' cursors are compared with.
        cls.cursors = {}

        def take_cursor(record):
            if record.tag == "show-cursor" and record.flag("ready"):
                cls.cursors[record.fields["shape"]] = x_cursor(cls.session.display)

        cls.session.drive_watching(take_cursor, "show-cursor", "hand", "1000",
                                   "show-cursor", "arrow", "1000")
        cls.start = drive("wait-main", START_TIMEOUT_MS, "activate", "focus",
                          "rect", "Label1", "rect", "Label2", "text", "Label1", "text", "Label2",
                          "style", "Label1", "style", "Label2")
        widths = [str(cls.start.one("rect", name=name).pair("size")[0])
                  for name in ["Label1", "Label2"]]
        # Each move waits for the width that tells the program has handled it; a wait that
        # is not reached leaves the width as it was, and the checks below tell.
        cls.moves = {}
        # The pointer rests on each label after a second small move: Wine shows a cursor that
        # the program sets while it handles a mouse move (as the label does when the pointer
        # comes onto it) only with the next move, and a real mouse moves more than once.
        cls.moves["onto Label1"] = drive("hover", "Label1", "wait-width", "Label1", "not",
                                         widths[0], "hover-client", "Label1", "10", "5", "hint",
                                         "rect", "Label1", "rect", "Label2")
        cls.pointer = {"onto Label1": cls.wait_cursor("hand")}
        cls.hovered_shot = cls.session.screenshot("label1-hovered")
        cls.moves["across to Label2"] = drive(
            "hover", "Label2", "wait-width", "Label2", "not", widths[1],
            "wait-width", "Label1", "is", widths[0], "hover-client", "Label2", "10", "5",
            "rect", "Label1", "rect", "Label2")
        cls.pointer["across to Label2"] = cls.wait_cursor("hand")
        cls.moves["off both"] = drive(
            "hover-client", "main", "4", "262", "wait-width", "Label1", "is", widths[0],
            "wait-width", "Label2", "is", widths[1], "hover-client", "main", "4", "264",
            "rect", "Label1", "rect", "Label2")
        cls.pointer["off both"] = cls.wait_cursor("arrow")

        cls.clicks = [drive("click", "Label1")]
        cls.starts = [wait_received(cls.session, 1)]
        cls.clicks.append(drive("click", "Label1"))
        cls.starts.append(wait_received(cls.session, 2))
        cls.clicks.append(drive("click", "Label2"))
        cls.starts.append(wait_received(cls.session, 3))
        cls.after_clicks = drive("focus")
        # A press that starts beside Label1 and ends on it clicks nothing; a double-click on it
        # hands the link over once. Any start beyond the fourth would show within the wait.
        cls.pressed_beside = drive("drag", "main", "4", "262", "Label1")
        cls.double_click = drive("double-click", "Label1")
        wait_received(cls.session, 4)
        cls.starts.append(wait_received(cls.session, 5, timeout=20))
        for number, (ansi, lossy, _) in enumerate(cls.starts[-1], 1):
            print(f"recorder start {number}: command line in code page 1250, hex: {ansi.hex()}"
                  f"{' (lossy)' if lossy else ''}", file=sys.stderr)

    @classmethod
    def wait_cursor(cls, shape):
        """The X cursor once it is the reference shape, or what it is when time is up."""
        return wait_x_cursor(cls.session.display, cls.cursors.get(shape))

    def test_labels_show_their_captions(self):
        for name, caption in [("Label1", "info@varnok.cz"), ("Label2", "www programu")]:
            with self.subTest(label=name):
                self.assertEqual(self.start.one("text", name=name).cp1250(), cp1250(caption))

    def test_labels_are_written_in_red(self):
        # Label1 bold under the pointer, Label2 regular: both in pure red on the background,
        # with smoothed edges that mix the two and nothing else.
        for name in ["Label1", "Label2"]:
            with self.subTest(label=name):
                window = self.moves["onto Label1"].one("rect", name=name).pair("window")
                counts = screenshot_colours(self.hovered_shot, window)
                background = counts.most_common(1)[0][0]
                self.assertIn((255, 0, 0), counts, counts)
                mixed = [c for c in counts if c != background
                         and not (c[1] == c[2] and c[0] >= max(c[1], background[0]))]
                self.assertEqual(mixed, [], f"colours other than red on {background}")

    def test_labels_take_no_focus(self):
        before = self.start.one("focus").fields["name"]
        self.assertIn(before, ["Button6", "Button7", "Memo1"])
        for name in ["Label1", "Label2"]:
            with self.subTest(label=name):
                self.assertFalse(style_of(self.start.one("style", name=name)) & WS_TABSTOP)
        # The clicks have been handled: the recorder has what the last one sent.
        self.assertEqual(len(self.starts[2]), 3)
        self.assertEqual(self.after_clicks.one("focus").fields["name"], before)

    def test_a_click_needs_the_press_on_the_label_and_a_double_click_counts_once(self):
        drag = self.pressed_beside.one("drag")
        self.assertEqual((drag.fields["pressed"], drag.fields["released"]), ("main", "Label1"))
        self.assertEqual(self.double_click.one("double-click").fields["hit"], "Label1")
        starts = self.starts[-1]
        self.assertEqual(len(starts), 4, [link_of(line) for _, _, line in starts])
        self.assertEqual(starts[3][0], starts[0][0], "the double-click sent another link")

    def test_label_under_the_pointer_is_bold_and_wider_to_the_right(self):
        original = {name: self.start.one("rect", name=name).pair("window")
                    for name in ["Label1", "Label2"]}
        for move, hit in [("onto Label1", "Label1"), ("across to Label2", "Label2"),
                          ("off both", "main")]:
            with self.subTest(move=move):
                for record in self.moves[move].all("hover") + self.moves[move].all("hover-client"):
                    self.assertEqual(record.fields["hit"], hit)
                for wait in self.moves[move].all("wait-width"):
                    self.assertTrue(wait.flag("reached"), wait.fields)
        # move, label, wider than at the start (False: as at the start)
        for move, name, wider in [
            ("onto Label1", "Label1", True),
            ("onto Label1", "Label2", False),
            ("across to Label2", "Label1", False),
            ("across to Label2", "Label2", True),
            ("off both", "Label1", False),
            ("off both", "Label2", False),
        ]:
            with self.subTest(move=move, label=name):
                left, top, right, bottom = self.moves[move].one("rect", name=name).pair("window")
                o_left, o_top, o_right, o_bottom = original[name]
                self.assertEqual((left, top, bottom), (o_left, o_top, o_bottom))
                if wider:
                    self.assertGreater(right, o_right)
                else:
                    self.assertEqual(right, o_right)

    def test_pointer_is_a_hand_over_a_label_and_an_arrow_off_them(self):
        self.assertEqual(set(self.cursors), {"hand", "arrow"}, "no reference cursor images")
        self.assertNotEqual(self.cursors["hand"], self.cursors["arrow"])
        for move, shape in [("onto Label1", "hand"), ("across to Label2", "hand"),
                            ("off both", "arrow")]:
            with self.subTest(move=move):
                self.assertEqual(describe_cursor(self.pointer[move], self.cursors), shape)

    def test_hint_of_label1(self):
        hint = self.moves["onto Label1"].one("hint")
        self.assertTrue(hint.flag("found"), "no hint pop-up")
        self.assertEqual(hint.cp1250(), cp1250("Odešli svůj výsledek"))

    def test_label1_hands_the_shell_the_prepared_mail(self):
        mails = self.starts[1][:2]
        self.assertEqual(len(mails), 2, "the recorder was not started twice")
        for number, (ansi, lossy, wide) in enumerate(mails, 1):
            with self.subTest(click=number):
                self.assertEqual(self.clicks[number - 1].one("click").fields["hit"], "Label1")
                self.assertFalse(lossy)
                self.assertEqual(link_of(ansi), cp1250(MAIL_LINK), ansi.hex())
                self.assertEqual(link_of(wide), MAIL_LINK)

    def test_label2_hands_the_shell_the_web_address(self):
        self.assertEqual(self.clicks[2].one("click").fields["hit"], "Label2")
        starts = self.starts[2]
        self.assertEqual(len(starts), 3, "the recorder was not started for the web address")
        ansi, lossy, wide = starts[2]
        link = link_of(ansi)
        print(f"web address as received: {link!r}", file=sys.stderr)
        self.assertFalse(lossy)
        self.assertIsNotNone(link, ansi)
        self.assertIsNotNone(WEB_LINK.fullmatch(link), link)
        self.assertEqual(link_of(wide).encode("ascii"), link)


if __name__ == "__main__":
    unittest.main(verbosity=2)
