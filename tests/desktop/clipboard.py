"""The expression box and the X11 clipboard, as a user's desktop has it: a
paste with nothing ever copied, with the owner gone, with an owner that answers
one request and quits, with an owner killed just before the key, and a paste of
10 MB. After each the window is alive, the box holds what it should, and an
ordinary paste still works.

    python3 tests/desktop/clipboard.py PATH/TO/pelnix [TRIES]
"""

import os
import signal
import subprocess
import sys

from desktop import Checks, Desktop, Failure, Window, main_guard, wait_for
from expression_box import ExpressionBox, accessibility, application_of, button, click, find


def copy(desktop, text, loops=None):
    """Makes xclip the clipboard's owner for text; with loops it answers that
    many requests and quits. The owner stays in the background until it is
    stopped or its requests are served."""
    # In the foreground (-quiet), so that it is stopped by its own PID.
    command = ["xclip", "-quiet", "-selection", "clipboard", "-i"]
    if loops is not None:
        command += ["-loops", str(loops)]
    owner = desktop.processes.start(command, env=desktop.env, stdin=subprocess.PIPE)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    wait_for(lambda: owner_holds(desktop, text[:64]) if loops is None else True, 10,
             "clipboard owner")
    return owner


def owner_holds(desktop, start):
    result = desktop.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                         timeout=30)
    return result.stdout.decode(errors="replace").startswith(start)


def paste_and_check(desktop, window, box, keys, expected, why):
    box.focus()
    desktop.keys(*keys)
    # The key is handled once the window answers the accessibility bus again.
    box.wait_until_answering()
    if not window.alive():
        raise Failure("the window ended (%s) after %s\n%s" % (window.how_it_ended(), why,
                                                               window.output()[-2000:]))
    text = box.text()
    if text != expected:
        raise Failure("after %s the box holds %r, not %r" % (why, text[:80], expected[:80]))


def ordinary_paste_works(desktop, window, box):
    owner = copy(desktop, "+7")
    try:
        paste_and_check(desktop, window, box, ["ctrl+v"], box.text() + "+7", "an ordinary paste")
    finally:
        desktop.processes.stop(owner)


def box_holding(desktop, window, text):
    """The expression box of a window just started, with text typed into it."""
    window.activate()
    box = ExpressionBox(desktop, window)
    if text:
        box.type_into(text)
    return box


def nothing_ever_copied(desktop, program, key):
    with Window(desktop, program) as window:
        box = box_holding(desktop, window, "1+2")
        paste_and_check(desktop, window, box, [key], "1+2", key + " with nothing ever copied")
        ordinary_paste_works(desktop, window, box)


def owner_gone(desktop, program):
    with Window(desktop, program) as window:
        box = box_holding(desktop, window, "1+2")
        owner = copy(desktop, "*3")
        desktop.processes.stop(owner)
        paste_and_check(desktop, window, box, ["ctrl+v"], "1+2", "Ctrl+V with the owner gone")
        ordinary_paste_works(desktop, window, box)


def owner_answers_once(desktop, program):
    with Window(desktop, program) as window:
        box = box_holding(desktop, window, "1+2")
        owner = copy(desktop, "*3", loops=1)
        box.focus()
        desktop.keys("ctrl+v")
        box.wait_until_answering()
        if not window.alive():
            raise Failure("the window ended (%s)\n%s" % (window.how_it_ended(), window.output()[-2000:]))
        # One request may bring the text; whatever came, nothing else did.
        if box.text() not in ("1+2", "1+2*3"):
            raise Failure("the box holds %r" % box.text()[:80])
        desktop.processes.stop(owner)
        ordinary_paste_works(desktop, window, box)


def owner_killed_before_the_key(desktop, program):
    with Window(desktop, program) as window:
        box = box_holding(desktop, window, "1+2")
        owner = copy(desktop, "*3")
        os.killpg(owner.pid, signal.SIGKILL)
        owner.wait()
        paste_and_check(desktop, window, box, ["ctrl+v"], "1+2", "Ctrl+V with the owner killed")
        ordinary_paste_works(desktop, window, box)


def ten_megabytes(desktop, program):
    text = "1+" * (5 * 1024 * 1024)
    with Window(desktop, program) as window:
        box = box_holding(desktop, window, "")
        owner = copy(desktop, text)
        try:
            box.focus()
            desktop.keys("ctrl+v")
            wait_for(lambda: not window.alive() or box.length() == len(text), 120,
                     "10 MB pasted")
            if not window.alive():
                raise Failure("the window ended (%s)" % window.how_it_ended())
        finally:
            desktop.processes.stop(owner)


def editor_box_with_no_owner(desktop, program):
    """The list editors' boxes read the clipboard as text, which an empty
    clipboard gives as nothing: they take no part in the fault, and stay so."""
    pyatspi = accessibility()
    with Window(desktop, program) as window:
        box = box_holding(desktop, window, "")
        click(desktop, button(window, "添加"))

        def focused_box():
            def wanted(node):
                state = node.getState()
                return (node.getRole() == pyatspi.ROLE_TEXT and state.contains(pyatspi.STATE_EDITABLE)
                        and state.contains(pyatspi.STATE_FOCUSED) and node != box.node)
            return find(application_of(window.process.pid), wanted)
        editor = wait_for(focused_box, 20, "an editor's box with the focus")
        desktop.keys("ctrl+v", "shift+Insert")
        desktop.type_text("x")
        wait_for(lambda: not window.alive() or editor.queryText().getText(0, -1) == "x", 30,
                 "x typed after the paste")
        if not window.alive():
            raise Failure("the window ended (%s)" % window.how_it_ended())
        desktop.keys("Escape")


def main(program, tries=1):
    checks = Checks()
    with Desktop() as desktop:
        for attempt in range(1, tries + 1):
            suffix = "" if tries == 1 else " (%d of %d)" % (attempt, tries)
            checks.run("Ctrl+V with nothing ever copied" + suffix, nothing_ever_copied, desktop,
                       program, "ctrl+v")
            checks.run("Shift+Insert with nothing ever copied" + suffix, nothing_ever_copied,
                       desktop, program, "shift+Insert")
            checks.run("Ctrl+V with the owner gone" + suffix, owner_gone, desktop, program)
            checks.run("Ctrl+V with an owner that answers once" + suffix, owner_answers_once,
                       desktop, program)
            checks.run("Ctrl+V with the owner killed before the key" + suffix,
                       owner_killed_before_the_key, desktop, program)
            checks.run("a paste of 10 MB" + suffix, ten_megabytes, desktop, program)
        checks.run("an editor's box: Ctrl+V and Shift+Insert with no owner",
                   editor_box_with_no_owner, desktop, program)
    return checks.exit_status()


if __name__ == "__main__":
    tries = int(sys.argv.pop(2)) if len(sys.argv) > 2 else 1
    main_guard(lambda program: main(program, tries))
