#!/usr/bin/python3
"""A class in one folder, end to end: three students, the teacher's one configuration, the class view.

The launcher is installed into a prefix of its own (cmake --install --component launcher) with
the real lesson player beside it, and the machine's settings name a class folder that holds the
teacher's LINPROG.LCF (version 1.07, "Задачи/Речник" open from the start). Under a virtual screen
with an accessibility bus (the Desktop of student_run.py):

  1. three students, each with a home of their own as on three computers, start the launcher,
     type their number and name into its window, and in the lesson it starts answer a task of
     their own and save it; each lesson shows the teacher's version, each student's copy of
     LINPROG.LCF is the teacher's bytes. While the third lesson runs, the teacher replaces the
     class's file: the running lesson's copy stays as it was;
  2. the class view (lesson-class) shows the three rows with their tasks, a click on a row the
     answer typed; its CSV and PDF files, saved through its own file dialog, are read back (the
     CSV byte for byte, the PDF through pdftotext);
  3. the first student comes back (the name typed in small letters): the same folder, and the
     lesson starts with the replaced file;
  4. a class folder out of reach: the launcher says in one sentence where the work goes, and
     the lesson starts in the student's own documents folder.

Needs what student_run.py needs, and pdftotext (scripts/setup installs poppler-utils).
"""

import os
import re
import shutil
import subprocess
import sys

import student_run as e2e
from student_run import check, check_equal, children, descendants, find, has_state, read_file, role, \
    text_of, wait_for

BUDGET_SECONDS = 240

CLASS_NAME = "7a"
STUDENT_WINDOW_TITLE = "Електронен урок"
LESSON_FOLDER_NAME = "Електронен урок - линейни програми"
SUMMARY_NAME = "otgovori@example.com"
SUMMARY_HEADER = "Има въведен текст по следните задачи:\r\n"
CLASS_VIEW_TITLE = "Класът: обобщение линейни програми"
# The teacher's version before and after the file is replaced mid-lesson, and its date.
TEACHERS_VERSION, REPLACED_VERSION, EDITION = (107, "1.07"), (108, "1.08"), 20270301
# Switch 16: "Задачи/Речник" open from the start, so no plan point has to be waited out.
TASKS_FROM_THE_START = 16

# Number, name as typed, the folder it makes, the task answered and the answer.
STUDENTS = [
    (1, "Ана Иванова", "01 Ана Иванова", 1, "cout << sqrt(2.0);"),
    (7, "Иван Петров", "07 Иван Петров", 2, "d = sqrt(dx*dx + dy*dy);"),
    (12, "Мария Георгиева", "12 Мария Георгиева", 3, "y = pow(x, 3) - fabs(x);"),
]
RETURNING_AS = "ана иванова"


def write_configuration(lcfwriter, shipped, version, path, work):
    """The shipped configuration with the teacher's version and date, and the tasks open from the start."""
    made = os.path.join(work, f"teacher-{version}", "LINPROG.LCF")
    os.makedirs(os.path.dirname(made))
    e2e.write_configuration(lcfwriter, shipped,
                            [(r"^version = \d+", f"version = {version}", 1),
                             (r"^edition = \d+", f"edition = {EDITION}", 1),
                             (rf"^switch\.{TASKS_FROM_THE_START} = \d+", f"switch.{TASKS_FROM_THE_START} = 1", 1)],
                            os.path.join(work, f"teacher-{version}.conf"), made)
    shutil.copy(made, path + ".new")
    os.replace(path + ".new", path)  # as a teacher's save replaces the name
    return read_file(path)


class Computer:
    """A student's computer: a home of its own, the machine's settings, the installed launcher."""

    def __init__(self, desktop, launcher, work, name, machine_settings):
        self.home = os.path.join(work, f"home-{name}")
        os.makedirs(os.path.join(self.home, "Documents"), exist_ok=True)
        os.makedirs(os.path.join(self.home, ".config"), exist_ok=True)
        self.desktop, self.launcher, self.name = desktop, launcher, name
        self.machine_settings = machine_settings

    def documents_lesson_folder(self):
        return os.path.join(self.home, "Documents", LESSON_FOLDER_NAME)

    def start(self, run_name):
        """The launcher as the menu entry starts it."""
        return LauncherRun(self.desktop, self.launcher, "/", run_name, app_name="lesson-player-start",
                           env=dict(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                                    LESSON_PLAYER_MACHINE_SETTINGS=self.machine_settings))


