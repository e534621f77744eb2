"""The window's colours as the user sees them, theme by theme: under the
default theme, GNOME's dark theme (GTK's platform theme with Adwaita:dark),
the adwaita-dark style and qt6ct's "darker" scheme. For each surface (the
lists with a selected and an unselected line, an open menu with its
shortcuts, the first-release warning and About with their links, both
editors, the error box) the drawn text and its background are read from a
screenshot at the control's place, and the contrast ratio checked: at least
4.5:1 for text, 3:1 for lines. The editors' boxes show their letters whole.
Under the default theme the design's own colours are drawn exactly.

    /usr/bin/python3 tests/desktop/themes.py PATH/TO/pelnix [SHOTS-FOLDER]

With a folder, each theme's screenshots are kept there as PPM files.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from desktop import Checks, Desktop, Failure, Window, wait_for
from expression_box import accessibility, find


# (name, environment, qt6ct colour scheme or None)
THEMES = [
    ("default", {}, None),
    ("GNOME dark", {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}, None),
    ("adwaita-dark", {"QT_STYLE_OVERRIDE": "adwaita-dark"}, None),
    ("qt6ct darker", {"QT_QPA_PLATFORMTHEME": "qt6ct"}, "/usr/share/qt6ct/colors/darker.conf"),
]
TEXT, NON_TEXT = 4.5, 3.0
# The menu skin's fills under a highlighted item.
SKIN_SELECTION = {(45, 71, 147), (25, 51, 127)}


def linear(channel):
    channel /= 255.0
    return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = rgb
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(one, other):
    a, b = luminance(one), luminance(other)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def hex_of(rgb):
    return "#%02x%02x%02x" % rgb


class Shot:
    """A screenshot of the whole display, read from ImageMagick's PPM."""

    def __init__(self, desktop, keep=None):
        data = desktop.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                           capture_output=True, check=True).stdout
        if keep:
            with open(keep, "wb") as out:
                out.write(data)
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at)
                continue
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("screenshot not an 8-bit PPM: %r" % fields)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def area(self, box):
        x, y, w, h = box
        for yy in range(max(0, y), min(self.height, y + h)):
            for xx in range(max(0, x), min(self.width, x + w)):
                yield self.pixel(xx, yy)

    def background(self, box):
        """The colour most of the area has."""
        counts = {}
        for rgb in self.area(box):
            counts[rgb] = counts.get(rgb, 0) + 1
        return max(counts, key=counts.get)

    def ink(self, box, background):
        """The pixel that stands out most from background: the text as the
        eye reads it."""
        best = background
        for rgb in self.area(box):
            if contrast(rgb, background) > contrast(best, background):
                best = rgb
        return best

    def colours(self, box):
        return set(self.area(box))


def window_application(pid):
    """The program's windows on the bus. Under GTK's platform theme GTK
    registers the process as well, as an application without windows."""
    pyatspi = accessibility()
    for application in pyatspi.Registry.getDesktop(0):
        try:
            if application.get_process_id() == pid and application.childCount > 0:
                return application
        except Exception:
            continue
    return None


def extents(node):
    pyatspi = accessibility()
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def inset(box, dx, dy):
    x, y, w, h = box
    return (x + dx, y + dy, w - 2 * dx, h - 2 * dy)


def role_named(role, start):
    pyatspi = accessibility()

    def wanted(node):
        try:
            return node.getRole() == getattr(pyatspi, role) and (node.name or "").startswith(start)
        except Exception:
            return False
    return wanted


