"""The gifts window as a screen reader reads it over AT-SPI.

Runs the stand-alone host on an Xvfb display of its own with openbox, follows the focus
events through typing a gift line, changing page and setting the partner's share, with real
X input (xdotool), and checks at each step what a screen reader is given: the cell being
edited stays in the table with its editor as its child, only what shows reports the focus,
the last control heard is the one that holds it, and the column headers are the titles the
grid shows. Prints what is heard at each step.
Runs inside a D-Bus session of its own (run.sh); every wait is on a condition.
"""

import os
import sqlite3
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

STEP_SECONDS = 90  # a loaded machine starts and paints slowly; no step takes this long
SHOWN_TITLES = ["CAT", "OMSCHRIJVING", "BEDRAG"]
TAXPAYER = 1


class Failure(Exception):
    pass


def wait_for(what, condition, pump=lambda: None, seconds=STEP_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        pump()
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("waited %d s for %s" % (seconds, what))
        time.sleep(0.02)


def has(obj, state):
    try:
        return obj.getState().contains(state)
    except GLib.Error:
        return False


def role(obj):
    return obj.getRole()


def spoken(obj):
    """What a screen reader says of an object: role, name, description, and its text."""
    parts = [obj.getRoleName(), obj.name or "(geen naam)"]
    if obj.description:
        parts.append(obj.description)
    if role(obj) == pyatspi.ROLE_TEXT:
        parts.append("tekst '%s'" % obj.queryText().getText(0, -1))
    parent = obj.parent
    if parent is not None and role(parent) == pyatspi.ROLE_TABLE_CELL:
        parts.append("in cel '%s'" % parent.name)
    return ", ".join(parts)


def tree(obj):
    yield obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from tree(child)


def shown_tree(obj, shown=True):
    """Each object with whether it shows: it and every object above it say so."""
    shown = shown and has(obj, pyatspi.STATE_SHOWING)
    yield obj, shown
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from shown_tree(child, shown)


class Display:
    """Xvfb on a display number it picks itself, with openbox on it."""

    def __init__(self, env):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise Failure("Xvfb gave no display")
        env["DISPLAY"] = ":" + number
        self.env = env
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for("openbox", self.window_manager_runs)
        except Failure:
            self.close()
            raise

    def window_manager_runs(self):
        check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                               capture_output=True, text=True)
        return "window id" in check.stdout

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "30"] + list(names), env=self.env,
                       check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=self.env, check=True)

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait()


class Reader:
    """Follows the focus as a screen reader does: by the focus events of the bus."""

    def __init__(self):
        self.focus = None
        self.heard = []
        pyatspi.Registry.registerEventListener(self._focused, "object:state-changed:focused")

    def _focused(self, event):
        if event.detail1:
            self.focus = event.source
            try:
                self.heard.append(spoken(event.source))
            except GLib.Error:
                self.heard.append("(an object already gone)")

    def step(self, name):
        self.heard.append("-- " + name)

    @staticmethod
    def pump():
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait(self, what, condition):
        return wait_for(what, condition, self.pump)

    def wait_for_focus(self, what, matches):
        def focused():
            obj = self.focus
            return obj is not None and has(obj, pyatspi.STATE_FOCUSED) and matches(obj)

        self.wait("the focus on " + what, focused)
        return self.focus