class LauncherRun(e2e.Lesson):
    """lesson-player-start, then the lesson it becomes (the same process, by exec)."""

    def becomes_lesson(self):
        self.app_name = "lesson-player"
        self.app = wait_for(f"{self.name}: the lesson on the accessibility bus", self.find_app, 60, 0.2)

    def type_into(self, field, text, what):
        self.desktop.click(field, what)
        wait_for(f"{what} focused", lambda: has_state(field, e2e.pyatspi.STATE_FOCUSED), 10)
        self.desktop.xdotool("key", "ctrl+a")
        self.desktop.xdotool("type", "--delay", 40, text)

    def fill_student_window(self, number, name, folder_name, shot=None):
        window = self.window("dialog", STUDENT_WINDOW_TITLE, 30)
        number_box = find(window, "Номер в класа", lambda a: a.name == "Номер в класа" and role(a) == "spin button")
        name_box = find(window, "Име и фамилия", lambda a: a.name == "Име и фамилия" and role(a) == "text")
        start = find(window, "Започни", lambda a: role(a) == "push button" and a.name == "Започни")
        # The student this account last started as on this computer is filled in; nobody else is.
        remembered = bool(text_of(name_box))
        check(has_state(start, e2e.pyatspi.STATE_ENABLED) == remembered,
              f"{self.name}: Започни open before anything is typed, with {'a' if remembered else 'no'} student remembered")
        self.type_into(number_box, str(number), "the number box")
        self.type_into(name_box, name, "the name box")
        wait_for(f"{self.name}: the folder {folder_name!r} shown", lambda: find(
            window, "the folder", lambda a: role(a) == "label" and a.name == f"Вашата папка: {folder_name}"), 10)
        if shot:
            self.desktop.screenshot(shot)
        self.desktop.click(start, "Започни")

    def lesson_window(self, version_shown):
        self.becomes_lesson()
        frame = self.window("frame", e2e.LESSON_CAPTION, 60)
        check_equal(frame.name, f"{e2e.LESSON_CAPTION} {version_shown} от  {EDITION}", f"{self.name}: the caption")
        return frame

    def answer_task(self, frame, task, answer, workdir):
        """"Задачи/Речник", the task chosen, the answer typed and saved with "Запис само решение"."""
        tasks_entry = self.menu_item(frame, "Задачи/Речник")
        check(has_state(tasks_entry, e2e.pyatspi.STATE_ENABLED), f"{self.name}: Задачи/Речник closed at the start")
        self.desktop.click(tasks_entry, "menu entry Задачи/Речник")
        tasks = self.window("frame", e2e.TASKS_CAPTION)
        if task != 1:  # task 1 is presented at the hand-over
            task_list = self.control(tasks, "task list", "list", None, "01")
            row = find(task_list, f"task row {task:02d}",
                       lambda a: role(a) == "list item" and a.name.strip() == f"{task:02d}")
            self.desktop.click(row, f"task row {task:02d}")
            self.answer("Да")
            wait_for(f"task {task} selected", lambda: has_state(row, e2e.pyatspi.STATE_SELECTED), 10)
        answer_box = self.control(tasks, "answer box", "text", "В това поле се въвежда", None)
        self.type_into(answer_box, answer, "the answer box")
        wait_for(f"{self.name}: the typed answer", lambda: text_of(answer_box) == answer, 15)
        save_menu = self.menu_item(tasks, "Запис")
        self.desktop.click(save_menu, "menu Запис")
        save_answer = wait_for("the entry Запис само решение", lambda: [
            a for a in descendants(save_menu)
            if role(a) == "menu item" and a.name == "Запис само решение" and e2e.on_screen(a)], 10)[0]
        self.desktop.click(save_answer, "menu entry Запис само решение")
        answer_file = os.path.join(workdir, f"LINPROG_{task:02d}.TXT")
        wait_for(f"{self.name}: the answer file", lambda: os.path.exists(answer_file), 10)
        check_equal(read_file(answer_file), answer.encode("cp1251"), os.path.basename(answer_file))
        self.desktop.click(self.menu_item(tasks, "Връщане към урока"), "menu entry Връщане към урока")
        self.window("frame", e2e.LESSON_CAPTION)