def text_pair(shot, box):
    """The text colour in box, the background it reads worst on and their
    ratio. On one colour the background is the colour most of the area has;
    on a gradient (the menus') each column's own, read from its top and
    bottom rows, where no letter reaches."""
    background = shot.background(box)
    pixels = list(shot.area(box))
    if pixels.count(background) * 5 >= len(pixels) * 2:
        ink = shot.ink(box, background)
        return ink, background, contrast(ink, background)
    x, y, w, h = box
    columns = []
    for column in range(x, x + w):
        edge = [shot.pixel(column, row) for row in (y, y + 1, y + h - 2, y + h - 1)]
        columns.append((column, max(set(edge), key=edge.count)))
    ink, best = background, 0.0
    inked = []
    for column, behind in columns:
        strongest = shot.ink((column, y, 1, h), behind)
        if strongest != behind:
            inked.append(behind)
        if contrast(strongest, behind) > best:
            ink, best = strongest, contrast(strongest, behind)
    if not inked:
        return ink, background, 1.0
    worst = min(inked, key=lambda behind: contrast(ink, behind))
    return ink, worst, contrast(ink, worst)


def text_reads(shot, box, what, minimum=TEXT, exact_ink=None, exact_background=None):
    """The text in box reads at minimum on its background; returns the pair."""
    ink, background, ratio = text_pair(shot, box)
    if exact_background is not None and background != exact_background:
        raise Failure("%s: background %s, not %s" % (what, hex_of(background), hex_of(exact_background)))
    if exact_ink is not None and ink != exact_ink:
        raise Failure("%s: text %s, not %s" % (what, hex_of(ink), hex_of(exact_ink)))
    if ratio < minimum:
        raise Failure("%s: %s on %s, %.2f:1" % (what, hex_of(ink), hex_of(background), ratio))
    print("#   %s: %s on %s, %.2f:1" % (what, hex_of(ink), hex_of(background), ratio), flush=True)
    return ink, background, ratio


class ThemedWindow(Window):
    """The calculator under a theme, with the first-release warning due, so
    that its link is seen too."""

    def __init__(self, desktop, program, env, scheme):
        self.settings = tempfile.mkdtemp(prefix="pelnix-theme-", dir=desktop.home)
        os.makedirs(os.path.join(self.settings, "Korvane"))
        with open(os.path.join(self.settings, "Korvane", "Pelnix.ini"), "w") as out:
            out.write("[General]\nDisplayAlphaWarning=1\n")
        if scheme:
            os.makedirs(os.path.join(self.settings, "qt6ct"))
            with open(os.path.join(self.settings, "qt6ct", "qt6ct.conf"), "w") as out:
                out.write("[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\n"
                          "style=Fusion\nstandard_dialogs=default\n" % scheme)
        # As Window starts it, with this settings folder in place of its own.
        self.desktop = desktop
        self.config = self.settings
        self.env = dict(desktop.env, XDG_CONFIG_HOME=self.settings, **env)
        self.log = open(os.path.join(self.settings, "output.log"), "w+")
        self.process = desktop.processes.start([program], env=self.env, stdout=self.log,
                                               stderr=subprocess.STDOUT)


