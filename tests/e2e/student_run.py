#!/usr/bin/python3
"""A student's run of the real lesson player, driven from outside.

The program runs under a virtual screen of its own (Xvfb) with a private D-Bus session and
accessibility bus; this script reads the windows through the accessibility tree (AT-SPI), the
way a screen reader does, and clicks and types with xdotool at the places the tree reports.
Three runs, each in an empty working directory of its own:

  1. no configuration file: the message about the missing file, then a clean exit;
  2. the shipped LINPROG.LCF: no message, the caption, a plan point read back, "Цвят/шрифт"
     with a larger font size saved into the lesson's text boxes, a clean exit;
  3. a configuration with short viewing times written by lcfwriter: a plan point, the wait
     for "Задачи/Речник", a term's picture in full size and that window closed, another
     task, a typed Cyrillic answer saved with "Запис само решение", the way back to
     the lesson, the exit and its summary file, both compared byte for byte.

Along the way every control a student uses is checked for an accessible name.

Needs Debian's python3 with pyatspi, Xvfb, dbus-daemon, at-spi2-core, xdotool, xmodmap and
ImageMagick's import (scripts/setup installs them). Screenshots, the accessibility trees and
the program's output go to --artifacts. LESSON_E2E_DISPLAY=:N pins the display number;
without it Xvfb takes the first free one.
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The whole run, well inside CTest's timeout, so the script always cleans up after itself.
BUDGET_SECONDS = 240

LESSON_CAPTION = "Програмиран урок - урочно съдържание. Обобщение линейни програми  Версия "
TASKS_CAPTION = "Комбиниран урок - задачи + речник"
MESSAGE_TITLE = "Електронен урок"
MISSING_CONFIGURATION = ["1",
                         "Липсва съответстващ конфигурационен файл  ",
                         "Моля, копирайте изпълнимия и коректния конфигурационен файл",
                         "в основната директория на урока "]
SUMMARY_NAME = "otgovori@example.com"
SUMMARY_HEADER = "Има въведен текст по следните задачи:\r\n"

# The test configuration: the shipped one with its own version and date, so the caption shows
# that it was read, and viewing factor 1, which keeps a point on screen for about 20 s.
TEST_VERSION, TEST_VERSION_SHOWN, TEST_EDITION = 105, "1.05", 20270115
TEST_VIEWING_FACTOR = 1

# The answer typed for task 2: both cases of Cyrillic letters, Latin, digits, punctuation and
# a line break, which the answer file must hold as CR LF.
ANSWER_LINES = ["Решение: d = sqrt(dx*dx + dy*dy)",
                "Отговорът се извежда с два знака: %.2f"]

# Controls a student uses, found by their role (a picture box is a label until it shows a
# picture) and their tooltip (the accessible description) or a row they show. Each must have an accessible name, so a screen reader can say what it is.
LESSON_CONTROLS = [
    ("lesson window: topic box", "text", "Тема на урока", None),
    ("lesson window: content box", "text", "Имате ограничено време", None),
    ("lesson window: plan list", "list", None, "1. Макроопределения"),
    ("lesson window: picture box", ("label", "image"), "Щракнете с десен бутон", None),
    ("lesson window: point bar", "label", "Показва оставащащото време", None),
    ("lesson window: caption Тема", "label", "Ако нямате къде", None),
    ("lesson window: caption План", "label", "Планът на урока", None),
]
TASKS_CONTROLS = [
    ("tasks window: answer box", "text", "В това поле се въвежда", None),
    ("tasks window: definition box", "text", "Определения, дефиниции", None),
    ("tasks window: condition box", "text", "Съдържание на въпроси/условия", None),
    ("tasks window: solution box", "text", "Решение на задача/обяснения", None),
    ("tasks window: hint box", "text", "Указания за текущия", None),
    ("tasks window: dictionary list", "list", None, "abs"),
    ("tasks window: task list", "list", None, "01"),
    ("tasks window: picture", ("label", "image"), "Илюстрация към съдържанието", None),
]
APPEARANCE_CAPTION = "Формиране на цвят/избор на шрифт"
APPEARANCE_CONTROLS = [
    ("appearance window: red slider", "slider", "Промяна на стойн остта на червената", None),
    ("appearance window: green slider", "slider", "Промяна на стойн остта на зелената", None),
    ("appearance window: blue slider", "slider", "Промяна на стойн остта на синята", None),
    ("appearance window: window colour option", "radio button", "За настройване цвета на фона на формата", None),
    ("appearance window: text background option", "radio button", "За настройване цвета на фона в текстовите", None),
    ("appearance window: text colour option", "radio button", "За настройване цвета на текста", None),
    ("appearance window: button colour option", "radio button", "За настройване цвета на фона на бутоните", None),
    ("appearance window: font list", "list", "Определя избрания шрифт", None),
    ("appearance window: size list", "list", None, "14"),
    ("appearance window: preview", "text", "Полето илюстрира шрифт", None),
    ("appearance window: mixed colour", ("label", "image"), "Получен изходен цвят", None),
]
PICTURE_CAPTION = "Пълен размер на графиката"
# The only term that starts with its letter; its picture is wider than the picture box.
PICTURE_TERM = "циклични процеси"
# Every Cyrillic letter this run types: the answer's, and the picture term's first.
TYPED = "".join(ANSWER_LINES) + PICTURE_TERM[0]
# Controls known to have no name yet. A new gap fails the run; a gap that has been closed is
# reported so that it can be taken off this list.
KNOWN_UNNAMED = {
    # The area over the progress tape gets its tooltip, and so its name, only when the first
    # point is done.
    "lesson window: a label without a tooltip",
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}:\n  expected {expected!r}\n  got      {actual!r}")


def die_with_parent():
    # Runs in the child before exec: the child is ended if this script is killed.
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def wait_for(what, probe, timeout, interval=0.1):
    """Polls probe until it returns something true; accessibility calls may fail while a
    window comes or goes, so an error of theirs counts as "not yet" (a Failure does not)."""
    deadline = time.monotonic() + timeout
    error = None
    while True:
        pump_events()
        try:
            value = probe()
            if value:
                return value
        except Failure:
            raise
        except Exception as e:  # noqa: BLE001 - any error of the bus means: not there yet
            error = e
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {timeout} s" + (f" (last error: {error})" if error else ""))
        time.sleep(interval)


def pump_events():
    """Lets the accessibility library take in the bus's news (windows, children, states)."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def read_line(stream, timeout, what):
    ready, _, _ = select.select([stream], [], [], timeout)
    check(ready, f"{what}: nothing within {timeout} s")
    line = stream.readline()
    check(line, f"{what}: ended without an answer")
    return line.decode().strip()


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class Desktop:
    """A virtual screen with a session bus and an accessibility bus, all private to this run."""

    def __init__(self, artifacts, typed):
        self.artifacts = artifacts
        # Every Cyrillic letter that the run will type or press with Alt.
        self.typed = typed
        self.processes = []
        self.shots = 0
        self.tmp = tempfile.mkdtemp(prefix="lesson-e2e-")
        self.marker = "LESSON_E2E_RUN=" + self.tmp

    def start(self):
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                            "QT_QPA_PLATFORM", "SESSION_MANAGER", "XAUTHORITY")}
        env.update(XDG_RUNTIME_DIR=runtime, LESSON_E2E_RUN=self.tmp)
        # xdotool reads its text argument in the locale's encoding.
        env["LC_ALL"] = "C.UTF-8"

        log = open(os.path.join(self.artifacts, "desktop.log"), "wb")
        read_end, write_end = os.pipe()
        display = os.environ.get("LESSON_E2E_DISPLAY")
        xvfb = ["Xvfb"] + ([display] if display else []) + [
            "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-noreset", "-nolisten", "tcp"]
        self.xvfb = self.spawn(xvfb, env, stdout=log, stderr=log, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end, "rb") as numbers:
            env["DISPLAY"] = ":" + read_line(numbers, 30, "Xvfb's display number")

        self.dbus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env,
                               stdout=subprocess.PIPE, stderr=log)
        env["DBUS_SESSION_BUS_ADDRESS"] = read_line(self.dbus.stdout, 30, "the session bus address")
        # Asking for the accessibility bus starts it (at-spi-bus-launcher, activated by the session bus).
        reply = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                                "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"],
                               env=env, capture_output=True, text=True, timeout=60)
        address = re.match(r"\('(.*)',\)", reply.stdout.strip())
        check(reply.returncode == 0 and address, f"no accessibility bus: {reply.stdout}{reply.stderr}")
        self.env = env
        self.map_cyrillic_keys()

        # This process reads the tree through the same buses. The program finds the
        # accessibility bus through the session bus: Qt 6.4 told the address directly connects
        # to it but never shows its windows there.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = env[key]
        os.environ["AT_SPI_BUS_ADDRESS"] = address.group(1)
        global pyatspi, GLib
        import pyatspi
        from gi.repository import GLib
        self.desktop = pyatspi.Registry.getDesktop(0)
        print(f"desktop: display {env['DISPLAY']}, accessibility bus {address.group(1)}")

    def spawn(self, args, env, **kwargs):
        process = subprocess.Popen(args, env=env, preexec_fn=die_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def map_cyrillic_keys(self):
        """Puts the Cyrillic letters the run types on spare keys (lower case, upper case), so
        xdotool finds them in the keymap instead of remapping a key for every letter."""
        letters = sorted({c.lower() for c in self.typed if "\u0400" <= c <= "\u04ff"})
        table = subprocess.run(["xmodmap", "-pke"], env=self.env, capture_output=True, text=True, check=True).stdout
        free, spare = [], []
        for line in table.splitlines():
            m = re.match(r"keycode\s+(\d+)\s*=\s*(.*)$", line)
            if not m:
                continue
            symbols = m.group(2).split()
            if not symbols:
                free.append(m.group(1))
            elif all(s.startswith("XF86") or s == "NoSymbol" for s in symbols):
                spare.append(m.group(1))
        keys = free + spare
        check(len(keys) >= len(letters), f"only {len(keys)} spare keys for {len(letters)} letters")
        expressions = []
        for key, letter in zip(keys, letters):
            expressions += ["-e", f"keycode {key} = {keysym(letter)} {keysym(letter.upper())}"]
        if expressions:
            subprocess.run(["xmodmap"] + expressions, env=self.env, check=True)

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True, timeout=60)

    def click(self, accessible, what, button=1):
        extents = wait_for(f"{what} on screen", lambda: on_screen(accessible), 10)
        x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
        self.xdotool("mousemove", x, y, "click", button)

    def close_window(self, pid, title):
        """Asks a top-level window of the program to close, as a window manager does when its
        close button is clicked (WM_DELETE_WINDOW); this screen has no window manager."""
        found = subprocess.run(["xdotool", "search", "--pid", str(pid)], env=self.env, capture_output=True,
                               text=True, timeout=60).stdout.split()
        named = [w for w in found if subprocess.run(["xdotool", "getwindowname", w], env=self.env, capture_output=True,
                                                    text=True, timeout=60).stdout.strip() == title]
        check(len(named) == 1, f"{len(named)} X windows named {title!r}")
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                    ctypes.POINTER(XEvent)]
        xlib.XFlush.argtypes = xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = xlib.XOpenDisplay(self.env["DISPLAY"].encode())
        check(display, f"cannot open the display {self.env['DISPLAY']}")
        try:
            window = int(named[0])
            event = XEvent()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
            event.xclient.format = 32
            event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
            check(xlib.XSendEvent(display, window, False, 0, ctypes.byref(event)), "XSendEvent failed")
            xlib.XFlush(display)
        finally:
            xlib.XCloseDisplay(display)

    def type_lines(self, lines):
        for i, line in enumerate(lines):
            if i:
                self.xdotool("key", "Return")
            self.xdotool("type", "--delay", 40, line)

    def screenshot(self, name):
        self.shots += 1
        path = os.path.join(self.artifacts, f"{self.shots:02d}-{name}.png")
        subprocess.run(["import", "-window", "root", path], env=self.env, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def stop(self):
        # Our own children first (the session bus takes the accessibility bus with it), then
        # whatever the buses started for this run, found by the mark in their environment.
        for process in reversed(self.processes):
            end_process(process)
        for pid in marked_processes(self.marker):
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 5
        while marked_processes(self.marker) and time.monotonic() < deadline:
            time.sleep(0.1)
        for pid in marked_processes(self.marker):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.tmp, ignore_errors=True)


