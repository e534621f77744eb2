"""The calculator as a screen-reader user meets it: the accessibility bus read
with pyatspi (the objects with the focused state, the events the window
sends) and Orca, whose own speech log tells what it said.

Run alone, it walks the main path under Orca and prints what Orca said at
each step:

    /usr/bin/python3 tests/desktop/screen_reader.py PATH/TO/pelnix
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from desktop import Desktop, Failure, main_guard, wait_for
from expression_box import accessibility, application_of

# What Orca said, without the voice that it logs after it.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:voice=\S+)?(?:\{.*\})?$", re.MULTILINE)


def states_of(node):
    try:
        return node.getState()
    except Exception:
        return None


def walk(node, depth=0):
    """Every object under node, in the tree's order."""
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for index in range(count):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def describe(node):
    pyatspi = accessibility()
    try:
        return "%s %r" % (pyatspi.Accessible.getRoleName(node), node.name)
    except Exception:
        return "(gone)"


def focused_objects(application):
    """The objects of the application that have the focused state."""
    pyatspi = accessibility()
    found = []
    for node in walk(application):
        state = states_of(node)
        if state is not None and state.contains(pyatspi.STATE_FOCUSED):
            found.append(node)
    return found


class Events:
    """The accessibility events of one application, as a screen reader
    receives them, kept in their order."""

    def __init__(self, pid, *kinds):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.pid = pid
        self.kinds = kinds or ("object:state-changed", "focus:", "window:activate",
                               "object:text-changed", "object:property-change")
        self.seen = []
        accessibility().Registry.registerEventListener(self._heard, *self.kinds)

    def _heard(self, event):
        try:
            if event.host_application.get_process_id() != self.pid:
                return
        except Exception:
            pass
        try:
            entry = (event.type, event.detail1, event.source.getRole(), event.source.name)
        except Exception:
            entry = (event.type, event.detail1, None, None)
        self.seen.append(entry)

    def close(self):
        accessibility().Registry.deregisterEventListener(self._heard, *self.kinds)

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def mark(self):
        self.pump()
        return len(self.seen)

    def since(self, mark):
        self.pump()
        return self.seen[mark:]

    def wait_for(self, wanted, seconds, what, mark=0):
        """The first event from mark on that wanted accepts."""
        def found():
            for entry in self.since(mark):
                if wanted(entry):
                    return entry
            return None
        return wait_for(found, seconds, what)


# Orca writes its debug log through a buffer of its own: run so, it writes
# each line as it is logged, and what it said can be read at once.
ORCA_LINE_BY_LINE = """
import builtins, sys
log = sys.argv[sys.argv.index("--debug-file") + 1]
real_open = builtins.open
def line_by_line(file, mode="r", *args, **options):
    if file == log and "w" in mode:
        options["buffering"] = 1
    return real_open(file, mode, *args, **options)
builtins.open = line_by_line
sys.argv[0] = "/usr/bin/orca"
exec(compile(real_open("/usr/bin/orca").read(), "/usr/bin/orca", "exec"))
"""


class Orca:
    """Orca on a desktop, with preferences of its own and its debug log,
    whose "SPEECH OUTPUT" lines are what it said. Its speech server is left
    off (the desktop has no sound): Orca logs what it would say all the same."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.prefs = tempfile.mkdtemp(prefix="orca-", dir=desktop.home)
        self.log = os.path.join(self.prefs, "debug.out")
        self.process = desktop.processes.start(
            ["/usr/bin/python3", "-c", ORCA_LINE_BY_LINE, "--replace", "--disable", "speech", "-u",
             self.prefs, "--debug-file", self.log], env=desktop.env)
        wait_for(lambda: self.process.poll() is not None or self._started(), 60, "Orca started")
        if self.process.poll() is not None:
            raise Failure("Orca ended at start")

    def _started(self):
        return "Startup complete" in self._read()

    def _read(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def spoken(self):
        return [match.group(1) for match in SPOKEN.finditer(self._read())]

    def mark(self):
        return len(self.spoken())

    def said_since(self, mark, quiet=2.5, seconds=20):
        """What Orca said from mark on, once it has been quiet for a while."""
        deadline = time.monotonic() + seconds
        count, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            now = len(self.spoken())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
            time.sleep(0.1)
        return self.spoken()[mark:]

    def says(self, mark, wanted, seconds=30):
        """What Orca said from mark on, as soon as a line of it holds wanted
        (or after seconds, when none does)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            said = self.spoken()[mark:]
            if any(wanted in line for line in said):
                return said
            time.sleep(0.1)
        return self.spoken()[mark:]

    def close(self):
        self.desktop.processes.stop(self.process)


class Program:
    """The calculator started with its first-release warning due or not."""

    def __init__(self, desktop, program, warning=False):
        self.desktop = desktop
        self.config = tempfile.mkdtemp(prefix="pelnix-window-", dir=desktop.home)
        os.makedirs(os.path.join(self.config, "Korvane"))
        with open(os.path.join(self.config, "Korvane", "Pelnix.ini"), "w") as settings:
            settings.write("[General]\nDisplayAlphaWarning=%d\n" % (1 if warning else 0))
        self.env = dict(desktop.env, XDG_CONFIG_HOME=self.config)
        self.process = desktop.processes.start([program], env=self.env)

    def alive(self):
        return self.process.poll() is None

    def application(self):
        return wait_for(lambda: application_of(self.process.pid), 20, "pelnix on the bus")

    def close(self):
        self.desktop.processes.stop(self.process)


# The main path: (what the user does, keys or text).
MAIN_PATH = [
    ("the warning: Return", ["Return"]),
    ("type pyth(3,4)*2", "pyth(3,4)*2"),
    ("Alt+C", ["alt+c"]),
] + [("Tab", ["Tab"])] * 3 + [
    ("Down (a line selected)", ["Down"]),
] + [("Tab", ["Tab"])] * 4 + [
    ("Return on 编辑(E)... (the variable editor)", ["Return"]),
    ("Escape", ["Escape"]),
    ("Alt+E to the expression box, select all, type 1/0", ["alt+e", "ctrl+a"]),
    ("type 1/0", "1/0"),
    ("Alt+C (the error box)", ["alt+c"]),
    ("Return (the error box closes)", ["Return"]),
    ("Alt+H", ["alt+h"]),
    ("Return (About)", ["Return"]),
    ("Return (About closes)", ["Return"]),
]


def main_path_transcript(desktop, program):
    """What Orca said at each step of the main path, as (step, [utterances])."""
    transcript = []
    orca = Orca(desktop)
    try:
        mark = orca.mark()
        calculator = Program(desktop, program, warning=True)
        try:
            transcript.append(("start", orca.said_since(mark, quiet=3, seconds=30)))
            for step, action in MAIN_PATH:
                mark = orca.mark()
                if isinstance(action, str):
                    desktop.type_text(action)
                else:
                    desktop.keys(*action)
                transcript.append((step, orca.said_since(mark)))
        finally:
            calculator.close()
    finally:
        orca.close()
    return transcript


def print_transcript(program):
    with Desktop() as desktop:
        os.environ.update(DISPLAY=desktop.env["DISPLAY"],
                          DBUS_SESSION_BUS_ADDRESS=desktop.env["DBUS_SESSION_BUS_ADDRESS"])
        for step, said in main_path_transcript(desktop, program):
            print("%s: %s" % (step, " | ".join(said) or "(nothing)"), flush=True)
    return 0


if __name__ == "__main__":
    main_guard(print_transcript)
