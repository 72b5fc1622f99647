#!/usr/bin/python3
"""A class on a real school share, end to end: Samba on loopback, mounted through a FUSE SMB client.

Run as root. The run makes its own network namespace (loopback only) and a private /etc (an
overlay, so the accounts it adds leave no trace), starts smbd there with a configuration of its
own, sharing a class folder to a group of real accounts (three students, a teacher), and makes
each "computer" a mount and UTS namespace of its own: its host name, its own smbnetfs mount of
the share with its own account. Under a virtual screen with an accessibility bus (the Desktop of
student_run.py):

  1. three students, each on a computer of their own, start the installed launcher, answer a
     task and save it, and leave with "Изход" → "Да": their answers are on the server and no
     lock is left behind;
  2. the first student starts at once on another computer (no "already open"), the lesson is
     killed (SIGKILL), and the student starts again on that computer at once;
  3. the class view on the teacher's computer shows the three rows and, after a save on a
     student's computer, the new answer;
  4. the server frozen (SIGSTOP to every smbd) past the lesson's lock refresh: the lesson, the
     launcher's window and the class view each answer within 100 ms, and the last two say that
     the class folder is not answering. Measured from outside as the round trip of an
     accessibility call (the component's extents), which each program answers on its window's
     thread: a thread held in the file system answers none;
  5. the share stopped (smbd killed) while a lesson runs with an answer typed: leaving keeps the
     answer in a local file that the message names.

Exits with 77 (ctest's skip) and the reason when the machine cannot: not root, no /dev/fuse, no
smbd or smbnetfs.
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

import class_run
import student_run as e2e
from student_run import check, check_equal, children, descendants, find, read_file, role, text_of, wait_for

SKIP = 77
BUDGET_SECONDS = 220
NAMESPACE_MARK = "LESSON_SHARE_NAMESPACE"
SHARE = "klas"
GROUP = "klas7a"
LOCK_NAME = ".LINPROG.lock"
ANSWER_LIMIT_MS = 100
LOCK_REFRESH_SECONDS = 60  # files/FolderLock.h: kRefreshInterval
TOOLS = ("smbd", "smbpasswd", "smbnetfs", "unshare", "ip", "useradd", "groupadd", "mount", "hostname")

# Computer, account, number, name as typed, folder, task, answer.
STUDENTS = [
    ("pc1", "ucenik1", 1, "Ана Иванова", "01 Ана Иванова", 1, "cout << sqrt(2.0);"),
    ("pc2", "ucenik2", 7, "Иван Петров", "07 Иван Петров", 2, "d = sqrt(dx*dx + dy*dy);"),
    ("pc3", "ucenik3", 12, "Мария Георгиева", "12 Мария Георгиева", 3, "y = pow(x, 3) - fabs(x);"),
]
TEACHER = ("pc-uchitel", "uchitel")
LATE_ANSWER = "cout << fabs(-5);"
LOST_ANSWER = "cout << pow(2, 8);"


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def run(*args, **kwargs):
    return subprocess.run([str(a) for a in args], check=True, **kwargs)


def enter_namespaces():
    """Re-runs this script in a network and mount namespace of its own; there, loopback up and
    /etc made private."""
    if os.environ.get(NAMESPACE_MARK) != "1":
        if os.geteuid() != 0:
            skip("the share's server, accounts and mounts need root")
        if not os.path.exists("/dev/fuse"):
            skip("no /dev/fuse: the FUSE SMB client cannot mount")
        missing = [t for t in TOOLS if not shutil.which(t)]
        if missing:
            skip(f"missing {', '.join(missing)}; scripts/setup installs samba, smbnetfs and smbclient")
        env = dict(os.environ, **{NAMESPACE_MARK: "1"})
        os.execvpe("unshare", ["unshare", "--net", "--mount", "--uts", "--", sys.executable, *sys.argv], env)
    run("ip", "link", "set", "lo", "up")


def private_etc(root):
    """An overlay on /etc, seen only in this namespace: the accounts added go with it."""
    layer = os.path.join(root, "etc-layer")
    os.makedirs(layer)
    run("mount", "-t", "tmpfs", "tmpfs", layer)
    for d in ("upper", "work"):
        os.mkdir(os.path.join(layer, d))
    run("mount", "-t", "overlay", "overlay", "-o",
        f"lowerdir=/etc,upperdir={layer}/upper,workdir={layer}/work", "/etc")


class Server:
    """smbd on 127.0.0.1 with a configuration of its own, one share for the class's group."""

    def __init__(self, root, artifacts):
        self.root, self.artifacts = root, artifacts
        self.folder = os.path.join(root, "srv", SHARE)
        self.state = os.path.join(root, "samba")
        self.conf = os.path.join(root, "smb.conf")
        os.makedirs(self.folder)
        os.chmod(os.path.dirname(self.folder), 0o711)
        os.makedirs(self.state)
        self.passwords = {}
        self.process = None
        with open(self.conf, "w") as f:
            f.write(f"""[global]
  interfaces = lo
  bind interfaces only = yes
  disable netbios = yes
  smb ports = 445
  server role = standalone server
  passdb backend = tdbsam:{self.state}/passdb.tdb
  private dir = {self.state}
  lock directory = {self.state}
  state directory = {self.state}
  cache directory = {self.state}
  pid directory = {self.state}
  ncalrpc dir = {self.state}/ncalrpc
  log file = {artifacts}/smbd.%m.log
  map to guest = never
  load printers = no
  printcap name = /dev/null
[{SHARE}]
  path = {self.folder}
  valid users = @{GROUP}
  read only = no
  force group = {GROUP}
  create mask = 0660
  directory mask = 2770
""")
        run("groupadd", GROUP)
        run("chgrp", GROUP, self.folder)
        os.chmod(self.folder, 0o2770)

    def add_account(self, user):
        password = f"{user}-{os.urandom(6).hex()}"
        run("useradd", "-M", "-N", "-g", GROUP, "-s", "/usr/sbin/nologin", user)
        run("smbpasswd", "-c", self.conf, "-s", "-a", user, input=f"{password}\n{password}\n".encode(),
            stdout=subprocess.DEVNULL)
        self.passwords[user] = password

    def start(self, desktop):
        log = open(os.path.join(self.artifacts, "smbd.log"), "ab")
        self.process = desktop.spawn(["smbd", "-F", "--debug-stdout", "-s", self.conf], desktop.env,
                                     stdout=log, stderr=log)

        def listening():
            with socket.socket() as s:
                return s.connect_ex(("127.0.0.1", 445)) == 0
        wait_for("smbd listening on 127.0.0.1:445", listening, 30)

    def processes(self):
        """smbd and the child it forked for each client."""
        found = {self.process.pid}
        for _ in range(3):
            for pid in os.listdir("/proc"):
                if pid.isdigit():
                    try:
                        with open(f"/proc/{pid}/stat") as f:
                            fields = f.read().rsplit(")", 1)[1].split()
                    except OSError:
                        continue
                    if int(fields[1]) in found:
                        found.add(int(pid))
        return sorted(found)

    def signal(self, number):
        for pid in self.processes():
            try:
                os.kill(pid, number)
            except ProcessLookupError:
                pass


