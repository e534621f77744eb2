"""The calculations of a run, as a keyboard-only user meets them on a real
desktop: three calculations (one an error), Ctrl+Up and Ctrl+Down in the
expression box, the history window opened with Ctrl+H, Enter on the oldest
entry, Ctrl+C on two entries read back with xclip, Ctrl+Shift+C; with Orca,
what it says for an entry; and afterwards no file written but the setting.

    /usr/bin/python3 tests/desktop/history.py PATH/TO/pelnix
"""

import os
import shutil
import tempfile

from desktop import Checks, Desktop, Failure, Window, main_guard, wait_for
from expression_box import ExpressionBox, accessibility, application_of
from screen_reader import Orca, describe, focused_objects, walk

CALCULATIONS = [("1+2", "3"), ("1/0", None), ("2*3", "6")]


def role_is(node, role):
    try:
        return node.getRole() == role
    except Exception:
        return False


def history_list(window):
    """The history window's list on the accessibility bus, once it is there."""
    pyatspi = accessibility()

    def found():
        application = application_of(window.process.pid)
        for node in walk(application):
            if role_is(node, pyatspi.ROLE_DIALOG) and node.name == "计算历史":
                return next((inner for inner in walk(node)
                             if role_is(inner, pyatspi.ROLE_LIST) and inner.name.startswith("表达式与结果")),
                            None)
        return None
    return wait_for(found, 20, "the history window's list on the bus")


def item_names(node):
    pyatspi = accessibility()
    return [child.name for child in walk(node) if role_is(child, pyatspi.ROLE_LIST_ITEM)]


def focused_names(window):
    focus = window.desktop.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True,
                               text=True).stdout.strip()
    return "%s; the X focus on %r" % (
        ", ".join(describe(node) for node in focused_objects(application_of(window.process.pid))), focus)


def box_shows(box, text, after):
    try:
        wait_for(lambda: box.text() == text, 20, "%r in the box" % text)
    except Failure:
        raise Failure("after %s the box holds %r, not %r; focused: [%s]" % (
            after, box.text(), text, focused_names(box.window)))


def clipboard(desktop):
    result = desktop.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, timeout=30)
    return result.stdout.decode(errors="replace")


def clipboard_holds(desktop, text, after):
    try:
        wait_for(lambda: clipboard(desktop) == text, 10, "%r on the clipboard" % text)
    except Failure:
        raise Failure("after %s the clipboard holds %r, not %r" % (after, clipboard(desktop), text))


def result_box(window):
    pyatspi = accessibility()
    return wait_for(lambda: next((node for node in walk(application_of(window.process.pid))
                                  if role_is(node, pyatspi.ROLE_TEXT) and node.name.startswith("结果")),
                                 None), 20, "the result box on the bus")


def calculate_three(desktop, window, box):
    """The three calculations with the keyboard: Ctrl+A and the text, Alt+C,
    and Return on the error box, each once the one before has shown its
    value or its error."""
    pyatspi = accessibility()
    result = result_box(window)
    box.focus()
    for expression, value in CALCULATIONS:
        desktop.keys("ctrl+a")
        desktop.type_text(expression)
        box_shows(box, expression, "typing " + expression)
        desktop.keys("alt+c")
        if value is not None:
            wait_for(lambda: result.queryText().getText(0, -1) == value, 20, "the value " + value)
        else:
            alert = wait_for(lambda: next((node for node in walk(application_of(window.process.pid))
                                           if role_is(node, pyatspi.ROLE_ALERT)
                                           or (role_is(node, pyatspi.ROLE_DIALOG)
                                               and node.name == "Korvane Pelnix")), None),
                             20, "the error box")
            # Return once the box has the keyboard.
            wait_for(lambda: alert.getState().contains(pyatspi.STATE_ACTIVE), 20,
                     "the error box active")
            desktop.keys("Return")
            try:
                wait_for(lambda: box.node.getState().contains(pyatspi.STATE_FOCUSED), 20,
                         "the focus back in the box")
            except Failure:
                raise Failure("after Return on the error box the focused objects are [%s]" %
                              focused_names(window))