class ThemePass:
    """Walks the surfaces of one window; each check is named with the theme."""

    def __init__(self, checks, desktop, window, theme, shots):
        self.checks, self.desktop, self.window = checks, desktop, window
        self.theme, self.shots = theme, shots
        self.default = theme == "default"
        self.count = 0

    def shot(self, what):
        keep = None
        if self.shots:
            self.count += 1
            keep = os.path.join(self.shots, "%s-%02d-%s.ppm" % (
                self.theme.replace(" ", "-"), self.count, what.replace(" ", "-")))
        return Shot(self.desktop, keep)

    def app(self):
        return wait_for(lambda: window_application(self.window.process.pid), 20, "pelnix on the bus")

    def node(self, wanted, what):
        return wait_for(lambda: find(self.app(), wanted), 20, what)

    def gone(self, wanted, what):
        wait_for(lambda: find(self.app(), wanted) is None, 20, what + " closed")

    def check(self, name, step):
        self.checks.run("%s: %s" % (self.theme, name), step)

    def warning(self):
        dialog = self.node(role_named("ROLE_DIALOG", "第一版警告"), "the first-release warning")
        link = find(dialog, role_named("ROLE_LINK", ""))
        if link is None:
            raise Failure("no link in the warning")
        shot = self.shot("warning")
        text_reads(shot, extents(link), "the warning's link",
                   exact_ink=(0, 0, 255) if self.default else None)
        # Its OK button, clicked: under GTK's platform theme Return presses the
        # control with the focus, here the check box, as GTK's dialogs do.
        ok = wait_for(lambda: find(dialog, role_named("ROLE_PUSH_BUTTON", "确定")), 10, "OK")
        x, y, w, h = extents(ok)
        self.desktop.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"],
                         check=True)
        wait_for(lambda: not self._showing(dialog, dialog.getRole(), "第一版警告"), 20,
                 "the warning closed")

    def lists(self):
        pyatspi = accessibility()
        frame = self.node(role_named("ROLE_FRAME", "Korvane Pelnix"), "the frame")
        self.desktop.run(["xdotool", "windowactivate", "--sync", self.window.x_window()],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        lists = []
        for node in self._all(frame):
            try:
                if node.getRole() == pyatspi.ROLE_LIST and node.childCount >= 2:
                    lists.append(node)
            except Exception:
                continue
        if len(lists) != 2:
            raise Failure("%d lists with lines on the bus, not 2" % len(lists))
        for list_node in lists:
            first = list_node.getChildAtIndex(0)
            x, y, w, h = extents(first)
            self.desktop.run(["xdotool", "mousemove", str(x + 10), str(y + h // 2), "click", "1"],
                             check=True)
            wait_for(lambda: first.getState().contains(pyatspi.STATE_SELECTED), 10, "a selected line")
        # The focus goes elsewhere, so that no focus outline crosses the lines.
        self.desktop.keys("alt+e")
        shot = self.shot("lists")
        for list_node in lists:
            name = list_node.name or "list"
            selected = extents(list_node.getChildAtIndex(0))
            other = extents(list_node.getChildAtIndex(1))
            # The name column (or the whole line), left of any divider.
            width = min(selected[2] - 4, 120)
            text_box = (selected[0] + 1, selected[1] + 1, width, selected[3] - 2)
            design = (0xF9, 0xF8, 0xF7), (0xFD, 0x79, 0x02)
            ink, background, ratio = text_reads(shot, text_box, name + ", selected line", minimum=0)
            if (background, ink) != design and ratio < TEXT:
                raise Failure("%s, selected line: %s on %s, %.2f:1" % (
                    name, hex_of(ink), hex_of(background), ratio))
            if self.default and (background, ink) != design:
                raise Failure("%s, selected line: %s on %s, not #fd7902 on #f9f8f7" % (
                    name, hex_of(ink), hex_of(background)))
            text_reads(shot, (other[0] + 1, other[1] + 1, width, other[3] - 2),
                       name + ", unselected line", exact_ink=(0, 0, 0) if self.default else None)
        self._divider(shot, lists)

    def _divider(self, shot, lists):
        """The variable list's divider: the one column of the unselected line
        that is one colour from top to bottom, other than the background."""
        for list_node in lists:
            x, y, w, h = extents(list_node.getChildAtIndex(1))
            background = shot.background((x, y, w, h))
            for column in range(x + 20, x + w - 2):
                colours = shot.colours((column, y, 1, h))
                if len(colours) == 1 and background not in colours:
                    line = colours.pop()
                    ratio = contrast(line, background)
                    if ratio < NON_TEXT:
                        raise Failure("divider %s on %s, %.2f:1" % (hex_of(line), hex_of(background), ratio))
                    if self.default and line != (0x80, 0x80, 0x80):
                        raise Failure("divider %s, not #808080" % hex_of(line))
                    print("#   divider: %s on %s, %.2f:1" % (hex_of(line), hex_of(background), ratio),
                          flush=True)
                    # The selected line keeps its divider too.
                    sx, sy, sw, sh = extents(list_node.getChildAtIndex(0))
                    if len(shot.colours((column, sy, 1, sh))) != 1:
                        raise Failure("the divider is broken on the selected line")
                    return
        raise Failure("no divider found in either list")

    def menu(self):
        pyatspi = accessibility()
        # F10 and Down: Alt+F is also the function list's access key.
        self.desktop.keys("F10", "Down")
        menu = self.open_menu("文件")
        items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
        items = [i for i in items if i.getRole() == pyatspi.ROLE_MENU_ITEM]
        wait_for(lambda: all(extents(i)[2] > 0 for i in items), 10, "menu items placed")
        shot = self.shot("menu")
        for item in items:
            x, y, w, h = inset(extents(item), 1, 2)
            label = (x + h + 4, y, w // 2 - h - 4, h)
            # The highlighted item (the first, after F10 and Down) has the
            # skin's dark fill and white text; the others the menu's gradient.
            selected = (item.getState().contains(pyatspi.STATE_SELECTED) or
                        shot.background(label) in SKIN_SELECTION)
            text_reads(shot, label, "menu item %r%s" % (item.name, " (selected)" if selected else ""),
                       exact_ink=(0, 0, 0) if self.default and not selected else None)
            keys = self._shortcut(item)
            if keys:
                text_reads(shot, (x + w // 2, y, w // 2, h), "shortcut %s of %r" % (keys, item.name),
                           exact_ink=(0, 0, 0) if self.default and not selected else None)
        self.desktop.keys("Escape", "Escape")

    def open_menu(self, start):
        """The bar's menu whose item's name starts so, once it is open."""
        pyatspi = accessibility()
        item = self.node(role_named("ROLE_MENU_ITEM", start), start)

        def shown():
            for index in range(item.childCount):
                child = item.getChildAtIndex(index)
                if self._showing(child, pyatspi.ROLE_POPUP_MENU, ""):
                    return child
            return None
        return wait_for(shown, 20, "the open menu " + start)

    @staticmethod
    def _showing(node, role, start):
        pyatspi = accessibility()
        try:
            return (node.getRole() == role and (node.name or "").startswith(start) and
                    node.getState().contains(pyatspi.STATE_SHOWING) and extents(node)[2] > 0)
        except Exception:
            return False

    @staticmethod
    def _shortcut(item):
        try:
            action = item.queryAction()
            return action.getKeyBinding(0).split(";")[-1] if action.nActions else ""
        except Exception:
            return ""

    def _all(self, root, depth=0):
        if root is None or depth > 40:
            return
        yield root
        try:
            count = root.childCount
        except Exception:
            return
        for index in range(count):
            try:
                yield from self._all(root.getChildAtIndex(index), depth + 1)
            except Exception:
                continue

    def about(self):
        self.desktop.keys("alt+h")
        self.open_menu("帮助")
        self.desktop.keys("Return")
        dialog = self.node(role_named("ROLE_DIALOG", "关于"), "About")
        link = wait_for(lambda: find(dialog, role_named("ROLE_LINK", "")), 10, "About's link")
        shot = self.shot("about")
        text_reads(shot, extents(link), "About's link", exact_ink=(0, 0, 255) if self.default else None)
        for label in self._labels(dialog):
            text_reads(shot, extents(label), "About's text %r" % label.name[:12])
        self.desktop.keys("Return")
        self.gone(role_named("ROLE_DIALOG", "关于"), "About")

    def _labels(self, root):
        pyatspi = accessibility()
        for node in self._all(root):
            try:
                if (node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PARAGRAPH) and node.name and
                        extents(node)[2] > 0):
                    yield node
            except Exception:
                continue

    def editor(self, button_start, title):
        pyatspi = accessibility()
        frame = self.node(role_named("ROLE_FRAME", "Korvane Pelnix"), "the frame")
        buttons = [n for n in self._all(frame) if self._is_button(n, button_start)]
        # The variables' 编辑(E)... comes first in the tree, the functions' second.
        button = buttons[0 if title == "编辑变量" else -1]
        button.queryAction().doAction(0)
        dialog = self.node(role_named("ROLE_DIALOG", title), title)
        boxes = wait_for(lambda: [n for n in self._all(dialog) if self._is_text_box(n)], 10, "boxes")
        # The first box opens with its text selected: the text itself is measured.
        self.desktop.keys("End")
        shot = self.shot(title)
        for box in boxes:
            whole = extents(box)
            text_reads(shot, inset(whole, 3, 3), "%s: the text of box %r" % (title, box.name))
            self._whole_letters(box, whole, title)
        for node in self._all(dialog):
            if (node.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL) and node.name and
                    extents(node)[2] > 0):
                text_reads(shot, inset(extents(node), 2, 2), "%s: %r" % (title, node.name))
        self.desktop.keys("Escape")
        self.gone(role_named("ROLE_DIALOG", title), title)

    @staticmethod
    def _is_button(node, start):
        try:
            return node.getRole() == accessibility().ROLE_PUSH_BUTTON and node.name.startswith(start)
        except Exception:
            return False

    @staticmethod
    def _is_text_box(node):
        pyatspi = accessibility()
        try:
            return (node.getRole() == pyatspi.ROLE_TEXT and
                    node.getState().contains(pyatspi.STATE_EDITABLE) and extents(node)[2] > 0)
        except Exception:
            return False

    def _whole_letters(self, box, whole, title):
        """Each character of the box lies inside the box: none is cut off."""
        pyatspi = accessibility()
        text = box.queryText()
        x, y, w, h = whole
        for index in range(text.characterCount):
            cx, cy, cw, ch = text.getCharacterExtents(index, pyatspi.DESKTOP_COORDS)
            if cy < y or cy + ch > y + h:
                raise Failure("%s: %r of box %r runs from %d to %d, the box from %d to %d" % (
                    title, text.getText(index, index + 1), box.name, cy, cy + ch, y, y + h))

    def error_box(self):
        self.desktop.keys("alt+e", "ctrl+a")
        self.desktop.type_text("1/0")
        self.desktop.keys("alt+c")
        box = self.node(lambda n: n.getRole() in (accessibility().ROLE_ALERT, accessibility().ROLE_DIALOG)
                        and self._showing(n, n.getRole(), ""), "the error box")
        shot = self.shot("error box")
        for label in self._labels(box):
            text_reads(shot, extents(label), "the error box's text %r" % label.name[:12])
        self.desktop.keys("Return")

    def run(self):
        self.check("the first-release warning's link", self.warning)
        self.check("list lines and the divider", self.lists)
        self.check("the File menu and its shortcuts", self.menu)
        self.check("About and its link", self.about)
        self.check("the variable editor", lambda: self.editor("编辑(E)", "编辑变量"))
        self.check("the function editor", lambda: self.editor("编辑(E)", "编辑函数"))
        self.check("the error box", self.error_box)


def main(program, shots=None):
    checks = Checks()
    with Desktop() as desktop:
        os.environ.update(DISPLAY=desktop.env["DISPLAY"],
                          DBUS_SESSION_BUS_ADDRESS=desktop.env["DBUS_SESSION_BUS_ADDRESS"])
        for theme, env, scheme in THEMES:
            if scheme and not os.path.exists(scheme):
                print("ok - %s # SKIP %s is not installed" % (theme, scheme), flush=True)
                continue
            window = ThemedWindow(desktop, program, env, scheme)
            try:
                window.x_window()
                ThemePass(checks, desktop, window, theme, shots).run()
            finally:
                window.close()
    return checks.exit_status()


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        print("usage: %s PATH/TO/pelnix [SHOTS-FOLDER]" % sys.argv[0], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(os.path.abspath(sys.argv[1]), sys.argv[2] if len(sys.argv) == 3 else None))