def end_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def marked_processes(marker):
    found = []
    mark = marker.encode() + b"\0"
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if mark in f.read():
                    with open(f"/proc/{entry}/stat", "rb") as s:
                        if s.read().split(b") ")[-1][:1] != b"Z":
                            found.append(int(entry))
        except OSError:
            pass
    return found


CYRILLIC_KEYSYMS = dict(zip(
    "абвгдежзийклмнопрстуфхцчшщъьюя",
    "a be ve ghe de ie zhe ze i shorti ka el em en o pe er es te u ef ha tse che sha shcha hardsign softsign yu ya"
    .split()))


def keysym(letter):
    name = "Cyrillic_" + CYRILLIC_KEYSYMS[letter.lower()]
    return name if letter.islower() else name[:9] + name[9:].upper()


# The accessibility tree

def children(accessible):
    result = []
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            result.append(child)
    return result


def descendants(accessible):
    stack = [accessible]
    while stack:
        node = stack.pop()
        yield node
        stack.extend(reversed(children(node)))


def has_state(accessible, state):
    return accessible.getState().contains(state)


def role(accessible):
    return accessible.getRoleName()


def on_screen(accessible):
    if not has_state(accessible, pyatspi.STATE_SHOWING):
        return None
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents if extents.width > 0 and extents.height > 0 else None


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def font_size(text_box):
    """The point size a text box shows its text in, as the accessibility tree tells it ("12")."""
    attributes = text_box.queryText().getAttributeRun(0, True)[0]
    return dict(a.split(":", 1) for a in attributes if ":" in a).get("size")


