#!/usr/bin/python3
"""The end of a session, a second start and a student without a mouse, with the real program.

The same private screen and buses as student_run.py, whose helpers this script uses; the
shipped LINPROG.LCF in an empty working directory for each run:

  1. an answer typed and never saved, then SIGTERM, as a logout sends it: the program ends by
     itself and its exit summary holds the answer, byte for byte; and SIGTERM while the
     start-up's message about a missing configuration file is open ends it too;
  2. a second start in the folder of a running lesson: the message that the lesson is open
     there; the second program ends, the first runs on, nothing is written;
  3. the keyboard alone: Alt+З opens the tasks window, Tab reaches the task list, Down chooses
     task 2 and Alt+Д answers the question, Tab reaches the answer box, the answer is typed and
     saved with Alt+З and С, and a sign names the file; Alt+В goes back to the lesson, Alt+И
     asks, Enter keeps the lesson (No is the default button), Alt+И and Alt+Д leave it. The
     answer file and the summary are compared byte for byte.

Screenshots, trees and the programs' output go to --artifacts.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

import student_run as e2e

BUDGET_SECONDS = 240
ALREADY_OPEN = ["Урокът вече е отворен в тази папка.",
                "Продължете работата в отворения прозорец на урока."]
# The letters pressed with Alt: Задачи/Речник and Запис, Да, Връщане към урока, Изход, само решение.
MENU_LETTERS = "здвис"


def key(desktop, *keys):
    desktop.xdotool("key", *keys)


def alt(letter):
    return "alt+" + e2e.keysym(letter)


def focused(accessible):
    return e2e.has_state(accessible, e2e.pyatspi.STATE_FOCUSED)


def tab_to(desktop, control, what):
    """Tab until the control has the keyboard; the first control to have it is not known."""
    for _ in range(12):
        try:
            return e2e.wait_for(f"{what} focused", lambda: focused(control), 1)
        except e2e.Failure:
            key(desktop, "Tab")
    raise e2e.Failure(f"Tab never reached {what}")


def open_tasks(lesson):
    key(lesson.desktop, alt("з"))
    tasks = lesson.window("frame", e2e.TASKS_CAPTION)
    e2e.wait_for("the lesson window hidden", lambda: not [
        w for w in lesson.windows("frame") if w.name.startswith(e2e.LESSON_CAPTION)], 10)
    return tasks


def type_answer(lesson, tasks):
    answer_box = lesson.control(tasks, "answer box", "text", "В това поле се въвежда", None)
    tab_to(lesson.desktop, answer_box, "the answer box")
    # A task shown for the first time holds a blank: the answer replaces it.
    key(lesson.desktop, "ctrl+a")
    lesson.desktop.type_lines(e2e.ANSWER_LINES)
    typed = "\n".join(e2e.ANSWER_LINES)
    e2e.wait_for("the typed answer in the answer box", lambda: e2e.text_of(answer_box) == typed, 15)


def start(desktop, program, configuration, workdir, name):
    shutil.copy(configuration, os.path.join(workdir, "LINPROG.LCF"))
    lesson = e2e.Lesson(desktop, program, workdir, name)
    lesson.window("frame", e2e.LESSON_CAPTION, 60)
    e2e.check(not lesson.windows("alert"), f"{name}: a message at start-up with the shipped configuration")
    return lesson


def answer_bytes():
    return "\r\n".join(e2e.ANSWER_LINES).encode("cp1251")


def summary_bytes(task):
    return (e2e.SUMMARY_HEADER + f"Задача {task}\r\n" + "\r\n".join(e2e.ANSWER_LINES) + "\r\n").encode("cp1251")


def terminate(lesson):
    """Sends SIGTERM, as a session's end does, and returns the exit code the program ends with."""
    lesson.process.send_signal(signal.SIGTERM)
    return lesson.exit_code("SIGTERM")


def run_terminated(desktop, program, configuration, workdir):
    lesson = start(desktop, program, configuration, workdir, "1-sigterm")
    try:
        tasks = open_tasks(lesson)
        type_answer(lesson, tasks)
        desktop.screenshot("1-answer-typed")
        code = terminate(lesson)
        e2e.check_equal(code, 0, "the exit code after SIGTERM")
        e2e.check_equal(e2e.read_file(os.path.join(workdir, e2e.SUMMARY_NAME)), summary_bytes(1),
                        "the exit summary after SIGTERM")
        e2e.check_equal(sorted(os.listdir(workdir)), ["LINPROG.LCF", e2e.SUMMARY_NAME], "files in the working directory")
    finally:
        lesson.stop()


def run_terminated_during_start_up(desktop, program, configuration, workdir):
    """Without a configuration file the start-up asks first: SIGTERM then ends it all the same."""
    lesson = e2e.Lesson(desktop, program, workdir, "1-sigterm-at-start-up")
    try:
        box, lines, buttons = lesson.message(60)
        e2e.check_equal(lines, e2e.MISSING_CONFIGURATION, "the message about the missing configuration file")
        code = terminate(lesson)
        e2e.check_equal(code, 0, "the exit code after SIGTERM at start-up")
        # The built-in tables keep the exit summary switched off.
        e2e.check_equal(sorted(os.listdir(workdir)), [], "files in the working directory")
    finally:
        lesson.stop()


