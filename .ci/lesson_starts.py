#!/usr/bin/python3
"""Starts the lesson with a command as a user would and checks, from outside, that it comes up.

The command runs on a private virtual screen with its own session and accessibility buses (the
machinery of tests/e2e/student_run.py). It must end by exec'ing the lesson player, so that the
player keeps the command's process id (scripts/run and the installed launcher both do). The
check: the lesson window appears with the caption of the configuration file that the working
directory holds, no message box is open, the plan list has its points; then "Изход" → "Да"
and a clean exit code.

Usage: lesson_starts.py --workdir DIR --artifacts DIR [--home DIR] [--timeout S] -- COMMAND...
"""

import argparse
import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import student_run as e2e  # noqa: E402

CONFIGURATION_NAME = "LINPROG.LCF"


def short_number(value):
    """The caption's number form: a blank before a number that is not negative, no zero before
    the decimal point, no trailing zeros."""
    text = f"{value:.15g}"
    sign = "-" if text.startswith("-") else " "
    text = text.lstrip("-")
    if text.startswith("0."):
        text = text[1:]
    return sign + text


def caption_of(configuration):
    """The caption the lesson shows for a configuration file: version (record 3's count) ÷ 100
    and the edition date (record 4's count)."""
    with open(configuration, "rb") as f:
        data = f.read()
    e2e.check(len(data) == 600, f"{configuration} is {len(data)} bytes long, not 600")
    version, edition = (struct.unpack_from("<i", data, record * 100 + 80)[0] for record in (2, 3))
    return f"{e2e.LESSON_CAPTION}{short_number(version / 100)} от {short_number(edition)}"


class StartedLesson(e2e.Lesson):
    """The lesson started by a command of the user's; the command may build first."""

    def __init__(self, desktop, command, workdir, home, timeout):
        self.desktop, self.workdir, self.name, self.app_name = desktop, workdir, "started", None
        env = dict(desktop.env)
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.pop("LC_ALL")
        if home:
            env["HOME"] = home
        self.log = open(os.path.join(desktop.artifacts, "command.log"), "wb")
        # The command's own output (a build's progress line) goes to the caller's output as well.
        self.process = desktop.spawn(command, env, cwd=home or os.getcwd(), stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT)
        self.tee = subprocess.Popen(["tee", "-a", self.log.name], stdin=self.process.stdout)
        self.process.stdout.close()
        self.app = e2e.wait_for("the lesson on the accessibility bus", self.find_app, timeout, 0.5)

    def stop(self):
        super().stop()
        self.tee.wait(10)


def check_started(lesson, workdir):
    configuration = os.path.join(workdir, CONFIGURATION_NAME)

    def lesson_window_or_message():
        e2e.check(lesson.process.poll() is None, f"the lesson ended with {lesson.process.returncode}")
        if lesson.windows("alert"):
            _, lines, _ = lesson.message()
            raise e2e.Failure(f"a message box at start-up: {lines}")
        shown = [w for w in lesson.windows("frame") if w.name.startswith(e2e.LESSON_CAPTION)]
        return shown[0] if len(shown) == 1 else None
    frame = e2e.wait_for("the lesson window", lesson_window_or_message, 120)
    lesson.desktop.screenshot("lesson-window")
    e2e.check(os.path.isfile(configuration), f"no {CONFIGURATION_NAME} in {workdir}")
    e2e.check_equal(frame.name, caption_of(configuration), "the window caption")
    plan = lesson.control(frame, "plan list", "list", None, "1. Макроопределения")
    rows = [c for c in e2e.children(plan) if e2e.role(c) == "list item"]
    e2e.check(len(rows) >= 6, f"the plan list shows {len(rows)} rows")
    e2e.check(e2e.has_state(plan, e2e.pyatspi.STATE_ENABLED), "the plan list is locked")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--workdir", required=True, help="where the command makes the lesson run")
    parser.add_argument("--artifacts", required=True, help="folder for screenshots and logs")
    parser.add_argument("--home", help="HOME for the command, and the folder it starts in")
    parser.add_argument("--timeout", type=float, default=60, help="seconds until the lesson is up")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    workdir = os.path.abspath(args.workdir)

    desktop = e2e.Desktop(os.path.abspath(args.artifacts), typed="")  # nothing is typed
    started = time.monotonic()
    lesson = None
    try:
        desktop.start()
        lesson = StartedLesson(desktop, args.command, workdir, args.home, args.timeout)
        print(f"lesson_starts: the lesson is up after {time.monotonic() - started:.0f} s")
        check_started(lesson, workdir)
        lesson.exit()
    except e2e.Failure as failure:
        print(f"lesson_starts: FAILED: {failure} (screenshots and logs in {args.artifacts})", file=sys.stderr)
        if lesson:
            desktop.screenshot("failure")
        return 1
    finally:
        if lesson:
            lesson.stop()
        desktop.stop()
    print(f"lesson_starts: the lesson came up unlocked in {workdir} and ended cleanly "
          f"({time.monotonic() - started:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