def find(root, what, predicate):
    matches = [a for a in descendants(root) if predicate(a)]
    check(len(matches) == 1, f"{what}: {len(matches)} found in the accessibility tree")
    return matches[0]


def dump(accessible, out, depth=0):
    try:
        state = accessible.getState()
        flags = "".join(c for c, s in (("E", pyatspi.STATE_ENABLED), ("S", pyatspi.STATE_SHOWING),
                                       ("F", pyatspi.STATE_FOCUSED), ("X", pyatspi.STATE_SELECTED))
                        if state.contains(s))
        line = f"{'  ' * depth}{role(accessible)} name={accessible.name!r} [{flags}]"
        if accessible.description:
            line += f" description={accessible.description!r}"
        if role(accessible) == "text":
            line += f" text={text_of(accessible)[:80]!r}"
        out.write(line + "\n")
        for child in children(accessible):
            dump(child, out, depth + 1)
    except Exception as e:  # noqa: BLE001 - a window closing under us
        out.write(f"{'  ' * depth}(gone: {e})\n")


class Lesson:
    """One run of a program in a working directory of its own, known on the accessibility bus by
    its process and, where given, by its application name (a launcher keeps its process when it
    becomes the lesson)."""

    def __init__(self, desktop, program, workdir, name, arguments=(), env=None, app_name=None):
        self.desktop, self.workdir, self.name, self.app_name = desktop, workdir, name, app_name
        environment = dict(desktop.env)
        environment.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        environment.update(env or {})
        environment.pop("LC_ALL")
        self.log_path = os.path.join(desktop.artifacts, f"{name}.log")
        self.log = open(self.log_path, "wb")
        self.process = desktop.spawn([program, *arguments], environment, cwd=workdir, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        self.app = wait_for(f"{name}: {app_name or 'the program'} on the accessibility bus", self.find_app, 60, 0.2)

    def find_app(self):
        check(self.process.poll() is None, f"{self.name}: the program ended with {self.process.returncode}")
        for app in children(self.desktop.desktop):
            if app.get_process_id() == self.process.pid and self.app_name in (None, app.name):
                return app
        return None

    def windows(self, kind):
        return [w for w in children(self.app) if role(w) == kind and has_state(w, pyatspi.STATE_SHOWING)]

    def windows_named(self, title):
        return [w for w in children(self.app) if w.name == title and has_state(w, pyatspi.STATE_SHOWING)]

    def window(self, kind, title_prefix, timeout=30):
        def probe():
            check(self.process.poll() is None, f"{self.name}: the program ended with {self.process.returncode}")
            shown = [w for w in self.windows(kind) if w.name.startswith(title_prefix)]
            return shown[0] if len(shown) == 1 else None
        return wait_for(f"{self.name}: {kind} {title_prefix!r}", probe, timeout)

    def message(self, timeout=30):
        """The message box on screen: its text (lines) and its buttons by name."""
        box = self.window("alert", MESSAGE_TITLE, timeout)
        labels = [a for a in descendants(box) if role(a) == "label" and a.name and on_screen(a)]
        check(len(labels) == 1, f"{self.name}: the message box shows {len(labels)} texts")
        buttons = {b.name: b for b in descendants(box) if role(b) == "push button" and on_screen(b)}
        return box, labels[0].name.splitlines(), buttons

    def answer(self, button_name):
        box, lines, buttons = self.message()
        check(button_name in buttons, f"{self.name}: no button {button_name!r} in {lines}: {sorted(buttons)}")
        self.desktop.click(buttons[button_name], f"button {button_name}")
        wait_for(f"{self.name}: the message box {lines} closing", lambda: not self.windows("alert"), 15)

    def menu_item(self, window, caption):
        return find(window, f"menu entry {caption!r}",
                    lambda a: role(a) == "menu item" and a.name == caption and has_state(a, pyatspi.STATE_SHOWING))

    def control(self, window, what, kind, description, row):
        kinds = kind if isinstance(kind, tuple) else (kind,)

        def matches(a):
            if role(a) not in kinds:
                return False
            if description is not None:
                # A list tells its tooltip as its name only.
                return (a.description.strip() or a.name.strip()).startswith(description)
            return any(role(c) == "list item" and c.name.strip() == row for c in children(a))
        return find(window, what, matches)

    def exit(self):
        """Изход, answered Да: the program ends by itself, with no error."""
        lesson = self.window("frame", LESSON_CAPTION)
        self.desktop.click(self.menu_item(lesson, "Изход"), "menu entry Изход")
        box, lines, buttons = self.message()
        check_equal(lines, ["Желаете ли изход от урока?"], f"{self.name}: the exit question")
        check_equal(sorted(buttons), ["Да", "Не"], f"{self.name}: the exit question's buttons")
        self.desktop.screenshot(f"{self.name}-exit-question")
        self.desktop.click(buttons["Да"], "button Да")
        check_equal(self.exit_code("Изход → Да"), 0, f"{self.name}: the program's exit code")

    def exit_code(self, after):
        """The code the program ends with by itself once it was told to, as `after` says."""
        try:
            return self.process.wait(30)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.name}: the program is still running 30 s after {after}")

    def save_tree(self, label):
        with open(os.path.join(self.desktop.artifacts, f"{self.name}-{label}-tree.txt"), "w") as out:
            dump(self.app, out)

    def stop(self):
        end_process(self.process)
        self.log.close()