def enable_accessibility():
    """What a screen reader does when it starts: the toolkits then expose their trees."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


class Checks:
    def __init__(self):
        self.faults = []
        self.boxes = []  # every message box seen open, once each

    def note_boxes(self, app):
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if (window is not None and role(window) in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                    and has(window, pyatspi.STATE_SHOWING)):
                text = " ".join(o.name for o in tree(window)
                                if role(o) == pyatspi.ROLE_LABEL and o.name)
                if text not in self.boxes:
                    self.boxes.append(text)

    def expect(self, condition, fault):
        if not condition:
            self.faults.append(fault)
        return condition

    def expect_no_boxes(self, app):
        """Nothing on the way asks or refuses anything: a box is a fault."""
        try:
            self.note_boxes(app)
        except GLib.Error:
            pass
        self.expect(self.boxes == [], "message boxes shown: %s" % self.boxes)

    def only_shown_controls_focused(self, app, step):
        self.note_boxes(app)
        for obj, shown in shown_tree(app):
            if has(obj, pyatspi.STATE_FOCUSED):
                self.expect(shown,
                            "%s: '%s' (%s) reports the focus but is not shown"
                            % (step, obj.name, obj.getRoleName()))

    def titles_as_shown(self, table, step):
        info = table.queryTable()
        titles = [info.getColumnHeader(c).name for c in range(info.nColumns)]
        self.expect(titles == SHOWN_TITLES,
                    "%s: the column headers read %s, not as shown" % (step, titles))
        descriptions = [info.getColumnDescription(c) for c in range(info.nColumns)]
        self.expect(descriptions == SHOWN_TITLES,
                    "%s: the column descriptions read %s" % (step, descriptions))

    def edited_cell_in_table(self, editor, table, column, step):
        cell = editor.parent
        if not self.expect(cell is not None and role(cell) == pyatspi.ROLE_TABLE_CELL,
                           "%s: the cell editor's parent is %s, not a table cell"
                           % (step, cell.getRoleName() if cell else "none")):
            return
        self.expect(cell.parent == table, "%s: the edited cell is not in the table" % step)
        info = table.queryTable()
        index = cell.getIndexInParent()
        row = info.getRowAtIndex(index) if index >= 0 else -1
        self.expect(index >= 0 and info.getColumnAtIndex(index) == column,
                    "%s: the edited cell is not in column %d of the table" % (step, column))
        self.expect(row >= 0 and info.getAccessibleAt(row, column) == cell,
                    "%s: the table gives another cell at the edited place" % step)
        self.expect(cell.childCount == 1 and cell.getChildAtIndex(0) == editor
                    and editor.getIndexInParent() == 0,
                    "%s: the edited cell does not hold the editor as its child" % step)
        self.expect(info.getColumnHeader(column).name == SHOWN_TITLES[column],
                    "%s: the edited cell's column header is not '%s'"
                    % (step, SHOWN_TITLES[column]))


def run_host(host, home, env):
    env = dict(env, ZYL_ALIASES=os.path.join(home, "aliases.ini"),
               ZYL_HKCU=os.path.join(home, "HKCU.reg"),
               XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), TMPDIR=home,
               QT_QPA_PLATFORM="xcb")
    return subprocess.Popen([host, "--taxpayer", str(TAXPAYER)], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def in_grid(table):
    return lambda obj: obj == table or (role(obj) == pyatspi.ROLE_TABLE_CELL
                                        and obj.parent == table)


def cell_in_column(table, column):
    def matches(obj):
        if role(obj) != pyatspi.ROLE_TABLE_CELL or obj.parent != table:
            return False
        return table.queryTable().getColumnAtIndex(obj.getIndexInParent()) == column
    return matches


def editor_of(column):
    return lambda obj: role(obj) == pyatspi.ROLE_TEXT and obj.name == SHOWN_TITLES[column]


def follow_the_focus(display, reader, app, checks):
    table = reader.wait("the gift grid", lambda: next(
        (o for o in tree(app) if role(o) == pyatspi.ROLE_TABLE and o.name == "Giften"), None))
    reader.wait("the grid holding the focus at the start",
                lambda: has(table, pyatspi.STATE_FOCUSED))
    checks.titles_as_shown(table, "start")
    checks.only_shown_controls_focused(app, "start")

    # A new line, typed cell by cell: Enter goes to the next column.
    reader.step("Insert, then a line typed cell by cell")
    display.keys("Insert")
    for column, text in enumerate(["1", "giro 555", "25"]):
        display.type(text)
        step = "typing '%s' in column %s" % (text, SHOWN_TITLES[column])
        editor = reader.wait_for_focus("the editor of column " + SHOWN_TITLES[column],
                                       editor_of(column))
        reader.wait("the typed text in the editor",
                    lambda: editor.queryText().getText(0, -1).lower() == text)
        checks.edited_cell_in_table(editor, table, column, step)
        checks.titles_as_shown(table, step)
        checks.only_shown_controls_focused(app, step)
        display.keys("Return")
        if column + 1 < len(SHOWN_TITLES):
            reader.wait_for_focus("the cell of column " + SHOWN_TITLES[column + 1],
                                  cell_in_column(table, column + 1))

    reader.step("Page Down: the page Aandeel in %")
    display.keys("Next")
    share = reader.wait_for_focus("the share", lambda obj: role(obj) == pyatspi.ROLE_TEXT
                                  and obj.name == "Aandeel Partner")
    checks.only_shown_controls_focused(app, "the page Aandeel in %")
    reader.step("the share typed")
    display.keys("ctrl+a")
    display.type("40")
    reader.wait("the share typed", lambda: share.queryText().getText(0, -1) == "40")
    checks.only_shown_controls_focused(app, "setting the share")

    reader.step("Page Down: the page Overzicht, which stores the share")
    display.keys("Next")
    # The page control passes the focus from the first total to its tabs: the last control
    # heard must be the one that holds the focus.
    reader.wait_for_focus("the page tabs", lambda obj: role(obj) == pyatspi.ROLE_PAGE_TAB_LIST)
    checks.only_shown_controls_focused(app, "the page Overzicht")
    display.keys("F12")


def stored(home):
    path = os.path.join(home, "data", "Zyl", "Z2008", "DataBase", "zyl08.sqlite")
    with sqlite3.connect(path) as db:
        lines = db.execute("SELECT CAT, OMSCHRIJVING, BEDRAG FROM Pga_Giften WHERE ID = ?",
                           (TAXPAYER,)).fetchall()
        share = db.execute("SELECT AANDEELPARTNER FROM Pga_GiftenAlg WHERE ID = ?",
                           (TAXPAYER,)).fetchall()
        sums = [db.execute("SELECT COALESCE(SUM(BEDRAG), 0) FROM Pga_Giften "
                           "WHERE ID = ? AND CAT = ?", (TAXPAYER, cat)).fetchone()[0]
                for cat in ("1", "2")]
        totals = db.execute("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?",
                            (TAXPAYER,)).fetchall()
        final = db.execute("SELECT PGA_GIFTEN FROM B_Totalen WHERE ID = ?",
                           (TAXPAYER,)).fetchall()
    return lines, share, sums, totals, final


def check_stored(home, checks):
    lines, share, sums, totals, final = stored(home)
    checks.expect(("1", "Giro 555", 25.0) in lines, "the typed line is not stored: %s" % lines)
    checks.expect([s[0] for s in share] == [40.0], "the share stored is %s" % share)
    checks.expect(len(totals) == 1 and [round(v or 0, 4) for v in totals[0]]
                  == [round(s, 4) for s in sums],
                  "Tot_Pga holds %s where the lines add up to %s" % (totals, sums))
    checks.expect(len(final) == 1 and round(final[0][0] or 0, 4) == round(sum(sums), 4),
                  "B_Totalen holds %s where the lines add up to %s" % (final, sum(sums)))


def main():
    host_program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="giften-screen-reader-") as home:
        return read_the_window(host_program, home)


def read_the_window(host_program, home):
    checks = Checks()
    enable_accessibility()
    reader = Reader()
    reader.step("the window shown")
    display = host = app = None
    try:
        display = Display(dict(os.environ))
        host = run_host(host_program, home, display.env)
        app = reader.wait("the host on the accessibility bus", lambda: application("Aangifte"))
        follow_the_focus(display, reader, app, checks)
        checks.expect_no_boxes(app)
        output, _ = host.communicate(timeout=STEP_SECONDS)
        checks.expect(host.returncode == 0,
                      "the host ended with %d:\n%s" % (host.returncode, output))
        check_stored(home, checks)
    except (Failure, GLib.Error, subprocess.TimeoutExpired) as failure:
        checks.faults.append(str(failure))
        if app is not None:
            checks.expect_no_boxes(app)
    finally:
        if host is not None and host.poll() is None:
            host.kill()
            host.wait()
        if display is not None:
            display.close()
    print("Heard, step by step:")
    for line in reader.heard:
        print("  " + line)
    for fault in checks.faults:
        print("FAULT: " + fault)
    print("%d passed, %d failed" % (0 if checks.faults else 1, 1 if checks.faults else 0))
    return 1 if checks.faults else 0


if __name__ == "__main__":
    sys.exit(main())