def student_lessons(desktop, launcher, work, machine_settings, class_folder, teachers, args):
    """Step 1: three students, each on a computer of their own."""
    for i, (number, name, folder_name, task, answer) in enumerate(STUDENTS):
        computer = Computer(desktop, launcher, work, f"pc{i + 1}", machine_settings)
        run = computer.start(f"1-student-{number:02d}")
        try:
            run.fill_student_window(number, name, folder_name, shot=f"student-window-{number:02d}")
            frame = run.lesson_window(TEACHERS_VERSION[1])
            folder = os.path.join(class_folder, folder_name)
            check_equal(read_file(os.path.join(folder, "LINPROG.LCF")), teachers,
                        f"{name}: the copy of the teacher's LINPROG.LCF")
            run.answer_task(frame, task, answer, folder)
            if i == len(STUDENTS) - 1:
                # The teacher saves another version while this lesson runs: the copy it read stays.
                write_configuration(args.lcfwriter, args.configuration, REPLACED_VERSION[0],
                                    os.path.join(class_folder, "LINPROG.LCF"), work)
                check_equal(read_file(os.path.join(folder, "LINPROG.LCF")), teachers,
                            f"{name}: the running lesson's copy after the teacher's new save")
            desktop.screenshot(f"lesson-of-{number:02d}")
            run.exit()
            summary = SUMMARY_HEADER + f"Задача {task}\r\n{answer}\r\n"
            check_equal(read_file(os.path.join(folder, SUMMARY_NAME)), summary.encode("cp1251"),
                        f"{name}: {SUMMARY_NAME}")
        finally:
            run.stop()
    check_equal(sorted(os.listdir(class_folder)), sorted(["LINPROG.LCF"] + [s[2] for s in STUDENTS]),
                "the class folder's entries")


def table_rows(table):
    """The rows of a table as the accessibility tree tells its cells, header row left out."""
    cells = [c for c in children(table) if role(c) == "table cell"]
    columns = table.queryTable().nColumns
    return [[c.name for c in cells[r:r + columns]] for r in range(0, len(cells), columns)]


def save_through_dialog(desktop, view, button_name, path):
    """The window's save button, then its file dialog: the file's path typed, Enter."""
    button = find(view.window("frame", CLASS_VIEW_TITLE), button_name,
                  lambda a: role(a) == "push button" and a.name == button_name)
    desktop.click(button, button_name)
    dialog = view.window("dialog", "Запис на обобщението", 30)
    # The dialog opens with the keyboard in its file name box.
    wait_for("the file name box focused", lambda: [
        a for a in descendants(dialog) if role(a) == "text" and has_state(a, e2e.pyatspi.STATE_FOCUSED)], 10)
    desktop.xdotool("key", "ctrl+a")
    desktop.xdotool("type", "--delay", 20, path)
    desktop.xdotool("key", "Return")
    wait_for(f"{os.path.basename(path)} written", lambda: os.path.exists(path), 15)
    wait_for("the file dialog closed", lambda: not view.windows_named("Запис на обобщението"), 10)


def class_view(desktop, program, class_folder, work):
    """Step 2: the teacher's view of the class folder, and its two files read back."""
    view = e2e.Lesson(desktop, program, work, "2-class-view", arguments=[class_folder], app_name="lesson-class")
    try:
        frame = view.window("frame", CLASS_VIEW_TITLE, 30)
        table = find(frame, "the class table", lambda a: role(a) == "table" and a.name == "Учениците на класа")
        rows = wait_for("three rows", lambda: (lambda r: r if len(r) == 3 else None)(table_rows(table)), 15)
        view.save_tree("window")
        for row, (number, name, _, task, _) in zip(rows, STUDENTS):
            check_equal(row[:4], [f"{number:02d}", name, str(task), "1"], f"the class view's row of {name}")
            check(re.fullmatch(r"\d\d\.\d\d\.\d{4} \d\d:\d\d", row[4]), f"{name}: left the lesson at {row[4]!r}")
            check_equal(row[5:], ["", ""], f"{name}: open now, notes")
        answers = find(frame, "the answers", lambda a: a.name == "Отговорите на избрания ученик")
        check(text_of(answers).startswith("Изберете ученик"), f"the answers before a click: {text_of(answers)!r}")
        for r, (_, name, _, task, answer) in enumerate(STUDENTS):
            cell = [c for c in children(table) if role(c) == "table cell"][r * len(rows[0]) + 1]
            desktop.click(cell, f"the row of {name}")
            wait_for(f"{name}'s answer shown", lambda: answer in text_of(answers) and f"Задача {task}" in text_of(answers), 10)
            others = [s[4] for s in STUDENTS if s[1] != name]
            check(not any(other in text_of(answers) for other in others), f"another's answer beside {name}'s")
        desktop.screenshot("class-view")

        csv = os.path.join(work, "class.csv")
        save_through_dialog(desktop, view, "Запис за електронна таблица (CSV)…", csv)
        lines = [";".join(["№", "Ученик", "Задачи с отговор", "Брой", "Излязъл от урока", "Урокът е отворен", "Бележка"])]
        lines += [";".join(row) for row in rows]
        check_equal(read_file(csv), b"\xef\xbb\xbf" + "\r\n".join(lines).encode() + b"\r\n", "the CSV file")

        pdf = os.path.join(work, "class.pdf")
        save_through_dialog(desktop, view, "Запис за печат (PDF)…", pdf)
        text = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True, text=True,
                              check=True).stdout
        words = " ".join(text.split())
        for expected in [CLASS_VIEW_TITLE, class_folder] + [" ".join(r[:4]) for r in rows]:
            check(expected in words, f"the PDF has no {expected!r}:\n{words}")
    finally:
        view.stop()