def read_file(path):
    check(os.path.isfile(path), f"no file {os.path.basename(path)} in the working directory")
    with open(path, "rb") as f:
        return f.read()


def check_names(lesson, window, where, controls, gaps):
    """Every control of the list is there and named; every other text, list, picture and
    label on screen is named too. Unnamed controls are collected in gaps; an unnamed menu
    entry, button or list row fails at once."""
    listed = set()
    for what, kind, description, row in controls:
        control = lesson.control(window, what, kind, description, row)
        listed.add(path_of(control))
        if not control.name.strip():
            gaps.add(what)
    for a in descendants(window):
        if a.name.strip() or not has_state(a, pyatspi.STATE_SHOWING):
            continue
        check(role(a) not in ("menu item", "push button", "list item"),
              f"{lesson.name}: an unnamed {role(a)} in {window.name!r}")
        if role(a) in ("text", "list", "image", "label", "slider", "radio button") and path_of(a) not in listed:
            tip = a.description.strip()
            gaps.add(f"{where}: a {role(a)} " + (f"with the tooltip {tip!r}" if tip else "without a tooltip"))


def path_of(accessible):
    path = []
    while accessible is not None and role(accessible) != "application":
        path.append(accessible.getIndexInParent())
        accessible = accessible.parent
    return tuple(path)