class Computer(class_run.Computer):
    """A computer of the class: a host name and an smbnetfs mount of the share of its own, for
    the account that logs on there. Its programs run inside (unshare execs, so the process the
    desktop knows is the program's)."""

    SCRIPT = ('hostname "$1" && HOME="$2" smbnetfs "$3" >>"$4" 2>&1 && shift 4 && exec "$@"')

    def __init__(self, desktop, launcher, work, name, server, account, mountpoint):
        self.mountpoint = mountpoint
        self.class_folder = os.path.join(mountpoint, "127.0.0.1", SHARE)
        settings = os.path.join(work, f"{name}.conf")
        with open(settings, "w") as f:
            f.write(f"[class]\nfolder={self.class_folder}\n")
        super().__init__(desktop, launcher, work, name, settings)
        smb = os.path.join(self.home, ".smb")
        os.makedirs(smb, exist_ok=True)
        config = os.path.join(smb, "smbnetfs.conf")
        with open(config, "w") as f:
            f.write(f'auth "127.0.0.1" "{account}" "{server.passwords[account]}"\n'
                    'smb_query_browsers "false"\n'
                    # Its own character set: the programs run in the C locale.
                    'local_charset "utf-8"\n')
        os.chmod(config, 0o600)
        open(os.path.join(smb, "smb.conf"), "w").close()

    def command(self, program, *arguments):
        log = os.path.join(self.desktop.artifacts, f"smbnetfs-{self.name}.log")
        return ["unshare", "--mount", "--uts", "--", "sh", "-c", self.SCRIPT, "computer", self.name, self.home,
                self.mountpoint, log, program, *arguments]

    def start(self, run_name):
        env = dict(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   LESSON_PLAYER_MACHINE_SETTINGS=self.machine_settings)
        wrapped = self.command(self.launcher)
        return class_run.LauncherRun(self.desktop, wrapped[0], "/", run_name, arguments=wrapped[1:],
                                     app_name="lesson-player-start", env=env)

    def class_view(self, program, run_name):
        wrapped = self.command(program, self.class_folder)
        return e2e.Lesson(self.desktop, wrapped[0], "/", run_name, arguments=wrapped[1:], app_name="lesson-class",
                          env=dict(HOME=self.home))