def run_second_start_then_keyboard(desktop, program, configuration, workdir):
    first = start(desktop, program, configuration, workdir, "2-first")
    try:
        second = e2e.Lesson(desktop, program, workdir, "2-second")
        try:
            box, lines, buttons = second.message(60)
            desktop.screenshot("2-already-open")
            e2e.check_equal(lines, ALREADY_OPEN, "the message of the second start")
            e2e.check_equal(len(buttons), 1, "buttons of the message of the second start")
            e2e.check(not second.windows("frame"), "the second start shows a lesson window")
            # The box is all there is of the second start: it goes with the program.
            desktop.click(next(iter(buttons.values())), "the button of the message")
            # A start that was refused has failed, and says so to whatever started it.
            e2e.check_equal(second.process.wait(30), 1, "the second start's exit code")
        finally:
            second.stop()
        e2e.check(first.process.poll() is None, "the first lesson ended with the second start")
        e2e.check_equal(sorted(os.listdir(workdir)), [".LINPROG.lock", "LINPROG.LCF"],
                        "files in the working directory while the lesson runs")
        # Where a window manager would give the keyboard back to the lesson window.
        windows = subprocess.run(["xdotool", "search", "--pid", str(first.process.pid), "--name", "^Програмиран урок"],
                                 env=desktop.env, capture_output=True, text=True, timeout=60).stdout.split()
        e2e.check(windows, "no X window of the lesson")
        for window in windows:
            subprocess.run(["xdotool", "windowfocus", window], env=desktop.env, capture_output=True, timeout=60)
        run_keyboard_only(first, workdir)
    finally:
        first.stop()


def run_keyboard_only(lesson, workdir):
    desktop = lesson.desktop
    tasks = open_tasks(lesson)
    desktop.screenshot("3-tasks-by-keyboard")

    task_list = lesson.control(tasks, "task list", "list", None, "01")
    tab_to(desktop, task_list, "the task list")
    desktop.screenshot("3-task-list-focused")
    key(desktop, "Down")
    box, lines, buttons = lesson.message()
    e2e.check_equal(lines, ["Да премина ли към друга задача?"], "the question before another task")
    key(desktop, alt("д"))
    e2e.wait_for("the question closing", lambda: not lesson.windows("alert"), 15)
    task_2 = e2e.find(task_list, "task row 02", lambda a: e2e.role(a) == "list item" and a.name.strip() == "02")
    e2e.wait_for("task 2 selected", lambda: e2e.has_state(task_2, e2e.pyatspi.STATE_SELECTED), 10)

    type_answer(lesson, tasks)
    desktop.screenshot("3-answer-focused")
    key(desktop, alt("з"))
    save_menu = lesson.menu_item(tasks, "Запис")
    e2e.wait_for("the menu Запис open", lambda: [
        a for a in e2e.descendants(save_menu)
        if e2e.role(a) == "menu item" and a.name == "Запис само решение" and e2e.on_screen(a)], 10)
    key(desktop, e2e.keysym("с"))
    answer_file = os.path.join(workdir, "LINPROG_02.TXT")
    e2e.wait_for("the answer file LINPROG_02.TXT", lambda: os.path.exists(answer_file), 10)
    e2e.check_equal(e2e.read_file(answer_file), answer_bytes(), "LINPROG_02.TXT")
    sign = 'Записано във файла "LINPROG_02.TXT".'
    e2e.wait_for("the sign of the saved file", lambda: [
        a for a in e2e.descendants(tasks) if e2e.role(a) == "notification" and a.name == sign and e2e.on_screen(a)], 3)
    e2e.check(not lesson.windows("alert"), "a message box after a save that worked")
    desktop.screenshot("3-saved-sign")

    key(desktop, alt("в"))
    lesson.window("frame", e2e.LESSON_CAPTION)
    e2e.wait_for("the tasks window hidden", lambda: not [
        w for w in lesson.windows("frame") if w.name.startswith(e2e.TASKS_CAPTION)], 10)

    # Enter answers the exit question with its default button, No.
    key(desktop, alt("и"))
    box, lines, buttons = lesson.message()
    e2e.check_equal(lines, ["Желаете ли изход от урока?"], "the exit question")
    desktop.screenshot("3-exit-question")
    key(desktop, "Return")
    e2e.wait_for("the exit question closing", lambda: not lesson.windows("alert"), 15)
    time.sleep(1)
    e2e.check(lesson.process.poll() is None, "Enter on the exit question ended the lesson")
    lesson.window("frame", e2e.LESSON_CAPTION)

    key(desktop, alt("и"))
    lesson.message()
    key(desktop, alt("д"))
    e2e.check_equal(lesson.exit_code("Изход → Да"), 0, "the exit code after Изход → Да")
    e2e.check_equal(e2e.read_file(os.path.join(workdir, e2e.SUMMARY_NAME)), summary_bytes(2), e2e.SUMMARY_NAME)
    e2e.check_equal(sorted(os.listdir(workdir)), ["LINPROG.LCF", "LINPROG_02.TXT", e2e.SUMMARY_NAME],
                    "files in the working directory")


def main():
    args = e2e.path_arguments(__doc__, [("--program", "the lesson player"),
                                        ("--configuration", "the shipped LINPROG.LCF")])

    def plan(desktop):
        def run_in(folder, run):
            return lambda: run(desktop, args.program, args.configuration, e2e.workdir(desktop, folder))
        return [
            ("1: SIGTERM with an answer typed", run_in("work1", run_terminated)),
            ("1: SIGTERM while the start-up asks", run_in("work2", run_terminated_during_start_up)),
            ("2 and 3: a second start, then the keyboard alone", run_in("work3", run_second_start_then_keyboard)),
        ]
    return e2e.run_steps("session end", args.artifacts, BUDGET_SECONDS, plan,
                         "".join(e2e.ANSWER_LINES) + MENU_LETTERS)


if __name__ == "__main__":
    sys.exit(main())
