"""A day of use in a few minutes: a fresh window for each everyday action,
driven through it many times over with xdotool on Xvfb and openbox. After
the first cycles, which fill the caches of fonts, styles and dialogs, the
window's anonymous resident memory (RssAnon in /proc/PID/status) stays
flat: it may grow by at most LIMIT_KIB per hundred further cycles.

    /usr/bin/python3 tests/desktop/soak.py [--cycles N] [--table] PATH/TO/pelnix

--table prints the growth per cycle of each action as a Markdown table (the
benchmark's figures) instead of checking it against the limit.
"""

import argparse
import os
import sys

from desktop import Checks, Desktop, Failure, Window, wait_for
from expression_box import ExpressionBox, accessibility, application_of, find

WARM_UP = 50
CYCLES = 150
# Growth allowed per hundred cycles after the warm-up: a page or two of the
# allocator's slack, far below a leak of a single widget per cycle.
LIMIT_KIB = 64
# Calculate leaves nothing on the screen to wait for: every so many presses a
# key typed into the expression box shows that the window has handled them.
CALCULATE_SYNC = 20
# The list file the window starts with and saves.
LIST_FILE_NAME = "soak.pelnix"


def anonymous_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("RssAnon:"):
                return int(line.split()[1])
    raise Failure("no RssAnon for process %d" % pid)


class Driver:
    """The window's X windows, keys and clicks, with waits on what is shown."""

    def __init__(self, desktop, window):
        self.desktop = desktop
        self.window = window

    def visible(self, name=None):
        command = ["xdotool", "search", "--onlyvisible", "--pid", str(self.window.process.pid)]
        if name is not None:
            command += ["--name", "^%s$" % name]
        found = self.desktop.run(command, capture_output=True, text=True)
        return found.stdout.split()

    def wait_shown(self, what, name=None):
        """Waits until a window besides the frame is shown (named name, if given)."""
        def shown():
            self.check_alive()
            windows = self.visible(name)
            return windows if (len(windows) >= 1 if name else len(windows) >= 2) else None
        return wait_for(shown, 30, what)

    def wait_only_frame(self, what):
        def only_frame():
            self.check_alive()
            return len(self.visible()) == 1
        wait_for(only_frame, 30, what)

    def check_alive(self):
        if not self.window.alive():
            raise Failure("the window ended (%s)" % self.window.how_it_ended())

    def click_at(self, x, y):
        self.desktop.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def menu_by_key(desktop, window, driver):
    def cycle():
        desktop.keys("alt+h")
        driver.wait_shown("the Help menu")
        desktop.keys("Escape", "Escape")
        driver.wait_only_frame("the Help menu closed")
    return cycle