def no_alert(run):
    check(not run.windows("alert"), f"{run.name}: a message: {[text_of(a) for a in run.windows('alert')]}")


def round_trip_ms(accessible):
    """One accessibility call answered by the program's window thread."""
    started = time.monotonic()
    accessible.queryComponent().getExtents(0)
    return (time.monotonic() - started) * 1000


def check_the_probe_sees_a_held_window(run, accessible):
    """The probe's own check: a program held for 300 ms (SIGSTOP) answers it that much later."""
    run.process.send_signal(signal.SIGSTOP)
    resume = threading.Timer(0.3, lambda: run.process.send_signal(signal.SIGCONT))
    resume.start()
    try:
        ms = round_trip_ms(accessible)
    finally:
        resume.join()
    check(ms >= 250, f"{run.name}: held for 300 ms, it answered the probe in {ms:.0f} ms")


def slowest_answer_ms(accessibles, until, at_least, at_most):
    """The slowest of the programs' answers, asked again and again for at least at_least seconds
    and then until until() holds (asked every round); None when it did not within at_most seconds."""
    slowest = {name: 0.0 for name in accessibles}
    asked = dict(accessibles)
    started = time.monotonic()
    while True:
        for name, accessible in list(asked.items()):
            try:
                slowest[name] = max(slowest[name], round_trip_ms(accessible))
            except e2e.GLib.GError:
                # Gone: the client gave up on the server (smbnetfs after 20 s) and the window closed.
                del asked[name]
        elapsed = time.monotonic() - started
        if until() and elapsed >= at_least:  # asked every round: it may watch for something passing
            return slowest
        if elapsed >= at_most:
            return None
        time.sleep(0.05)


def raise_windows(desktop, run):
    """Brings a program's windows to the front: this screen has no window manager to click."""
    found = subprocess.run(["xdotool", "search", "--pid", str(run.process.pid)], env=desktop.env, capture_output=True,
                           text=True, timeout=60).stdout.split()
    for window in found:
        desktop.xdotool("windowraise", window)