def returning_student(desktop, launcher, work, machine_settings, class_folder):
    """Step 3: Ана comes back on another computer after the teacher replaced the class's file."""
    number, _, folder_name, task, answer = STUDENTS[0]
    computer = Computer(desktop, launcher, work, "pc4", machine_settings)
    run = computer.start("3-returning")
    try:
        run.fill_student_window(number, RETURNING_AS, f"{number:02d} {RETURNING_AS}")
        run.lesson_window(REPLACED_VERSION[1])
        folder = os.path.join(class_folder, folder_name)
        check_equal(read_file(os.path.join(folder, "LINPROG.LCF")), read_file(os.path.join(class_folder, "LINPROG.LCF")),
                    "the returning student's copy of the replaced file")
        check_equal(read_file(os.path.join(folder, f"LINPROG_{task:02d}.TXT")), answer.encode("cp1251"),
                    "the returning student's answer file")
        run.exit()
        check_equal(sorted(os.listdir(class_folder)), sorted(["LINPROG.LCF"] + [s[2] for s in STUDENTS]),
                    "the class folder's entries after the return")
    finally:
        run.stop()


def unreachable_share(desktop, launcher, work, configuration):
    """Step 4: the class folder is not there; the lesson starts in the student's own folder."""
    gone = os.path.join(work, "share-not-mounted", CLASS_NAME)
    settings = os.path.join(work, "machine-gone.conf")
    with open(settings, "w") as f:
        f.write(f"[class]\nfolder={gone}\n")
    computer = Computer(desktop, launcher, work, "pc5", settings)
    run = computer.start("4-unreachable")
    try:
        run.fill_student_window(3, "Борис Томов", "03 Борис Томов")
        box, lines, buttons = run.message(30)
        local = computer.documents_lesson_folder()
        check_equal(lines, [f"Папката „{gone}“ не съществува, затова урокът започва в папката "
                            f"„{local}“ и работата ви ще се записва там."], "the launcher's one sentence")
        desktop.screenshot("unreachable-share")
        check_equal(len(buttons), 1, "buttons of the launcher's message")
        # The launcher becomes the lesson once the message is answered: its window goes with it.
        desktop.click(next(iter(buttons.values())), "the message's button")
        run.becomes_lesson()
        run.window("frame", e2e.LESSON_CAPTION, 60)
        check_equal(read_file(os.path.join(local, "LINPROG.LCF")), read_file(configuration),
                    "the local folder's configuration")
        run.exit()
        check(not os.path.exists(os.path.dirname(gone)), "something was made where the share should be")
    finally:
        run.stop()


def main():
    args = e2e.path_arguments(__doc__, [("--build", "the build folder to install the launcher from"),
                                        ("--program", "the lesson player"), ("--class-view", "lesson-class"),
                                        ("--lcfwriter", None), ("--configuration", "the shipped LINPROG.LCF")])

    def plan(desktop):
        work = os.path.join(desktop.tmp, "work")
        prefix = os.path.join(work, "prefix")
        subprocess.run(["cmake", "--install", args.build, "--prefix", prefix, "--component", "launcher"],
                       check=True, stdout=subprocess.DEVNULL)
        launcher = os.path.join(prefix, "bin", "lesson-player-start")
        shutil.copy(args.program, os.path.join(prefix, "bin", "lesson-player"))
        class_folder = os.path.join(work, "share", CLASS_NAME)
        os.makedirs(class_folder)
        teachers = write_configuration(args.lcfwriter, args.configuration, TEACHERS_VERSION[0],
                                       os.path.join(class_folder, "LINPROG.LCF"), work)
        machine_settings = os.path.join(work, "lesson-player.conf")
        with open(machine_settings, "w") as f:
            f.write(f"[class]\nfolder={class_folder}\n")
        return [
            ("1: three students in one class folder",
             lambda: student_lessons(desktop, launcher, work, machine_settings, class_folder, teachers, args)),
            ("2: the class view and its files", lambda: class_view(desktop, args.class_view, class_folder, work)),
            ("3: a returning student after the teacher's new file",
             lambda: returning_student(desktop, launcher, work, machine_settings, class_folder)),
            ("4: the class folder out of reach",
             lambda: unreachable_share(desktop, launcher, work, args.configuration)),
        ]
    typed = "".join(s[1] for s in STUDENTS) + RETURNING_AS + "Борис Томов"
    return e2e.run_steps("class run", args.artifacts, BUDGET_SECONDS, plan, typed, tools=("pdftotext", "cmake"))


if __name__ == "__main__":
    sys.exit(main())