def menu_by_mouse(desktop, window, driver):
    pyatspi = accessibility()

    def help_item(node):
        try:
            return (node.getRole() == pyatspi.ROLE_MENU_ITEM and node.name.startswith("帮助") and
                    node.parent.getRole() == pyatspi.ROLE_MENU_BAR)
        except Exception:
            return False
    item = wait_for(lambda: find(application_of(window.process.pid), help_item), 20,
                    "the Help item of the menu bar")
    extents = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    point = (extents.x + extents.width // 2, extents.y + extents.height // 2)

    def cycle():
        driver.click_at(*point)
        driver.wait_shown("the Help menu opened by a click")
        driver.click_at(*point)
        driver.wait_only_frame("the Help menu closed by a click")
    return cycle


def about(desktop, window, driver):
    def cycle():
        desktop.keys("alt+h", "a")
        driver.wait_shown("About", "关于")
        # About answers Esc with nothing; its OK button is the default.
        desktop.keys("Return")
        driver.wait_only_frame("About closed")
    return cycle


def expression(desktop, window, text):
    box = ExpressionBox(desktop, window)
    box.type_into(text)
    return box


def error_box(desktop, window, driver):
    expression(desktop, window, "1/0")

    def cycle():
        desktop.keys("alt+c")
        driver.wait_shown("the error box")
        desktop.keys("Return")
        driver.wait_only_frame("the error box closed")
    return cycle


def calculate(desktop, window, driver):
    box = expression(desktop, window, "pyth(3,4)")
    presses = [0]

    def cycle():
        desktop.keys("alt+c")
        presses[0] += 1
        if presses[0] % CALCULATE_SYNC == 0:
            box.focus()
            box.wait_until_answering()
    return cycle


def editor(index):
    """The editor that the index-th 添加 (Add) button opens: the variables'
    first, the functions' second."""
    def setup(desktop, window, driver):
        pyatspi = accessibility()
        found = []

        def adds():
            found.clear()

            def collect(node):
                try:
                    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.startswith("添加"):
                        found.append(node)
                except Exception:
                    pass
                return False
            find(application_of(window.process.pid), collect)
            return len(found) >= 2
        wait_for(adds, 20, "the lists' Add buttons")
        extents = found[index].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        point = (extents.x + extents.width // 2, extents.y + extents.height // 2)

        def cycle():
            driver.click_at(*point)
            driver.wait_shown("the editor")
            desktop.keys("Escape")
            driver.wait_only_frame("the editor closed")
        return cycle
    return setup


def save_lists(desktop, window, driver):
    path = os.path.join(window.cwd, LIST_FILE_NAME)

    def cycle():
        # Save writes a new file and renames it over the old one.
        before = os.stat(path).st_ino
        desktop.keys("ctrl+s")
        wait_for(lambda: driver.check_alive() or os.stat(path).st_ino != before, 30,
                 "the list file saved")
    return cycle


ACTIONS = [
    ("a menu opened and closed by key", menu_by_key),
    ("a menu opened and closed by mouse", menu_by_mouse),
    ("About", about),
    ("the error box", error_box),
    ("Calculate", calculate),
    ("the variable editor", editor(0)),
    ("the function editor", editor(1)),
    ("Save of a list file", save_lists),
]


def soak(desktop, program, setup, cycles):
    """Anonymous resident memory after the warm-up and after the last cycle."""
    folder = os.path.join(desktop.home, "lists")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, LIST_FILE_NAME), "w") as lists:
        lists.write("pi=3.14159265358979\npyth(x,y) = (x^2+y^2)^.5\n")
    with Window(desktop, program, arguments=[LIST_FILE_NAME], cwd=folder) as window:
        window.activate()
        driver = Driver(desktop, window)
        cycle = setup(desktop, window, driver)
        for _ in range(WARM_UP):
            cycle()
        after_warm_up = anonymous_kib(window.process.pid)
        for _ in range(cycles - WARM_UP):
            cycle()
        driver.check_alive()
        return after_warm_up, anonymous_kib(window.process.pid)


def per_hundred(after_warm_up, at_end, cycles):
    return (at_end - after_warm_up) * 100.0 / (cycles - WARM_UP)


def check(desktop, program, setup, cycles):
    after_warm_up, at_end = soak(desktop, program, setup, cycles)
    growth = per_hundred(after_warm_up, at_end, cycles)
    print("# %d → %d kB anonymous over cycles %d to %d: %.1f kB per hundred" %
          (after_warm_up, at_end, WARM_UP, cycles, growth), flush=True)
    if growth > LIMIT_KIB:
        raise Failure("grew %.1f kB per hundred cycles (%d → %d kB), more than %d" %
                      (growth, after_warm_up, at_end, LIMIT_KIB))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cycles", type=int, default=CYCLES)
    parser.add_argument("--table", action="store_true")
    parser.add_argument("--only", help="the actions whose names contain this text")
    parser.add_argument("program")
    options = parser.parse_args()
    if options.cycles <= WARM_UP:
        parser.error("--cycles must be more than %d" % WARM_UP)
    program = os.path.abspath(options.program)
    actions = [(name, setup) for name, setup in ACTIONS
               if not options.only or options.only in name]
    checks = Checks()
    with Desktop() as desktop:
        os.environ.update(DISPLAY=desktop.env["DISPLAY"],
                          DBUS_SESSION_BUS_ADDRESS=desktop.env["DBUS_SESSION_BUS_ADDRESS"])
        if not options.table:
            for name, setup in actions:
                checks.run("%d cycles of %s: memory flat" % (options.cycles, name), check,
                           desktop, program, setup, options.cycles)
            return checks.exit_status()
        print("| %d cycles of | anonymous after %d | at the end | per cycle |" %
              (options.cycles, WARM_UP))
        print("|---|--:|--:|--:|")
        for name, setup in actions:
            after_warm_up, at_end = soak(desktop, program, setup, options.cycles)
            print("| %s | %d kB | %d kB | %.2f kB |" %
                  (name, after_warm_up, at_end, per_hundred(after_warm_up, at_end, options.cycles) / 100),
                  flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