# The three runs

def run_without_configuration(desktop, program, workdir):
    lesson = Lesson(desktop, program, workdir, "1-no-configuration")
    try:
        box, lines, buttons = lesson.message(60)
        desktop.screenshot("1-configuration-message")
        check_equal(lines, MISSING_CONFIGURATION, "the message about the missing configuration file")
        check_equal(len(buttons), 1, "buttons of the configuration message")
        lesson.answer(next(iter(buttons)))
        frame = lesson.window("frame", LESSON_CAPTION)
        # Without a file the caption carries the built-in version and date.
        check(re.fullmatch(re.escape(LESSON_CAPTION) + r" \.96 от \S+", frame.name), f"caption {frame.name!r}")
        desktop.screenshot("1-lesson-window")
        lesson.exit()
        # The built-in tables keep the exit summary switched off.
        check_equal(sorted(os.listdir(workdir)), [], "files left in the working directory")
    finally:
        lesson.stop()


def run_with_shipped_configuration(desktop, program, configuration, workdir, gaps):
    shutil.copy(configuration, os.path.join(workdir, "LINPROG.LCF"))
    lesson = Lesson(desktop, program, workdir, "2-shipped-configuration")
    try:
        frame = lesson.window("frame", LESSON_CAPTION, 60)
        check(not lesson.windows("alert"), "a message at start-up with the shipped configuration")
        # Version 100 shows as " 1"; the date is the count in the short number form, blank first.
        check_equal(frame.name, LESSON_CAPTION + " 1 от  20261213", "the window caption")
        choose_point(lesson, frame, "3. Примери за аритметични функции")
        tasks = lesson.menu_item(frame, "Задачи/Речник")
        wait_for("Задачи/Речник closed while the point counts down",
                 lambda: not has_state(tasks, pyatspi.STATE_ENABLED), 10)
        desktop.screenshot("2-point-3")
        choose_font_size(lesson, frame, gaps)
        lesson.exit()
        check_equal(read_file(os.path.join(workdir, SUMMARY_NAME)), SUMMARY_HEADER.encode("cp1251"),
                    "the exit summary without answers")
        check_equal(sorted(os.listdir(workdir)), ["LINPROG.LCF", SUMMARY_NAME], "files in the working directory")
    finally:
        lesson.stop()


