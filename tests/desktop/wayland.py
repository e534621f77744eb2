"""The window as a Wayland client, in Weston (its x11 backend inside the
desktop's X display, which gives it a seat that the X keys reach): Ctrl+V and
Shift+Insert in a fresh session where nothing has ever been copied.

    python3 tests/desktop/wayland.py PATH/TO/pelnix
"""

import os
import subprocess

from desktop import Checks, Desktop, Failure, Window, main_guard, wait_for
from expression_box import ExpressionBox, accessibility

SOCKET = "wayland-pelnix"


def start_weston(desktop):
    process = desktop.processes.start(
        ["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so", "--socket=" + SOCKET,
         "--width=1200", "--height=860", "--idle-time=0"], env=desktop.env)
    socket = os.path.join(desktop.env["XDG_RUNTIME_DIR"], SOCKET)
    wait_for(lambda: os.path.exists(socket) or process.poll() is not None, 30, "Weston's socket")
    if process.poll() is not None:
        raise Failure("Weston did not start")

    def output_window():
        found = desktop.run(["xdotool", "search", "--onlyvisible", "--class", "Weston"],
                            capture_output=True, text=True)
        ids = found.stdout.split()
        return ids[0] if ids else None
    window = wait_for(output_window, 30, "Weston's window")
    desktop.run(["xdotool", "windowactivate", "--sync", window], stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
    return process


class WaylandWindow(Window):
    def __init__(self, desktop, program):
        super().__init__(desktop, program, {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": SOCKET})


def paste_in_a_fresh_session(desktop, program, key):
    with WaylandWindow(desktop, program) as window:
        box = ExpressionBox(desktop, window)
        pyatspi = accessibility()
        # Kiosk-shell gives the new window the keyboard; the box has the focus
        # as the calculator opens.
        wait_for(lambda: box.node.getState().contains(pyatspi.STATE_FOCUSED), 20,
                 "focus in the expression box")
        desktop.type_text("1+2")
        wait_for(lambda: box.text() == "1+2", 20, "1+2 in the box")
        desktop.keys(key)
        box.wait_until_answering()
        if not window.alive():
            raise Failure("the window ended (%s)\n%s" % (window.how_it_ended(), window.output()[-2000:]))
        if box.text() != "1+2":
            raise Failure("the box holds %r" % box.text())


def main(program):
    checks = Checks()
    with Desktop() as desktop:
        start_weston(desktop)
        checks.run("Wayland: Ctrl+V with nothing ever copied", paste_in_a_fresh_session, desktop,
                   program, "ctrl+v")
        checks.run("Wayland: Shift+Insert with nothing ever copied", paste_in_a_fresh_session,
                   desktop, program, "shift+Insert")
    return checks.exit_status()


if __name__ == "__main__":
    main_guard(main)
