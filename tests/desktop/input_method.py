"""The expression box with a Chinese input method always on, as the
calculator's users type: fcitx5 with pinyin, in a home of its own. A
composition left open when the focus moves to 计算 is committed with a blank
in it, and Unicode input commits any character; the box keeps no blank, "@"
or line break from either.

    python3 tests/desktop/input_method.py PATH/TO/pelnix
"""

import os

from desktop import Checks, Desktop, Failure, Window, main_guard, wait_for
from expression_box import ExpressionBox, button, click

PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
"""

# Pinyin on in every box from the start, as the users have it.
CONFIG = """[Behavior]
ActiveByDefault=True
ShareInputState=All
"""

IM_ENVIRONMENT = {"QT_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx", "GTK_IM_MODULE": "fcitx"}


def start_input_method(desktop):
    folder = os.path.join(desktop.env["XDG_CONFIG_HOME"], "fcitx5")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "profile"), "w") as profile:
        profile.write(PROFILE)
    with open(os.path.join(folder, "config"), "w") as config:
        config.write(CONFIG)
    desktop.env.update(IM_ENVIRONMENT)
    process = desktop.processes.start(["fcitx5", "--replace", "--disable=kimpanel,notificationitem"],
                                      env=desktop.env)

    def answers():
        result = desktop.run(["fcitx5-remote"], capture_output=True, text=True)
        return result.returncode == 0 and result.stdout.strip() in ("0", "1", "2")
    wait_for(answers, 20, "fcitx5 on the session bus")
    return process


def pinyin_active(desktop):
    """Whether the input method is on in the box with the focus: the window's
    input context has reached fcitx5 (which it does over the bus, a moment
    after the focus), so that the keys go through pinyin."""
    result = desktop.run(["fcitx5-remote"], capture_output=True, text=True)
    return result.stdout.strip() == "2"


def candidates_shown(desktop):
    """Whether fcitx5 shows its candidate window: a composition is open."""
    found = desktop.run(["xdotool", "search", "--onlyvisible", "--class", "fcitx"],
                        capture_output=True, text=True)
    return bool(found.stdout.split())


def expect_no_filtered_characters(box, why):
    text = box.text()
    for refused in (" ", "@", "\r", "\n"):
        if refused in text:
            raise Failure("after %s the box holds %r" % (why, text))
    return text


def composition_committed_by_calculate(desktop, program):
    with Window(desktop, program) as window:
        window.activate()
        box = ExpressionBox(desktop, window)
        box.focus()
        wait_for(lambda: pinyin_active(desktop), 20, "pinyin on in the box")
        # Digits and "+" pass through pinyin as they are.
        desktop.type_text("1+1")
        wait_for(lambda: box.text() == "1+1", 20, "1+1 in the box")
        desktop.type_text("nihao")
        wait_for(lambda: candidates_shown(desktop), 20, "pinyin's candidate window")
        click(desktop, button(window, "计算"))
        wait_for(lambda: box.text() != "1+1", 20, "the composition committed")
        text = expect_no_filtered_characters(box, "a click on 计算 with a composition open")
        if text != "1+1nihao":
            raise Failure("the box holds %r, not '1+1nihao'" % text)


def unicode_input(desktop, program):
    with Window(desktop, program) as window:
        window.activate()
        box = ExpressionBox(desktop, window)
        box.type_into("12")
        box.focus()
        wait_for(lambda: pinyin_active(desktop), 20, "pinyin on in the box")
        for code in ("40", "20", "d", "a"):
            box.focus()
            desktop.keys("ctrl+shift+u")
            desktop.type_text(code)
            desktop.keys("space")
        box.wait_until_answering()
        text = expect_no_filtered_characters(box, "Unicode input of @, blank, CR and LF")
        if text != "12":
            raise Failure("the box holds %r, not '12'" % text)


def main(program):
    checks = Checks()
    with Desktop() as desktop:
        start_input_method(desktop)
        checks.run("a composition committed by a click on 计算 keeps no blank",
                   composition_committed_by_calculate, desktop, program)
        checks.run("Unicode input of @, blank and line breaks puts nothing in", unicode_input,
                   desktop, program)
    return checks.exit_status()


if __name__ == "__main__":
    main_guard(main)
