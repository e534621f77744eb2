"""The calculator on the AT-SPI bus, as a screen reader meets it: the result
announced after Alt+C without the focus moving, exactly one focused object
after each step of the main path, the menus and their items in the tree, no
activation of the frame while a menu opens and closes, About opened with
Alt+H and Return; and, with Orca running, what Orca says on the main path,
from Alt+C to About.

    /usr/bin/python3 tests/desktop/accessibility.py PATH/TO/pelnix
"""

import shutil

from desktop import Checks, Desktop, Failure, Window, main_guard, wait_for
from expression_box import ExpressionBox, accessibility, application_of
from screen_reader import Events, Orca, describe, focused_objects, walk

RESULT = "10"
EXPRESSION = "pyth(3,4)*2"


def role_is(node, role):
    try:
        return node.getRole() == role
    except Exception:
        return False


def without_lists_of_focused_items(focused):
    """A list that has the focus has its current item focused within it:
    the item stands for both."""
    pyatspi = accessibility()

    def holds_focused_item(node):
        return role_is(node, pyatspi.ROLE_LIST) and any(
            role_is(other, pyatspi.ROLE_LIST_ITEM) and other.parent.name == node.name
            for other in focused)
    return [node for node in focused if not holds_focused_item(node)]


def the_one_focused(window, expected, step):
    """Exactly one object of the window is focused, and expected(node) holds
    for it."""
    def one():
        focused = without_lists_of_focused_items(focused_objects(application_of(window.process.pid)))
        return focused if len(focused) == 1 and expected(focused[0]) else None
    try:
        wait_for(one, 10, "single focused object")
    except Failure:
        focused = focused_objects(application_of(window.process.pid))
        raise Failure("after %s the focused objects are [%s]" %
                      (step, ", ".join(describe(node) for node in focused)))


def named(role, start):
    pyatspi = accessibility()
    wanted = getattr(pyatspi, role)
    if role == "ROLE_LIST":
        # The list, or its current item for it.
        return lambda node: ((role_is(node, wanted) and node.name.startswith(start)) or
                             (role_is(node, pyatspi.ROLE_LIST_ITEM) and node.parent.name.startswith(start)))
    return lambda node: role_is(node, wanted) and node.name.startswith(start)


def announced_after_alt_c(desktop, program):
    pyatspi = accessibility()
    with Window(desktop, program) as window:
        box = ExpressionBox(desktop, window)
        # Listening before typing: the window hears of the listener while it
        # handles the keys.
        events = Events(window.process.pid, "object:state-changed:showing")
        try:
            box.type_into(EXPRESSION)
            mark = events.mark()
            desktop.keys("alt+c")
            events.wait_for(lambda entry: entry[1] == 1 and entry[2] == pyatspi.ROLE_NOTIFICATION
                            and entry[3] == RESULT, 20, "notification %r" % RESULT, mark)
        finally:
            events.close()
        the_one_focused(window, lambda node: node == box.node, "Alt+C")


def one_focused_object_on_the_main_path(desktop, program):
    with Window(desktop, program) as window:
        box = ExpressionBox(desktop, window)
        box.focus()
        the_one_focused(window, lambda node: node == box.node, "a click in the box")
        box.type_into(EXPRESSION)
        desktop.keys("alt+c")
        the_one_focused(window, lambda node: node == box.node, "Alt+C")
        stops = [("ROLE_PUSH_BUTTON", "计算"), ("ROLE_TEXT", "结果"), ("ROLE_LIST", "变量表"),
                 ("ROLE_PUSH_BUTTON", "添加"), ("ROLE_PUSH_BUTTON", "删除"),
                 ("ROLE_PUSH_BUTTON", "清空"), ("ROLE_PUSH_BUTTON", "编辑"),
                 ("ROLE_LIST", "函数表")]
        for number, (role, name) in enumerate(stops, 1):
            desktop.keys("Tab")
            the_one_focused(window, named(role, name), "Tab %d (to %s)" % (number, name))
        # Back to 编辑(E)... of the variables, a line selected, the editor
        # opened and closed with Escape.
        desktop.keys("shift+Tab")
        the_one_focused(window, named("ROLE_PUSH_BUTTON", "编辑"), "Shift+Tab")
        desktop.keys("alt+v", "Down")
        the_one_focused(window, named("ROLE_LIST", "变量表"), "Alt+V and Down")
        desktop.keys("Tab", "Tab", "Tab", "Tab")
        the_one_focused(window, named("ROLE_PUSH_BUTTON", "编辑"), "four Tabs")
        desktop.keys("Return")
        pyatspi = accessibility()
        the_one_focused(window, lambda node: role_is(node, pyatspi.ROLE_TEXT) and node != box.node
                        and node.getState().contains(pyatspi.STATE_EDITABLE),
                        "Return on 编辑(E)...")
        desktop.keys("Escape")
        the_one_focused(window, named("ROLE_PUSH_BUTTON", "编辑"), "Escape from the editor")


