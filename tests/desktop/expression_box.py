"""The calculator's controls as a screen reader sees them, through the
accessibility bus: its buttons, and the expression box's text read back after
each step."""

import os

from desktop import Failure, wait_for

# A key typed after a step: once it is in the box, the window has handled
# every key before it.
MARKER = "9"


def accessibility():
    import pyatspi  # after the desktop's buses are in the environment
    return pyatspi


def application_of(pid):
    pyatspi = accessibility()
    for application in pyatspi.Registry.getDesktop(0):
        try:
            if application is not None and application.get_process_id() == pid:
                return application
        except Exception:
            continue
    return None


def find(root, wanted, depth=0):
    if root is None or depth > 40:
        return None
    if wanted(root):
        return root
    for index in range(root.childCount):
        found = find(root.getChildAtIndex(index), wanted, depth + 1)
        if found is not None:
            return found
    return None


def button(window, caption):
    pyatspi = accessibility()

    def named(node):
        try:
            return node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.startswith(caption)
        except Exception:
            return False
    return wait_for(lambda: find(application_of(window.process.pid), named), 20, caption)


def click(desktop, node):
    pyatspi = accessibility()
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    desktop.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                 "click", "1"], check=True)


class ExpressionBox:
    def __init__(self, desktop, window):
        os.environ.update(DISPLAY=desktop.env["DISPLAY"],
                          DBUS_SESSION_BUS_ADDRESS=desktop.env["DBUS_SESSION_BUS_ADDRESS"])
        self.desktop = desktop
        self.window = window
        pyatspi = accessibility()

        def editable(node):
            try:
                return (node.getRole() == pyatspi.ROLE_TEXT and
                        node.getState().contains(pyatspi.STATE_EDITABLE))
            except Exception:
                return False

        self.node = wait_for(lambda: find(application_of(window.process.pid), editable), 20,
                             "expression box on the accessibility bus")

    def text(self):
        return self.node.queryText().getText(0, -1)

    def length(self):
        return self.node.queryText().characterCount

    def focus(self):
        pyatspi = accessibility()
        box = self.node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.desktop.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                          str(box.y + box.height // 2), "click", "1"], check=True)
        wait_for(lambda: self.node.getState().contains(pyatspi.STATE_FOCUSED), 10,
                 "focus in the expression box")
        self.desktop.keys("ctrl+End")

    def type_into(self, text):
        self.focus()
        before = self.text()
        self.desktop.type_text(text)
        wait_for(lambda: self.text() == before + text, 20, "typed text in the box")

    def wait_until_answering(self):
        """Types the marker and waits for it, then takes it out again: every
        key sent before has then been handled."""
        self.desktop.type_text(MARKER)
        wait_for(lambda: not self.window.alive() or self.text().endswith(MARKER), 60,
                 "answer from the window")
        if self.window.alive():
            without = self.text()[:-len(MARKER)]
            self.desktop.keys("BackSpace")
            wait_for(lambda: not self.window.alive() or self.text() == without, 20,
                     "marker taken out")