def as_a_keyboard_user(desktop, program):
    with Window(desktop, program) as window:
        box = ExpressionBox(desktop, window)
        calculate_three(desktop, window, box)
        # The box still holds the last expression, as typed: recalling it
        # would change nothing, so the first step shows the one before.
        typed = box.text()
        desktop.keys("ctrl+Up")
        box_shows(box, "1/0", "Ctrl+Up")
        desktop.keys("ctrl+Up")
        box_shows(box, "1+2", "Ctrl+Up twice")
        desktop.keys("ctrl+Down", "ctrl+Down")
        box_shows(box, typed, "Ctrl+Down twice")

        desktop.keys("ctrl+h")
        entries = history_list(window)
        names = wait_for(lambda: (lambda found: found if len(found) == 3 else None)(item_names(entries)),
                         20, "three entries")
        if not (names[0] == "2*3, 6" and names[1].startswith("1/0, ") and names[2] == "1+2, 3"):
            raise Failure("the entries are %r" % names)
        desktop.keys("End", "Return")
        box_shows(box, "1+2", "Return on the oldest entry")
        desktop.keys("Home", "shift+Down", "ctrl+c")
        clipboard_holds(desktop, "2*3 = 6\n1/0 = " + names[1][len("1/0, "):], "Ctrl+C on two entries")
        desktop.keys("Escape")
        pyatspi = accessibility()
        wait_for(lambda: box.node.getState().contains(pyatspi.STATE_FOCUSED), 20,
                 "the focus back in the box after Escape")
        desktop.keys("ctrl+shift+c")
        clipboard_holds(desktop, "6", "Ctrl+Shift+C")
        if not window.alive():
            raise Failure("the window ended: %s" % window.how_it_ended())


def orca_reads_an_entry(desktop, program):
    """Orca, started once the three calculations are made, reads the newest
    entry when Ctrl+H opens the history and the next one after Down, each as
    "expression, result"."""
    with Window(desktop, program) as window:
        box = ExpressionBox(desktop, window)
        calculate_three(desktop, window, box)
        orca = Orca(desktop)
        try:
            # Once Orca has found the window and spoken of it.
            orca.said_since(0, quiet=2, seconds=60)
            box.focus()
            orca.said_since(orca.mark(), quiet=2, seconds=60)
            mark = orca.mark()
            desktop.keys("ctrl+h")
            try:
                history_list(window)
            except Failure:
                raise Failure("no history window after Ctrl+H; Orca said %r; focused: [%s]" % (
                    orca.spoken()[mark:], focused_names(window)))
            said = orca.says(mark, "2*3, 6", seconds=60)
            if not any("2*3, 6" in line for line in said):
                raise Failure("on opening the history Orca said %r; focused: [%s]" % (
                    said, focused_names(window)))
            orca.said_since(orca.mark(), quiet=2, seconds=60)
            mark = orca.mark()
            desktop.keys("Down")
            said = orca.says(mark, "1/0, ", seconds=60)
            if not any("1/0, " in line and "除数为零" in line for line in said):
                raise Failure("on the next entry Orca said %r" % said)
        finally:
            orca.close()


def nothing_written_but_the_setting(desktop, program):
    """A window whose home and every folder of its own are fresh: after a run
    that used the history, the only file in them is the setting's."""
    own = tempfile.mkdtemp(prefix="pelnix-home-", dir=desktop.home)
    folders = {name: os.path.join(own, name.lower()) for name in
               ("HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME")}
    for folder in folders.values():
        os.makedirs(folder)
    with Window(desktop, program, extra_env=folders) as window:
        box = ExpressionBox(desktop, window)
        calculate_three(desktop, window, box)
        desktop.keys("ctrl+Up", "ctrl+h")
        history_list(window)
        desktop.keys("Return", "ctrl+c", "Delete", "Escape")
        pyatspi = accessibility()
        wait_for(lambda: box.node.getState().contains(pyatspi.STATE_FOCUSED), 20,
                 "the focus back in the box")
        desktop.keys("alt+F4")
        wait_for(lambda: not window.alive(), 20, "the window's end")
        written = []
        for top in [own, window.config]:
            for folder, _, files in os.walk(top):
                written += [os.path.relpath(os.path.join(folder, name), top) for name in files]
        written.remove("output.log")  # the check's own record of the window's output
        if written != [os.path.join("Korvane", "Pelnix.ini")]:
            raise Failure("the files after the run are %r" % written)
    shutil.rmtree(own, ignore_errors=True)


def main(program):
    checks = Checks()
    with Desktop() as desktop:
        checks.run("the history with the keyboard only", as_a_keyboard_user, desktop, program)
        checks.run("no file written but the setting", nothing_written_but_the_setting, desktop,
                   program)
        if shutil.which("orca"):
            checks.run("Orca reads an entry of the history", orca_reads_an_entry, desktop, program)
        else:
            print("ok - Orca reads an entry of the history # SKIP Orca is not installed", flush=True)
    return checks.exit_status()


if __name__ == "__main__":
    main_guard(main)