def menus_in_the_tree(desktop, program):
    pyatspi = accessibility()
    with Window(desktop, program) as window:
        application = wait_for(lambda: application_of(window.process.pid), 20, "pelnix on the bus")
        bar = wait_for(lambda: next((node for node in walk(application)
                                     if role_is(node, pyatspi.ROLE_MENU_BAR)), None), 20, "menu bar")
        titles = [bar.getChildAtIndex(i).name for i in range(bar.childCount)]
        if titles != ["文件(F)", "帮助(H)"] and titles != ["文件", "帮助"]:
            raise Failure("the menu bar's items are %r" % titles)
        items = {}
        for index in range(bar.childCount):
            item = bar.getChildAtIndex(index)
            names = []
            for node in walk(item):
                if node != item and role_is(node, pyatspi.ROLE_MENU_ITEM):
                    names.append(node.name)
                    if not node.getState().contains(pyatspi.STATE_ENABLED):
                        raise Failure("%s is not enabled" % node.name)
            items[item.name] = names
        expected = [["打开列表(O)...", "保存列表(S)", "列表另存为(A)...", "计算历史(Y)...", "退出(X)"],
                    ["关于(A)..."]]
        if list(items.values()) != expected:
            raise Failure("the menus' items are %r" % items)


def menus_activate_nothing(desktop, program):
    """A menu opened and closed by keyboard tells of no activation of the
    frame, which stays the active window (a screen reader would leave the
    menu for the frame's title)."""
    pyatspi = accessibility()
    with Window(desktop, program) as window:
        box = ExpressionBox(desktop, window)
        box.focus()
        events = Events(window.process.pid, "window:", "focus:")
        try:
            mark = events.mark()
            desktop.keys("alt+h")
            events.wait_for(lambda entry: entry[0] == "focus:" and entry[3] == "关于(A)...", 20,
                            "the focus on 关于(A)...", mark)
            desktop.keys("Escape", "Escape")
            the_one_focused(window, lambda node: node == box.node, "Alt+H, Escape, Escape")
            # The events of the menu's closing have arrived with the focus's.
            events.wait_for(lambda entry: entry[0] == "focus:" and entry[2] == pyatspi.ROLE_TEXT, 20,
                            "the focus back in the box", mark)
            windows = [entry for entry in events.since(mark) if entry[0].startswith("window:")]
            if windows:
                raise Failure("a menu's opening and closing sent %r" % windows)
        finally:
            events.close()


def about_with_alt_h_and_return(desktop, program):
    pyatspi = accessibility()
    with Window(desktop, program) as window:
        box = ExpressionBox(desktop, window)
        box.focus()
        desktop.keys("alt+h")
        the_one_focused(window, named("ROLE_MENU_ITEM", "关于"), "Alt+H")
        desktop.keys("Return")
        application = application_of(window.process.pid)
        dialog = wait_for(lambda: next((node for node in walk(application)
                                        if role_is(node, pyatspi.ROLE_DIALOG)
                                        and node.name == "关于"), None), 20, "About on the bus")
        if "警告" not in dialog.description:
            raise Failure("About's description is %r" % dialog.description)
        the_one_focused(window, named("ROLE_PUSH_BUTTON", "确定"), "About opened")
        desktop.keys("Return")
        the_one_focused(window, lambda node: node == box.node, "About closed")


def said_after(orca, desktop, keys, wanted, what):
    """Presses keys; Failure unless Orca then says something holding wanted."""
    mark = orca.mark()
    desktop.keys(*keys)
    said = orca.says(mark, wanted)
    if not any(wanted in line for line in said):
        raise Failure("after %s Orca said %r" % (what, said))


def orca_speaks(desktop, program):
    """Orca says the value after Alt+C, the button that has the focus after
    the variable editor closes, the expression box after the error box
    closes, and About's text when it opens."""
    orca = Orca(desktop)
    try:
        with Window(desktop, program) as window:
            box = ExpressionBox(desktop, window)
            box.type_into(EXPRESSION)
            said_after(orca, desktop, ["alt+c"], RESULT, "Alt+C")
            # 编辑(E)... of the variables, with a line selected; each step
            # once Orca has spoken the one before.
            said_after(orca, desktop, ["alt+v", "Down"], "=", "Alt+V and Down")
            said_after(orca, desktop, ["Tab", "Tab", "Tab", "Tab"], "编辑(E)", "four Tabs")
            said_after(orca, desktop, ["Return"], "编辑变量", "Return on 编辑(E)...")
            said_after(orca, desktop, ["Escape"], "编辑(E)", "Escape from the variable editor")
            box.focus()
            desktop.keys("ctrl+a")
            desktop.type_text("1/0")
            said_after(orca, desktop, ["alt+c"], "除数为零", "Alt+C on 1/0")
            said_after(orca, desktop, ["Return"], "表达式", "the error box closed")
            # Return once Orca has spoken the menu's item, so that it goes to
            # the open menu.
            said_after(orca, desktop, ["alt+h"], "关于", "Alt+H")
            mark = orca.mark()
            desktop.keys("Return")
            said = orca.says(mark, "作者就使用该程序")
            if not any("作者就使用该程序" in line for line in said):
                raise Failure("on opening About Orca said %r" % said)
            desktop.keys("Return")
    finally:
        orca.close()


def main(program):
    checks = Checks()
    with Desktop() as desktop:
        checks.run("the result announced after Alt+C", announced_after_alt_c, desktop, program)
        checks.run("one focused object on the main path", one_focused_object_on_the_main_path,
                   desktop, program)
        checks.run("the menus and their items in the tree", menus_in_the_tree, desktop, program)
        checks.run("a menu opened and closed activates nothing", menus_activate_nothing, desktop,
                   program)
        checks.run("About opened with Alt+H and Return", about_with_alt_h_and_return, desktop,
                   program)
        if shutil.which("orca"):
            checks.run("Orca says the result and About's text", orca_speaks, desktop, program)
        else:
            print("ok - Orca says the result and About's text # SKIP Orca is not installed",
                  flush=True)
    return checks.exit_status()


if __name__ == "__main__":
    main_guard(main)
