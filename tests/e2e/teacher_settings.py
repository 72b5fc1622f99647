#!/usr/bin/python3
"""A teacher's run of the settings window, then the lesson with the file it saved.

The settings window (lesson-settings) runs under a private virtual screen and accessibility
bus, as in student_run.py, whose helpers this script uses. The teacher opens the shipped
LINPROG.LCF through "Отвори…", offers 10 tasks, gives a new version and date, turns hints
off, sets the viewing-time factor of plan point 2, saves, and exports the description. The
saved file must equal what lcfwriter writes from that description; the lesson started with
it must show 10 task rows, "+ 16 задачи" and the new version and date in its caption.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import student_run as sr  # noqa: E402 - the shared helpers of the end-to-end runs

BUDGET_SECONDS = 180
SETTINGS_CAPTION = "Настройка на урока"
TASKS_OFFERED, VERSION, VERSION_SHOWN, EDITION = 10, 105, "1.05", 20270115
POINT, POINT_TITLE, POINT_FACTOR = 2, "2. Особености в различните компилатори", 10


def viewing_time_texts(point, factor):
    """The viewing time the window must show, both ways the teacher's locale may write it.

    The point's length counts every line end as CR LF, the last one dropped; the time is
    length x factor / 100 + 2 seconds: a decimal point rounds it (halves to even), a decimal
    comma ends the lesson's reading of the number.
    """
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "points", f"{point:02d}.txt")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.endswith("\n"):
        text = text[:-1]
    exact = (len(text) + text.count("\n")) * factor / 100 + 2

    def shown(seconds):
        minutes, rest = divmod(seconds, 60)
        if minutes == 0:
            return f"{seconds} с"
        return f"{seconds} с ({minutes} мин)" if rest == 0 else f"{seconds} с ({minutes} мин {rest} с)"
    return (shown(round(exact)), shown(int(exact)))


def named(root, what, roles, name):
    roles = roles if isinstance(roles, tuple) else (roles,)
    return sr.find(root, what, lambda a: sr.role(a) in roles and a.name == name and sr.on_screen(a))


def menu_entry(app, desktop, frame, menu, entry):
    """Opens a menu of the menu bar and clicks one of its entries."""
    desktop.click(named(frame, f"menu {menu}", ("menu", "menu item"), menu), f"menu {menu}")
    item = sr.wait_for(f"menu entry {entry}", lambda: [
        a for a in sr.descendants(app.app) if sr.role(a) == "menu item" and a.name == entry and sr.on_screen(a)], 10)
    desktop.click(item[0], f"menu entry {entry}")


def choose_file(app, desktop, title, path):
    """The file dialog: the full path typed into its focused file name field, then Enter (the
    dialog starts in the lesson's folder, not in the working directory)."""
    dialog = app.window("dialog", title, 30)
    desktop.screenshot(f"dialog-{os.path.basename(path)}")
    desktop.xdotool("key", "ctrl+a")
    desktop.xdotool("type", "--delay", 40, path)
    desktop.xdotool("key", "Return")
    sr.wait_for(f"the dialog {title!r} closing", lambda: dialog not in app.windows("dialog") and not [
        w for w in app.windows("dialog") if w.name == title], 15)


def type_number(desktop, field, what, value):
    desktop.click(field, what)
    sr.wait_for(f"{what} focused", lambda: sr.has_state(field, sr.pyatspi.STATE_FOCUSED) or any(
        sr.has_state(c, sr.pyatspi.STATE_FOCUSED) for c in sr.descendants(field)), 10)
    desktop.xdotool("key", "ctrl+a")
    desktop.xdotool("type", "--delay", 40, str(value))
    desktop.xdotool("key", "Return")


def value_of(field):
    return int(field.queryValue().currentValue)


def shown_text(frame, meaning):
    """A value the form shows: its accessible name, found by what it is (its description)."""
    return sr.find(frame, f"the field {meaning!r}",
                   lambda a: sr.role(a) == "label" and a.description == meaning).name


def wait_for_text(frame, name, expected):
    """Waits for a field of the form to show one of the expected texts."""
    expected = expected if isinstance(expected, tuple) else (expected,)
    try:
        sr.wait_for(f"the field {name!r}", lambda: shown_text(frame, name) in expected, 10)
    except sr.Failure:
        sr.check_equal(shown_text(frame, name), expected, f"the field {name!r}")


def page(app, desktop, frame, title):
    desktop.click(named(frame, f"page {title}", "page tab", title), f"page {title}")


def run_settings(desktop, program, workdir):
    app = sr.Lesson(desktop, program, workdir, "settings")
    try:
        frame = app.window("frame", SETTINGS_CAPTION, 60)
        desktop.screenshot("settings-new")
        menu_entry(app, desktop, frame, "Файл", "Отвори…")
        path = os.path.join(workdir, "LINPROG.LCF")
        choose_file(app, desktop, "Отваряне на настройка", path)
        frame = app.window("frame", SETTINGS_CAPTION + " – LINPROG.LCF")
        wait_for_text(frame, "Файл", path)

        def spin(name):
            return sr.find(frame, f"spin box {name!r}", lambda a: sr.role(a) == "spin button" and a.name == name)
        for name, typed, value in (("Колко задачи са в списъка", TASKS_OFFERED, TASKS_OFFERED),
                                   ("Версия", VERSION_SHOWN, VERSION), ("Дата на изданието", EDITION, EDITION)):
            type_number(desktop, spin(name), name, typed)
            sr.wait_for(f"{name} = {value}", lambda: value_of(spin(name)) == value, 10)
        wait_for_text(frame, "Надпис на „Допълнително“", "+ 16 задачи")
        desktop.screenshot("settings-lesson-page")

        page(app, desktop, frame, "Превключватели")
        hints = named(frame, "switch Подсказки", "check box", "Подсказки")
        sr.check(sr.has_state(hints, sr.pyatspi.STATE_CHECKED), "hints are on in the shipped file")
        extents = sr.wait_for("the switch on screen", lambda: sr.on_screen(hints), 10)
        desktop.xdotool("mousemove", extents.x + 10, extents.y + extents.height // 2, "click", 1)
        sr.wait_for("hints off", lambda: not sr.has_state(hints, sr.pyatspi.STATE_CHECKED), 10)
        desktop.screenshot("settings-switches")

        page(app, desktop, frame, "Точки от плана")
        points = sr.find(frame, "the plan points", lambda a: sr.role(a) == "table" and a.name == "Точки от плана")
        desktop.click(named(points, f"point {POINT}", "table cell", POINT_TITLE), f"point {POINT}")
        wait_for_text(frame, "Избраната точка", f"Точка {POINT}: {POINT_TITLE}")
        factor = spin("Множител на времето за разглеждане")
        type_number(desktop, factor, "viewing factor", POINT_FACTOR)
        wait_for_text(frame, "Време за разглеждане", viewing_time_texts(POINT, POINT_FACTOR))
        desktop.screenshot("settings-points")

        before = sr.read_file(path)
        menu_entry(app, desktop, frame, "Файл", "Запиши")
        sr.wait_for("LINPROG.LCF saved", lambda: sr.read_file(path) != before, 10)
        menu_entry(app, desktop, frame, "Файл", "Износ на описание…")
        description = os.path.join(workdir, "class.conf")
        choose_file(app, desktop, "Износ на описание", description)
        sr.wait_for("the exported description", lambda: os.path.exists(description), 10)

        desktop.close_window(app.process.pid, SETTINGS_CAPTION + " – LINPROG.LCF")
        sr.check_equal(app.exit_code("its window was closed"), 0, "the settings window's exit code")
        return sr.read_file(path), description
    finally:
        app.stop()


def run_lesson(desktop, program, workdir):
    lesson = sr.Lesson(desktop, program, workdir, "lesson")
    try:
        frame = lesson.window("frame", sr.LESSON_CAPTION, 60)
        sr.check(not lesson.windows("alert"), "a message at start-up with the teacher's file")
        sr.check_equal(frame.name, f"{sr.LESSON_CAPTION} {VERSION_SHOWN} от  {EDITION}", "the lesson's caption")
        desktop.click(lesson.menu_item(frame, "Задачи/Речник"), "menu entry Задачи/Речник")
        tasks = lesson.window("frame", sr.TASKS_CAPTION)
        task_list = lesson.control(tasks, "task list", "list", None, "01")
        rows = [c.name.strip() for c in sr.children(task_list) if sr.role(c) == "list item"]
        sr.check_equal(rows, [f"{n:02d}" for n in range(1, TASKS_OFFERED + 1)], "the task list's rows")
        lesson.menu_item(tasks, "+ 16 задачи")
        desktop.screenshot("lesson-tasks")
    finally:
        lesson.stop()


def run_settings_as_lcfwriter(desktop, settings, lcfwriter, workdir):
    """The file the settings window saves is the one lcfwriter writes from its exported description."""
    saved, description = run_settings(desktop, settings, workdir)
    written = os.path.join(desktop.tmp, "lcfwriter", "LINPROG.LCF")
    os.mkdir(os.path.dirname(written))
    subprocess.run([lcfwriter, "write", description, written], check=True)
    sr.check(saved == sr.read_file(written), "the saved file differs from what lcfwriter writes")
    os.remove(description)


def main():
    args = sr.path_arguments(__doc__, [("--settings", "the lesson-settings program"),
                                       ("--program", "the lesson player"), ("--lcfwriter", None),
                                       ("--configuration", "the shipped LINPROG.LCF")])

    def plan(desktop):
        workdir = sr.workdir(desktop, "lesson")
        shutil.copy(args.configuration, os.path.join(workdir, "LINPROG.LCF"))
        return [
            ("1: the settings window saves what lcfwriter writes",
             lambda: run_settings_as_lcfwriter(desktop, args.settings, args.lcfwriter, workdir)),
            ("2: the lesson with the saved file", lambda: run_lesson(desktop, args.program, workdir)),
        ]
    # The teacher types digits and paths only.
    return sr.run_steps("teacher settings", args.artifacts, BUDGET_SECONDS, plan, typed="")


if __name__ == "__main__":
    sys.exit(main())
