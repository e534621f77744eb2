"""The real desktop for the window's checks: an X display (Xvfb) with openbox,
a D-Bus session bus with the accessibility bus, the X11 clipboard through
xclip, keys through xdotool; and a fresh calculator window per case.

Every process started here is stopped here, by its PID, when the desktop ends.
Checks report as "ok - NAME" or "not ok - NAME: why"; the stage counts them.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class Failure(Exception):
    """A check that did not hold."""


def wait_for(condition, seconds, what):
    """Polls condition until it answers true; Failure after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        answer = condition()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Failure("no " + what + " within %g s" % seconds)
        time.sleep(0.05)


class Checks:
    """Runs named checks and keeps their count; one failing check does not
    stop the others."""

    def __init__(self):
        self.passed = 0
        self.failed = []

    def run(self, name, check, *arguments):
        try:
            check(*arguments)
        except Failure as failure:
            self.failed.append(name)
            print("not ok - %s: %s" % (name, failure), flush=True)
        except Exception as error:  # a fault of the harness counts as a failure too
            self.failed.append(name)
            print("not ok - %s: %s: %s" % (name, type(error).__name__, error), flush=True)
        else:
            self.passed += 1
            print("ok - " + name, flush=True)

    def exit_status(self):
        print("%d passed, %d failed" % (self.passed, len(self.failed)), flush=True)
        return 1 if self.failed else 0


class Processes:
    """Processes started for a desktop or a window, stopped together by PID."""

    def __init__(self):
        self.started = []

    def start(self, command, **options):
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, start_new_session=True, **options)
        self.started.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        if process in self.started:
            self.started.remove(process)

    def stop_all(self):
        for process in reversed(list(self.started)):
            self.stop(process)


def x_answers(display):
    return subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


class Desktop:
    """An X display with a window manager and the session and accessibility
    buses, in a home folder of its own."""

    def __init__(self):
        self.processes = Processes()
        self.home = tempfile.mkdtemp(prefix="pelnix-desktop-")
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM",
                     "QT_IM_MODULE", "XMODIFIERS", "GTK_IM_MODULE", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(name, None)
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                        XDG_DATA_HOME=os.path.join(self.home, "data"),
                        LANG="C.UTF-8", NO_AT_BRIDGE="0")

    def __enter__(self):
        try:
            self._start_display()
            self._start_buses()
            log = open(os.path.join(self.home, "openbox.log"), "w")
            openbox = self.processes.start(["openbox"], env=self.env, stdout=log, stderr=log)
            log.close()
            wait_for(lambda: self._window_manager_runs() or openbox.poll() is not None, 60,
                     "window manager")
            if openbox.poll() is not None:
                with open(os.path.join(self.home, "openbox.log")) as written:
                    raise Failure("openbox ended (%s): %s" % (openbox.returncode, written.read()))
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        self.processes.stop_all()
        shutil.rmtree(self.home, ignore_errors=True)

    def _start_display(self):
        # Xvfb picks a free display number and writes it to the pipe.
        read_end, write_end = os.pipe()
        # -noreset: without it the server resets each time its last client
        # leaves, and a client connecting meanwhile (the window manager after
        # the first probe) is refused.
        self.processes.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24",
                              "-noreset", "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        wait_for(lambda: x_answers(self.env["DISPLAY"]), 60, "X display")

    def _start_buses(self):
        read_end, write_end = os.pipe()
        self.processes.start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              "--print-address=%d" % write_end], pass_fds=(write_end,), env=self.env)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise Failure("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if os.path.exists(launcher):
            self.processes.start([launcher, "--launch-immediately"], env=self.env)
            wait_for(self._accessibility_bus_runs, 60, "accessibility bus")
        # Qt then speaks to the accessibility bus, as it does on a desktop
        # where a screen reader may start.
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"

    def _accessibility_bus_runs(self):
        return subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL).returncode == 0

    def _window_manager_runs(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                capture_output=True, text=True)
        return "window id" in result.stdout

    def run(self, command, **options):
        """A command on this desktop, to its end."""
        return subprocess.run(command, env=self.env, **options)

    def keys(self, *keys):
        """Key presses, as xdotool names them, to the window with the focus."""
        self.run(["xdotool", "key", "--clearmodifiers", "--delay", "40"] + list(keys), check=True)

    def type_text(self, text):
        self.run(["xdotool", "type", "--delay", "40", text], check=True)


class Window:
    """A fresh calculator window on a desktop, with settings of its own that
    skip the first-release warning."""

    def __init__(self, desktop, program, extra_env=None, arguments=(), cwd=None):
        self.desktop = desktop
        self.cwd = cwd
        self.config = tempfile.mkdtemp(prefix="pelnix-window-", dir=desktop.home)
        os.makedirs(os.path.join(self.config, "Korvane"))
        with open(os.path.join(self.config, "Korvane", "Pelnix.ini"), "w") as settings:
            settings.write("[General]\nDisplayAlphaWarning=0\n")
        self.env = dict(desktop.env, XDG_CONFIG_HOME=self.config, **(extra_env or {}))
        self.log = open(os.path.join(self.config, "output.log"), "w+")
        self.process = desktop.processes.start([program] + list(arguments), env=self.env, cwd=cwd,
                                               stdout=self.log, stderr=subprocess.STDOUT)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        self.desktop.processes.stop(self.process)
        self.log.close()

    def alive(self):
        return self.process.poll() is None

    def how_it_ended(self):
        code = self.process.poll()
        if code is None:
            return "running"
        if code < 0:
            return "killed by signal %s" % signal.Signals(-code).name
        return "exit status %d" % code

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def x_window(self):
        """The frame's X window, once it is shown."""
        def shown():
            found = self.desktop.run(["xdotool", "search", "--onlyvisible", "--pid",
                                      str(self.process.pid), "--name", "Korvane Pelnix"],
                                     capture_output=True, text=True)
            ids = found.stdout.split()
            return ids[0] if ids else None
        return wait_for(shown, 20, "window of pelnix")

    def activate(self):
        window = self.x_window()
        self.desktop.run(["xdotool", "windowactivate", "--sync", window], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
        return window


def main_guard(function):
    """Runs function(program) with the program named on the command line and
    exits with its status."""
    if len(sys.argv) != 2:
        print("usage: %s PATH/TO/pelnix" % sys.argv[0], file=sys.stderr)
        sys.exit(2)
    sys.exit(function(os.path.abspath(sys.argv[1])))