def choose_font_size(lesson, frame, gaps):
    """"Цвят/шрифт": another letter size chosen and saved reaches the lesson's text boxes."""
    content = lesson.control(frame, "content box", "text", "Имате ограничено време", None)
    before = font_size(content)
    check(before, "the content box tells no font size")
    lesson.desktop.click(lesson.menu_item(frame, "Цвят/шрифт"), "menu entry Цвят/шрифт")
    appearance = lesson.window("frame", APPEARANCE_CAPTION)
    lesson.save_tree("appearance")
    check_names(lesson, appearance, "appearance window", APPEARANCE_CONTROLS, gaps)
    sizes = lesson.control(appearance, "size list", "list", None, "14")
    rows = [r for r in children(sizes) if role(r) == "list item" and on_screen(r) and r.name.strip() != before]
    check(rows, f"no size other than {before} on screen in the size list")
    # The middle one: the first and the last on screen may be cut by the list's edge.
    row = rows[len(rows) // 2]
    size = row.name.strip()
    lesson.desktop.click(row, f"size row {size}")
    wait_for(f"size {size} selected", lambda: has_state(row, pyatspi.STATE_SELECTED), 10)
    lesson.desktop.screenshot(f"2-appearance-size-{size}")
    lesson.desktop.click(lesson.menu_item(appearance, "Запис"), "menu entry Запис")
    wait_for("the appearance window closed", lambda: not lesson.windows_named(APPEARANCE_CAPTION), 10)
    wait_for(f"size {size} in the content box", lambda: font_size(content) == size, 10)
    lesson.desktop.screenshot(f"2-lesson-in-size-{size}")


def view_picture(lesson, tasks):
    """The picture of a term that is larger than its box: the full-size view, named for a
    screen reader, then closed as a window manager closes it."""
    terms = lesson.control(tasks, "dictionary list", "list", None, "abs")
    first = find(terms, "term abs", lambda a: role(a) == "list item" and a.name.strip() == "abs")
    lesson.desktop.click(first, "term abs")
    wait_for("term abs selected", lambda: has_state(first, pyatspi.STATE_SELECTED), 10)
    # A list finds the first row that starts with the letters typed.
    lesson.desktop.xdotool("type", PICTURE_TERM[0])
    last = find(terms, f"term {PICTURE_TERM!r}", lambda a: role(a) == "list item" and a.name.strip() == PICTURE_TERM)
    wait_for(f"term {PICTURE_TERM!r} selected", lambda: has_state(last, pyatspi.STATE_SELECTED), 10)
    picture = lesson.control(tasks, "picture", ("label", "image"), "Илюстрация към съдържанието", None)
    lesson.desktop.screenshot("3-term-with-picture")
    lesson.desktop.click(picture, "the term's picture")
    viewer = lesson.window("frame", PICTURE_CAPTION)
    find(viewer, "the full-size picture", lambda a: role(a) in ("label", "image") and a.name == PICTURE_CAPTION)
    lesson.desktop.screenshot("3-picture-full-size")
    lesson.desktop.close_window(lesson.process.pid, PICTURE_CAPTION)
    wait_for("the full-size view closed", lambda: not lesson.windows_named(PICTURE_CAPTION), 10)
    lesson.window("frame", TASKS_CAPTION)


def choose_point(lesson, frame, title):
    """Clicks the plan row and reads the point's text back from the content box."""
    plan = lesson.control(frame, "plan list", "list", None, "1. Макроопределения")
    row = find(plan, f"plan row {title!r}", lambda a: role(a) == "list item" and a.name == title)
    content = lesson.control(frame, "content box", "text", "Имате ограничено време", None)
    lesson.desktop.click(row, f"plan row {title!r}")
    shown = wait_for(f"the text of point {title!r}",
                     lambda: (lambda t: t if t.startswith(title) else None)(text_of(content)), 15)
    check_equal(shown.split("\n")[0], title, "the first line of the content box")
    check(len(shown) > 200, f"the point's text is only {len(shown)} characters long")


def write_configuration(lcfwriter, shipped, changes, description, configuration):
    """Writes with lcfwriter the shipped configuration's description with its lines changed: each
    (pattern, replacement, lines) must change exactly that many lines. Keeps the description."""
    text = subprocess.run([lcfwriter, "print", shipped], capture_output=True, text=True, check=True).stdout
    for pattern, replacement, lines in changes:
        text, count = re.subn(pattern, replacement, text, flags=re.M)
        check_equal(count, lines, f"lines {pattern!r} in what lcfwriter print tells")
    with open(description, "w") as f:
        f.write(text)
    subprocess.run([lcfwriter, "write", description, configuration], check=True)


def write_test_configuration(lcfwriter, shipped, workdir):
    write_configuration(lcfwriter, shipped,
                        [(r"^version = \d+", f"version = {TEST_VERSION}", 1),
                         (r"^edition = \d+", f"edition = {TEST_EDITION}", 1),
                         (r"^viewing_factor\.([1-6]) = \d+", rf"viewing_factor.\1 = {TEST_VIEWING_FACTOR}", 6)],
                        os.path.join(workdir, "..", "test-configuration.conf"), os.path.join(workdir, "LINPROG.LCF"))


def run_with_test_configuration(desktop, program, lcfwriter, shipped, workdir, gaps):
    write_test_configuration(lcfwriter, shipped, workdir)
    lesson = Lesson(desktop, program, workdir, "3-student-run")
    try:
        frame = lesson.window("frame", LESSON_CAPTION, 60)
        check(not lesson.windows("alert"), "a message at start-up with the test configuration")
        check_equal(frame.name, f"{LESSON_CAPTION} {TEST_VERSION_SHOWN} от  {TEST_EDITION}", "the window caption")
        lesson.save_tree("lesson")
        check_names(lesson, frame, "lesson window", LESSON_CONTROLS, gaps)

        choose_point(lesson, frame, "1. Макроопределения")
        tasks_entry = lesson.menu_item(frame, "Задачи/Речник")
        wait_for("Задачи/Речник closed while point 1 counts down",
                 lambda: not has_state(tasks_entry, pyatspi.STATE_ENABLED), 10)
        desktop.screenshot("3-point-1-counting")
        wait_for("Задачи/Речник open once point 1 is done",
                 lambda: has_state(tasks_entry, pyatspi.STATE_ENABLED), 90, 0.25)
        desktop.screenshot("3-point-1-done")
        desktop.click(tasks_entry, "menu entry Задачи/Речник")

        tasks = lesson.window("frame", TASKS_CAPTION)
        wait_for("the lesson window hidden behind the tasks window", lambda: not [
            w for w in lesson.windows("frame") if w.name.startswith(LESSON_CAPTION)], 10)
        lesson.save_tree("tasks")
        check_names(lesson, tasks, "tasks window", TASKS_CONTROLS, gaps)
        desktop.screenshot("3-tasks-window")
        view_picture(lesson, tasks)

        # Task 1 is presented at the hand-over; moving to task 2 asks first.
        task_list = lesson.control(tasks, "task list", "list", None, "01")
        task_2 = find(task_list, "task row 02", lambda a: role(a) == "list item" and a.name.strip() == "02")
        condition = lesson.control(tasks, "condition box", "text", "Съдържание на въпроси/условия", None)
        condition_1 = text_of(condition)
        desktop.click(task_2, "task row 02")
        box, lines, buttons = lesson.message()
        check_equal(lines, ["Да премина ли към друга задача?"], "the question before another task")
        lesson.answer("Да")
        wait_for("task 2 selected", lambda: has_state(task_2, pyatspi.STATE_SELECTED), 10)
        wait_for("the condition of task 2", lambda: text_of(condition).strip() and text_of(condition) != condition_1, 10)

        answer_box = lesson.control(tasks, "answer box", "text", "В това поле се въвежда", None)
        desktop.click(answer_box, "the answer box")
        wait_for("the answer box focused", lambda: has_state(answer_box, pyatspi.STATE_FOCUSED), 10)
        desktop.xdotool("key", "ctrl+a")
        desktop.type_lines(ANSWER_LINES)
        typed = "\n".join(ANSWER_LINES)
        try:
            wait_for("the typed answer in the answer box", lambda: text_of(answer_box) == typed, 15)
        except Failure:
            check_equal(text_of(answer_box), typed, "the answer box after typing")
        desktop.screenshot("3-answer-typed")

        save_menu = lesson.menu_item(tasks, "Запис")
        desktop.click(save_menu, "menu Запис")
        save_answer = wait_for("the entry Запис само решение", lambda: [
            a for a in descendants(save_menu)
            if role(a) == "menu item" and a.name == "Запис само решение" and on_screen(a)], 10)[0]
        desktop.screenshot("3-save-menu")
        desktop.click(save_answer, "menu entry Запис само решение")
        answer_file = os.path.join(workdir, "LINPROG_02.TXT")
        wait_for("the answer file LINPROG_02.TXT", lambda: os.path.exists(answer_file), 10)
        answer_bytes = "\r\n".join(ANSWER_LINES).encode("cp1251")
        check_equal(read_file(answer_file), answer_bytes, "LINPROG_02.TXT")

        desktop.click(lesson.menu_item(tasks, "Връщане към урока"), "menu entry Връщане към урока")
        frame = lesson.window("frame", LESSON_CAPTION)
        wait_for("the tasks window hidden", lambda: not [
            w for w in lesson.windows("frame") if w.name.startswith(TASKS_CAPTION)], 10)
        desktop.screenshot("3-back-in-lesson")

        lesson.exit()
        summary = SUMMARY_HEADER + "Задача 2\r\n" + "\r\n".join(ANSWER_LINES) + "\r\n"
        check_equal(read_file(os.path.join(workdir, SUMMARY_NAME)), summary.encode("cp1251"), SUMMARY_NAME)
        check_equal(sorted(os.listdir(workdir)), ["LINPROG.LCF", "LINPROG_02.TXT", SUMMARY_NAME],
                    "files in the working directory")
    finally:
        lesson.stop()


def record_failure(desktop, artifacts):
    """Keeps a screenshot and the accessibility tree of the screen a run failed on."""
    try:
        desktop.screenshot("failure")
        with open(os.path.join(artifacts, "failure-tree.txt"), "w") as out:
            for app in children(desktop.desktop):
                dump(app, out)
    except Exception as e:  # noqa: BLE001 - the failure itself matters more
        print(f"(no failure screenshot or tree: {e})")


# What every end-to-end run shares: its command line and its frame

DESKTOP_TOOLS = ("Xvfb", "dbus-daemon", "gdbus", "xdotool", "xmodmap", "import")


def path_arguments(description, options):
    """The command line of a run: each option a required path, made absolute, then --artifacts."""
    parser = argparse.ArgumentParser(description=description.split("\n")[0])
    for option, meaning in options:
        parser.add_argument(option, required=True, help=meaning)
    parser.add_argument("--artifacts", required=True, help="folder for screenshots, trees and logs")
    args = parser.parse_args()
    for name, value in vars(args).items():
        setattr(args, name, os.path.abspath(value))
    return args


def run_steps(name, artifacts, budget_seconds, plan, typed, tools=()):
    """Runs plan(desktop)'s steps, (title, step) pairs, in order on a private desktop and
    returns the exit code. The first failure stops the run with its screen and tree kept; the
    desktop and all it started are stopped whatever happens, also when the time is up."""
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped from outside"))
    signal.signal(signal.SIGALRM, lambda *_: sys.exit(f"the run took longer than {budget_seconds} s"))
    signal.alarm(budget_seconds)

    desktop = Desktop(artifacts, typed)
    started = time.monotonic()
    try:
        for tool in DESKTOP_TOOLS + tuple(tools):
            check(shutil.which(tool), f"{tool} is missing; scripts/setup installs it")
        desktop.start()
        for title, step in plan(desktop):
            begun = time.monotonic()
            try:
                step()
            except BaseException:
                print(f"FAILED step {title}; screenshots, trees and logs in {artifacts}")
                record_failure(desktop, artifacts)
                raise
            print(f"ok   step {title} ({time.monotonic() - begun:.0f} s)")
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        desktop.stop()
    print(f"e2e {name} passed in {time.monotonic() - started:.0f} s")
    return 0


def workdir(desktop, name):
    """An empty working directory of its own for one run of a program."""
    path = os.path.join(desktop.tmp, name)
    os.mkdir(path)
    return path


def check_accessible_names(gaps):
    print("accessibility: controls a student uses without an accessible name:")
    for what in sorted(gaps):
        print(f"  {what}")
    for what in sorted(KNOWN_UNNAMED - gaps):
        print(f"  (named now, take it off KNOWN_UNNAMED: {what})")
    check(gaps <= KNOWN_UNNAMED, f"controls that lost their accessible name: {sorted(gaps - KNOWN_UNNAMED)}")


def main():
    args = path_arguments(__doc__, [("--program", "the lesson player"), ("--lcfwriter", None),
                                    ("--configuration", "the shipped LINPROG.LCF")])
    gaps = set()

    def plan(desktop):
        return [
            ("1: no configuration file",
             lambda: run_without_configuration(desktop, args.program, workdir(desktop, "work1"))),
            ("2: the shipped configuration",
             lambda: run_with_shipped_configuration(desktop, args.program, args.configuration,
                                                    workdir(desktop, "work2"), gaps)),
            ("3: a student's run with the test configuration",
             lambda: run_with_test_configuration(desktop, args.program, args.lcfwriter, args.configuration,
                                                 workdir(desktop, "work3"), gaps)),
            ("4: every control a student uses named", lambda: check_accessible_names(gaps)),
        ]
    return run_steps("student run", args.artifacts, BUDGET_SECONDS, plan, TYPED)


if __name__ == "__main__":
    sys.exit(main())