class Class:
    """The class, its server and its computers, and the steps run over them."""

    def __init__(self, desktop, args):
        self.desktop, self.args = desktop, args
        self.work = os.path.join(desktop.tmp, "work")
        os.makedirs(self.work)
        # The server reads the share as the account logged on: the folders above it only passed through.
        for folder in (desktop.tmp, self.work):
            os.chmod(folder, 0o711)
        private_etc(self.work)
        self.server = Server(self.work, desktop.artifacts)
        for account in [s[1] for s in STUDENTS] + [TEACHER[1]]:
            self.server.add_account(account)
        prefix = os.path.join(self.work, "prefix")
        run("cmake", "--install", args.build, "--prefix", prefix, "--component", "launcher", stdout=subprocess.DEVNULL)
        self.launcher = os.path.join(prefix, "bin", "lesson-player-start")
        shutil.copy(args.program, os.path.join(prefix, "bin", "lesson-player"))
        self.mountpoint = os.path.join(self.work, "net")
        os.makedirs(self.mountpoint)
        self.server.start(desktop)
        shutil.copy(args.configuration, os.path.join(self.server.folder, "LINPROG.LCF"))
        self.computers = {}

    def computer(self, name, account):
        if name not in self.computers:
            self.computers[name] = Computer(self.desktop, self.launcher, self.work, name, self.server, account,
                                            self.mountpoint)
        return self.computers[name]

    def on_server(self, folder, name=None):
        return os.path.join(self.server.folder, folder, *([name] if name else []))

    def lesson_of(self, student, run_name, shot=None):
        pc, account, number, name, folder, _, _ = student
        run = self.computer(pc, account).start(run_name)
        run.fill_student_window(number, name, folder, shot=shot)
        run.becomes_lesson()
        frame = run.window("frame", e2e.LESSON_CAPTION, 60)
        no_alert(run)
        return run, frame

    def three_students(self):
        for i, student in enumerate(STUDENTS):
            pc, _, _, name, folder, task, answer = student
            run, frame = self.lesson_of(student, f"1-{pc}", shot=f"student-window-{pc}" if i == 0 else None)
            try:
                check(os.path.exists(self.on_server(folder, LOCK_NAME)), f"{name}: no lock while the lesson runs")
                run.answer_task(frame, task, answer, self.on_server(folder))
                run.exit()
                check(not os.path.exists(self.on_server(folder, LOCK_NAME)),
                      f"{name}: {LOCK_NAME} left on the share after Изход → Да")
            finally:
                run.stop()

    def lock_after_end_and_crash(self):
        first = STUDENTS[0]
        elsewhere = ("pc4", first[1]) + first[2:]
        run, _ = self.lesson_of(elsewhere, "2-pc4-at-once")
        try:
            check(os.path.exists(self.on_server(first[4], LOCK_NAME)), "no lock while the lesson runs on pc4")
            run.process.send_signal(signal.SIGKILL)
            run.process.wait(10)
        finally:
            run.stop()
        check(os.path.exists(self.on_server(first[4], LOCK_NAME)), "a killed lesson's lock is gone")
        run, _ = self.lesson_of(elsewhere, "2-pc4-after-crash")
        try:
            run.exit()
        finally:
            run.stop()

    def class_view_updates(self):
        teacher = self.computer(*TEACHER)
        view = teacher.class_view(self.args.class_view, "3-class-view")
        late = None
        try:
            frame = view.window("frame", class_run.CLASS_VIEW_TITLE, 30)
            table = find(frame, "the class table", lambda a: role(a) == "table" and a.name == "Учениците на класа")
            rows = wait_for("three rows", lambda: (lambda r: r if len(r) == 3 else None)(class_run.table_rows(table)), 30)
            for row, student in zip(rows, STUDENTS):
                check_equal(row[1:4], [student[3], str(student[5]), "1"], f"the class view's row of {student[3]}")
            self.desktop.screenshot("class-view")
            # A save on a student's computer: the view has no watch over the network, its re-read finds it.
            second = STUDENTS[1]
            late, frame_of_late = self.lesson_of(second, "3-pc2-saves")
            late_started = time.monotonic()
            late.answer_task(frame_of_late, 1, LATE_ANSWER, self.on_server(second[4]))
            wait_for("the class view's row after the save", lambda: class_run.table_rows(table)[1][2] == "1, 2", 30)
            self.server_frozen(view, frame, late, late_started)
        finally:
            if late:
                late.stop()
            view.stop()

    def server_frozen(self, view, view_frame, lesson, lesson_started):
        """Step 4, with the class view and a lesson open: a launcher's window joins them, then the server stops."""
        third = STUDENTS[2]
        launcher = self.computer("pc5", third[1]).start("4-pc5-launcher")
        try:
            window = launcher.window("dialog", class_run.STUDENT_WINDOW_TITLE, 30)
            lesson_frame = lesson.window("frame", e2e.LESSON_CAPTION)
            check_the_probe_sees_a_held_window(view, view_frame)
            self.server.signal(signal.SIGSTOP)
            try:
                launcher.fill_student_window(third[2], third[3], third[4])

                def told(frame):
                    return any(a.name.startswith("Папката на класа не отговаря") for a in descendants(frame)
                               if role(a) == "label")
                launcher_told = []

                def both_told():
                    try:
                        if not launcher_told and told(window):
                            launcher_told.append(True)
                    except e2e.GLib.GError:
                        pass  # the window closed: the client gave up on the server
                    return bool(launcher_told) and told(view_frame)
                # The view's next re-read (every 10 s) meets the frozen server, and says so a few seconds on;
                # the lesson refreshes its lock a minute after its start: frozen until that is past.
                refreshed = LOCK_REFRESH_SECONDS + 5 - (time.monotonic() - lesson_started)
                slowest = slowest_answer_ms({"the lesson": lesson_frame, "the class view": view_frame,
                                             "the launcher": window}, both_told,
                                            max(6, refreshed), max(25, refreshed + 5))
                self.desktop.screenshot("server-frozen")
                raise_windows(self.desktop, view)
                self.desktop.screenshot("class-view-server-frozen")
                check(slowest, "the class view or the launcher did not say that the class folder is not answering")
                print(f"slowest answers with the server frozen: {slowest}")
                for name, ms in slowest.items():
                    check(ms < ANSWER_LIMIT_MS, f"{name} answered after {ms:.0f} ms with the server frozen")
            finally:
                self.server.signal(signal.SIGCONT)
        finally:
            launcher.stop()

    def share_stopped(self):
        first = STUDENTS[0]
        run, frame = self.lesson_of(first, "5-share-stopped")
        try:
            run.desktop.click(run.menu_item(frame, "Задачи/Речник"), "menu entry Задачи/Речник")
            tasks = run.window("frame", e2e.TASKS_CAPTION)
            box = run.control(tasks, "answer box", "text", "В това поле се въвежда", None)
            run.type_into(box, LOST_ANSWER, "the answer box")
            wait_for("the typed answer", lambda: text_of(box) == LOST_ANSWER, 15)
            self.server.signal(signal.SIGKILL)
            run.desktop.click(run.menu_item(tasks, "Връщане към урока"), "menu entry Връщане към урока")
            lesson = run.window("frame", e2e.LESSON_CAPTION)
            run.desktop.click(run.menu_item(lesson, "Изход"), "menu entry Изход")
            _, question, buttons = run.message()
            run.desktop.click(buttons["Да"], "button Да")

            def told():
                shown = run.windows("alert")
                return run.message() if shown and run.message()[1] != question else None
            # The client gives up on a server that is gone after its own timeout (smbnetfs: 20 s).
            _, lines, buttons = wait_for("the message after leaving with the share stopped", told, 60)
            self.desktop.screenshot("share-stopped")
            text = " ".join(lines)
            named = re.findall(r'[„"]([^“"]+)[“"]', text)
            kept = [p for p in named if os.path.isfile(p) and LOST_ANSWER.encode("cp1251") in read_file(p)]
            check(kept, f"the message names no local file holding the answer: {text!r}")
            run.desktop.click(next(iter(buttons.values())), "the message's button")
            run.exit_code("the message answered")
        finally:
            run.stop()


def main():
    enter_namespaces()
    args = e2e.path_arguments(__doc__, [("--build", "the build folder to install the launcher from"),
                                        ("--program", "the lesson player"), ("--class-view", "lesson-class"),
                                        ("--configuration", "the shipped LINPROG.LCF")])

    def plan(desktop):
        school = Class(desktop, args)
        return [
            ("1: three students, each leaving with Изход → Да", school.three_students),
            ("2: the lock after a clean end and after a crash", school.lock_after_end_and_crash),
            ("3: the class view's update, 4: the server frozen", school.class_view_updates),
            ("5: the share stopped while a lesson runs", school.share_stopped),
        ]
    typed = "".join(s[3] for s in STUDENTS)
    return e2e.run_steps("share run", args.artifacts, BUDGET_SECONDS, plan, typed, tools=TOOLS + ("cmake",))


if __name__ == "__main__":
    sys.exit(main())
