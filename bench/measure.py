#!/usr/bin/env python3
"""Runs the benchmarks of a Release build and prints one table: figure, value, floor,
ratio or target, met or missed.

Start-up and peak memory: the floor, the lesson player and the lesson's first screen written
in bare Qt (bench_first_screen) are started one after the other, PAIRS times, offscreen and on
an Xvfb screen; each run in a fresh working directory (the lesson's with the shipped
LINPROG.LCF). Medians are shown; a ratio is the median of the ratios (or differences) of
neighbouring runs, so that a load that comes and goes moves both sides of each.
Instructions: each program once under callgrind, from its exec to its first paint, where it
ends itself. Unlike a wall time, this count does not move with the machine's load.
Handlers: bench_handlers (Google Benchmark), and its allocation trace of single ticks.
"""
import argparse
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HANDLER_BUDGET_MS = 16.0
RATIO_LIMIT = 1.15
# What the program may add to its first screen's own instructions (written in bare Qt).
FIRST_SCREEN_INSTRUCTIONS_LIMIT = 1.05
# Above this the wall times stretch unevenly: the machine is not quiet enough to judge them.
QUIET_LOAD_PER_CPU = 0.5
# The largest configuration the lesson accepts starts within this of the shipped one.
LARGEST_EXTRA_MS = 5.0


def run_once(binary, env, configuration, wrapper=()):
    """Starts one program, under wrapper if given; returns its figures: what it printed, the
    time from its exec to its window shown, and its peak resident memory."""
    with tempfile.TemporaryDirectory(prefix="lesson-bench-") as work:
        if configuration:
            shutil.copy(configuration, os.path.join(work, "LINPROG.LCF"))
        out_path = os.path.join(work, "stdout.txt")
        err_path = os.path.join(work, "stderr.txt")
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            pid, exec_ns = spawn_in(work, [*wrapper, binary], env, out, err)
            _, status, usage = os.wait4(pid, 0)
        text = open(out_path).read()
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{binary} failed ({os.waitstatus_to_exitcode(status)}):\n{open(err_path).read()}")
        figures = report_figures(text)
        figures["exec_to_shown_us"] = (figures.pop("shown_monotonic_ns") - exec_ns) // 1000
        figures["peak_rss_kb"] = usage.ru_maxrss  # kilobytes on Linux
        return figures


def report_figures(text):
    """The numbers a benchmark program printed when its window was shown, by name."""
    return {k: int(v) for k, v in (line.split() for line in text.splitlines() if line.strip())
            if v.lstrip("-").isdigit()}


def spawn_in(work, argv, env, out, err):
    """Forks and execs; returns the child's id and the monotonic time it read right before its exec."""
    # Started by hand rather than through subprocess, so wait4 gives this child's own rusage.
    read_end, write_end = os.pipe()
    pid = os.fork()
    if pid == 0:
        try:
            os.close(read_end)
            os.chdir(work)
            os.dup2(out.fileno(), 1)
            os.dup2(err.fileno(), 2)
            os.write(write_end, time.monotonic_ns().to_bytes(8, "little"))
            os.close(write_end)
            os.execve(argv[0], argv, env)
        finally:
            os._exit(127)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as r:
        stamp = r.read(8)
    if len(stamp) != 8:
        sys.exit(f"{argv[0]} could not be started")
    return pid, int.from_bytes(stamp, "little")


class Xvfb:
    """An Xvfb server on a display number it picks itself (-displayfd), so parallel runs never collide."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as r:
            number = r.readline().strip()
        if not number:
            self.process.kill()
            sys.exit("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def largest_configuration(build, work):
    """The shipped configuration with the most tasks offered that the lesson accepts, written
    by the settings tool, as a teacher would."""
    lcfwriter = os.path.join(build, "tools", "lcfwriter", "lcfwriter")
    shipped = subprocess.run([lcfwriter, "print", os.path.join(build, "LINPROG.LCF")], check=True,
                             stdout=subprocess.PIPE, text=True).stdout
    description = re.sub(r"^tasks_offered = \d+", "tasks_offered = 32767", shipped, count=1, flags=re.M)
    if description == shipped:
        sys.exit("lcfwriter printed no tasks_offered line")
    source = os.path.join(work, "largest.conf")
    with open(source, "w") as f:
        f.write(description)
    target = os.path.join(work, "LINPROG.LCF")
    subprocess.run([lcfwriter, "write", source, target], check=True)
    return target


def startup(build, pairs, platform_env, largest):
    floor = os.path.join(build, "bench", "bench_floor")
    first_screen = os.path.join(build, "bench", "bench_first_screen")
    lesson = os.path.join(build, "bench", "bench_startup_lesson")
    configuration = os.path.join(build, "LINPROG.LCF")
    results = {"floor": [], "first_screen": [], "lesson": [], "largest": []}
    # One untimed round first: the disk cache and the font cache are warm for every timed run.
    run_once(floor, platform_env, None)
    run_once(first_screen, platform_env, None)
    run_once(lesson, platform_env, configuration)
    run_once(lesson, platform_env, largest)
    for i in range(pairs):
        # Which goes first turns round, so a load rising or falling favours none.
        group = [("floor", floor, None), ("lesson", lesson, configuration), ("first_screen", first_screen, None)]
        for who, binary, conf in group[i % 3:] + group[:i % 3] + [("largest", lesson, largest)]:
            results[who].append(run_once(binary, platform_env, conf))

    def median_ratio(k, against):
        # The lesson against the run beside it, group by group.
        ratios = [lesson[k] / other[k] for lesson, other in zip(results["lesson"], results[against]) if other[k]]
        return statistics.median(ratios) if ratios else math.nan

    figures = {}
    for k in results["floor"][0]:
        figures[k] = {who: statistics.median(r[k] for r in results[who]) for who in results}
        figures[k]["ratio"] = median_ratio(k, "floor")
        figures[k]["ratio_first_screen"] = median_ratio(k, "first_screen")
        figures[k]["largest_extra"] = statistics.median(
            largest[k] - lesson[k] for largest, lesson in zip(results["largest"], results["lesson"]))
    return figures


def instructions(build, platform_env):
    """The instructions of the whole process, all threads, from its exec to its first paint, for
    the floor, the first screen in bare Qt and the lesson; callgrind's files are kept in
    build/callgrind/ to be annotated."""
    valgrind = shutil.which("valgrind")
    if not valgrind:
        sys.exit("valgrind is missing: run scripts/setup")
    mode = "xvfb" if platform_env.get("QT_QPA_PLATFORM") == "xcb" else "offscreen"
    out_dir = os.path.join(build, "callgrind")
    os.makedirs(out_dir, exist_ok=True)
    counts = {}
    for who, binary, configuration in (("floor", "bench_floor", None), ("first_screen", "bench_first_screen", None),
                                       ("lesson", "bench_startup_lesson", os.path.join(build, "LINPROG.LCF"))):
        out = os.path.join(out_dir, f"{who}-{mode}.out")
        run_once(os.path.join(build, "bench", binary), platform_env, configuration,
                 wrapper=(valgrind, "--tool=callgrind", "--collect-atstart=yes", f"--callgrind-out-file={out}"))
        with open(out) as f:
            totals = [line.split()[1] for line in f if line.startswith("totals:")]
        if not totals:
            sys.exit(f"callgrind wrote no totals to {out}")
        counts[who] = int(totals[0])
    return counts


def load_average():
    return os.getloadavg()[0]


def wait_until_quiet(longest_s=300):
    """The build just before (bench/run's own) leaves the load average high for minutes after it
    ends: the wall times wait for it to settle, up to a point."""
    limit = QUIET_LOAD_PER_CPU * os.cpu_count()
    deadline = time.monotonic() + longest_s
    while load_average() > limit and time.monotonic() < deadline:
        print(f"waiting for the load average ({load_average():.2f}) to fall to {limit:.2f} ...", file=sys.stderr)
        time.sleep(15)


def handlers(build, work):
    binary = os.path.join(build, "bench", "bench_handlers")
    out = os.path.join(work, "handlers.json")
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)  # the benchmark chooses its offscreen screen itself
    subprocess.run([binary, "--benchmark_format=console", f"--benchmark_out={out}", "--benchmark_out_format=json"],
                   cwd=work, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        data = json.load(f)
    trace = subprocess.run([binary, "--trace-allocations"], cwd=work, env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    return data, classify_trace(trace, os.path.basename(binary))


def classify_trace(trace, program):
    """Per traced tick: every allocation sorted by what the lesson's code called to get it.
    "repaint": Qt's record of what must be painted again (the dirty region and the posted update
    request), which every change on screen costs, whatever widget shows it."""
    ticks = {}
    current = None
    stack = []

    def flush():
        if current is None or not stack:
            return
        # The first frame in the program, walking up from malloc; the frame below it is the
        # library function the lesson's code called.
        callee = None
        for i, frame in enumerate(stack):
            if f"/{program}(" in frame:
                callee = stack[i - 1] if i > 0 else frame
                break
        kind = "other"
        if callee is None:
            kind = "other"
        elif any("QWidgetRepaintManager" in frame for frame in stack):
            kind = "repaint"
        elif "libQt6Core" in callee and re.search(r"QString|QArrayData|QByteArray|QStringBuilder", callee):
            kind = "strings"
        elif "libQt6Widgets" in callee or "libQt6Gui" in callee:
            kind = "qt_widgets"
        entry = ticks[current]
        entry[kind] += 1
        entry["total"] += 1
        stack.clear()

    for line in trace.splitlines():
        if line.startswith("=== "):
            flush()
            current = line[4:].strip()
            ticks[current] = {"total": 0, "strings": 0, "repaint": 0, "qt_widgets": 0, "other": 0}
        elif line.startswith("--- allocation"):
            flush()
        elif current is not None and "(" in line and line.startswith("/"):
            stack.append(line)
    flush()
    return ticks


def fmt_ms(us):
    return f"{us / 1000:.1f} ms"


def fmt_time(us):
    if us < 1:
        return f"{us * 1000:.0f} ns"
    if us < 1000:
        return f"{us:.1f} us"
    return f"{us / 1000:.2f} ms"


def table(rows):
    widths = [max(len(str(r[i])) for r in rows) for i in range(len(rows[0]))]
    lines = []
    for n, r in enumerate(rows):
        lines.append("  ".join(str(c).ljust(widths[i]) for i, c in enumerate(r)).rstrip())
        if n == 0:
            lines.append("  ".join("-" * w for w in widths))
    return "\n".join(lines)

class Wine:
    """The Windows build's programs under Wine, on an Xvfb screen of their own, in a Wine prefix
    kept beside the build (made once: its first start takes a while)."""

    def __init__(self, build, display):
        qt = os.path.join(os.path.dirname(build), "qt6-mingw64")
        if not shutil.which("wine") or not os.path.isdir(qt):
            sys.exit("Wine or the Qt for Windows is missing: run packaging/windows/build --bench")
        runtime = subprocess.run(["dpkg", "-L", "gcc-mingw-w64-x86-64-posix-runtime", "mingw-w64-x86-64-dev"],
                                 check=True, stdout=subprocess.PIPE, text=True).stdout.split()
        dll_dirs = sorted({os.path.dirname(f) for f in runtime
                           if re.search(r"/(libstdc\+\+-6|libgcc_s_seh-1|libwinpthread-1)\.dll$", f)})
        self.env = dict(os.environ, DISPLAY=display, WINEPREFIX=os.path.join(os.path.dirname(build), "bench-prefix"),
                        WINEARCH="win64", WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                        WINEPATH=";".join(windows_path(d) for d in [os.path.join(qt, "bin"), *dll_dirs]),
                        QT_PLUGIN_PATH=windows_path(os.path.join(qt, "plugins")), QT_QPA_PLATFORM="windows")
        subprocess.run(["wineboot", "--init"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Kept running between the runs, as on a Windows machine its services are.
        self.server = subprocess.Popen(["wineserver", "--persistent", "--foreground"], env=self.env,
                                       stderr=subprocess.DEVNULL)

    def close(self):
        subprocess.run(["wineserver", "--kill"], env=self.env, stderr=subprocess.DEVNULL)
        self.server.wait()

    def run_once(self, binary, configuration):
        """Starts one program; returns what it printed and the time from its start to the moment
        its report, printed when its window is shown, arrives (Wine's clock is not the runner's)."""
        with tempfile.TemporaryDirectory(prefix="lesson-bench-") as work:
            if configuration:
                shutil.copy(configuration, os.path.join(work, "LINPROG.LCF"))
            start_ns = time.monotonic_ns()
            process = subprocess.Popen(["wine", binary], cwd=work, env=self.env, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
            first = process.stdout.readline()
            shown_ns = time.monotonic_ns()
            text = first + process.stdout.read()
            if process.wait() != 0 or not first:
                sys.exit(f"{binary} failed under Wine ({process.returncode})")
        figures = report_figures(text)
        figures.pop("shown_monotonic_ns", None)
        figures["start_to_shown_us"] = (shown_ns - start_ns) // 1000
        return figures


def judged_ratio(ratio, judged, limit=RATIO_LIMIT):
    """A ratio's columns: the ratio and its target, and met or missed (or only shown)."""
    if not judged:
        return f"{ratio:.2f}", "(info)"
    return f"{ratio:.2f} (<= {limit})", "met" if ratio <= limit else "MISSED"


def windows_path(path):
    """The Windows name of a path on this machine: Wine's drive Z: is /."""
    return "Z:" + path.replace("/", "\\")


def wine_startup(build, pairs):
    """The floor, the first screen and the lesson of the Windows build started one after the
    other under Wine, PAIRS times; medians, and ratios of neighbouring runs as on Linux."""
    programs = {who: os.path.join(build, f"bench_{who}.exe") for who in ("floor", "first_screen", "startup_lesson")}
    configuration = os.path.join(build, "LINPROG.LCF")
    results = {"floor": [], "first_screen": [], "lesson": []}
    with Xvfb() as x:
        wine = Wine(build, x.display)
        try:
            for who, exe in programs.items():  # untimed: Wine's and the disk's caches warm
                wine.run_once(exe, configuration)
            wait_until_quiet()
            loads = [load_average()]
            print(f"start-up under Wine: {pairs} pairs ...", file=sys.stderr)
            for i in range(pairs):
                group = [("floor", programs["floor"], None), ("lesson", programs["startup_lesson"], configuration),
                         ("first_screen", programs["first_screen"], None)]
                for who, exe, conf in group[i % 3:] + group[:i % 3]:
                    results[who].append(wine.run_once(exe, conf))
            loads.append(load_average())
        finally:
            wine.close()

    def median_ratio(k, against):
        return statistics.median(lesson[k] / other[k] for lesson, other in zip(results["lesson"], results[against])
                                 if other[k])

    rows = [("figure (Windows build under Wine)", "value", "floor", "ratio / target", "")]
    for k, name, shown, judged in (
            ("start_to_shown_us", "start-up, start -> window shown, median", fmt_ms, True),
            ("main_to_shown_us", "  of it from main()", fmt_ms, False),
            ("peak_working_set_kb", "peak working set, median", lambda kb: f"{kb / 1024:.1f} MiB", True)):
        lesson, floor = (statistics.median(r[k] for r in results[who]) for who in ("lesson", "floor"))
        for against, label in (("floor", name), ("first_screen", "    against the first screen in bare Qt")):
            ratio = median_ratio(k, against)
            other = statistics.median(r[k] for r in results[against])
            rows.append((label, shown(lesson), shown(other), *judged_ratio(ratio, judged)))
    cpus = os.cpu_count()
    print(f"{cpus} CPUs; load average (1 min) at the start and end of the runs: {loads[0]:.2f}, {loads[1]:.2f}")
    if max(loads) > QUIET_LOAD_PER_CPU * cpus:
        print(f"WARNING: load average above {QUIET_LOAD_PER_CPU} per CPU during the runs: the machine is not quiet, "
              "the wall times and their ratios are stretched")
    print(table(rows))
    print("\nUnder Wine instructions cannot be counted: the ratio of wall times stands. A time runs from the "
          "runner's start of the program (Wine's own start included) to the moment the program's report, printed "
          "at its first paint, arrives; \"from main()\" is the program's own clock. The peak working set is the "
          "program's own (GetProcessMemoryInfo), Wine's mapped libraries included.")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--windows", action="store_true",
                        help="BUILD is the Windows build (packaging/windows/build --bench): its start-up under Wine")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if args.windows:
        wine_startup(build, args.pairs)
        return

    rows = [("figure", "value", "floor", "ratio / target", "")]

    def ratio_row(name, value, floor, shown, judged=True, ratio=None, limit=RATIO_LIMIT):
        ratio = value / floor if ratio is None else ratio
        rows.append((name, shown(value), shown(floor), *judged_ratio(ratio, judged, limit)))

    base_env = dict(os.environ)
    base_env.pop("DISPLAY", None)
    base_env.pop("WAYLAND_DISPLAY", None)
    offscreen_env = dict(base_env, QT_QPA_PLATFORM="offscreen")
    loads = []
    with tempfile.TemporaryDirectory(prefix="lesson-bench-") as work:
        largest = largest_configuration(build, work)
        with Xvfb() as x:
            xvfb_env = dict(base_env, QT_QPA_PLATFORM="xcb", DISPLAY=x.display)
            # The wall times first, while the machine is quiet; callgrind's runs load it.
            wait_until_quiet()
            print(f"start-up, offscreen: {args.pairs} pairs ...", file=sys.stderr)
            loads.append(load_average())
            off = startup(build, args.pairs, offscreen_env, largest)
            loads.append(load_average())
            print(f"start-up, Xvfb: {args.pairs} pairs ...", file=sys.stderr)
            loads.append(load_average())
            xv = startup(build, args.pairs, xvfb_env, largest)
            loads.append(load_average())
            print("instructions under callgrind, offscreen and Xvfb ...", file=sys.stderr)
            off_instructions = instructions(build, offscreen_env)
            xv_instructions = instructions(build, xvfb_env)

    for label, res, counts in (("offscreen", off, off_instructions), ("Xvfb", xv, xv_instructions)):
        ratio_row(f"instructions, exec -> first paint ({label}), all threads", counts["lesson"], counts["floor"],
                  lambda n: f"{n / 1e6:.1f} M")
        s = res["exec_to_shown_us"]
        ratio_row(f"start-up, exec -> window shown ({label}), median", s["lesson"], s["floor"], fmt_ms,
                  ratio=s["ratio"])
        # The same screen written in bare Qt stands in the floor's column: what the program adds to
        # the screen it shows.
        ratio_row("  instructions against the first screen in bare Qt", counts["lesson"], counts["first_screen"],
                  lambda n: f"{n / 1e6:.1f} M", limit=FIRST_SCREEN_INSTRUCTIONS_LIMIT)
        ratio_row("  start-up against the first screen in bare Qt, median", s["lesson"], s["first_screen"], fmt_ms,
                  ratio=s["ratio_first_screen"])
        # Against the shipped configuration's start-up, not the floor: offering more tasks
        # must cost next to nothing.
        extra = s["largest_extra"] / 1000
        rows.append(("  32,767 tasks offered (the most accepted), median; beside it the shipped configuration", fmt_ms(s["largest"]), fmt_ms(s["lesson"]),
                     f"{extra:+.1f} ms (<= +{LARGEST_EXTRA_MS:.0f} ms)", "met" if extra <= LARGEST_EXTRA_MS else "MISSED"))
        s = res["main_to_shown_us"]
        ratio_row("  of it from main()", s["lesson"], s["floor"], fmt_ms, judged=False, ratio=s["ratio"])
        s = res["loop_to_shown_us"]
        ratio_row("  of it from the event loop's start", s["lesson"], s["floor"], fmt_ms, judged=False, ratio=s["ratio"])
        s = res["loop_to_shown_cpu_us"]
        ratio_row("    its processor time (all threads)", s["lesson"], s["floor"], fmt_ms, judged=False,
                  ratio=s["ratio"])
        s = res["loop_to_shown_page_faults"]
        ratio_row("    its page faults", s["lesson"], s["floor"], lambda n: f"{n:.0f}", judged=False, ratio=s["ratio"])
    for label, res in (("offscreen", off), ("Xvfb", xv)):
        s = res["peak_rss_kb"]
        ratio_row(f"peak resident memory ({label}), median", s["lesson"], s["floor"], lambda kb: f"{kb / 1024:.1f} MiB",
                  ratio=s["ratio"])

    print("handlers ...", file=sys.stderr)
    with tempfile.TemporaryDirectory(prefix="lesson-bench-") as work:
        data, ticks = handlers(build, work)

    names = {
        "Timer1_tick": "Timer1 tick, any of the ten",
        "Timer1_tick_with_step": "Timer1 tick with the once-a-second step",
        "Timer1_tick_with_step+events": "  + its repaint",
        "List_Ur_Click": "List_Ur_Click (choosing a plan point)",
        "List_Ur_Click+events": "  + its repaint",
        "Form_Resize": "Form_Resize",
        "Form_Resize+events": "  + its repaint",
        "AppearanceWindow_first_load": "AppearanceWindow load, first in the process",
        "AppearanceWindow_load": "AppearanceWindow load with its font list",
        "mnu_Cwqt_Click+events": "\"Цвят/шрифт\" (load, show, paint)",
        "Load_Configuration": "Load_Configuration (shipped LINPROG.LCF)",
        "Timer_n_tick": "Timer_n tick",
        "Timer_n_tick+events": "  + its repaint",
        "Present_Task": "Present_Task",
        "Present_Task+events": "  + its repaint",
        "mnu_ZapReshen_Click_1": "mnu_ZapReshen_Click(1) (answer saved)",
    }
    unit_us = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            rows.append((b["name"], "error: " + b.get("error_message", ""), "", "", "MISSED"))
            continue
        key = b["run_name"].split("/")[0]
        mean_us = b["real_time"] * unit_us[b["time_unit"]]
        # The median call is the figure: a call that waited for the processor of another
        # program moves the mean and the worst, not the median.
        us = b.get("median_us", mean_us)
        value = fmt_time(us)
        extra = []
        if "median_us" in b:
            extra.append(f"mean {fmt_time(mean_us)}")
        if "cpu_us" in b:
            extra.append(f"cpu {fmt_time(b['cpu_us'])}")
        if "worst_us" in b:
            extra.append(f"worst {fmt_time(b['worst_us'])}")
        if b.get("waits", 0) >= 0.1:
            extra.append(f"blocked {b['waits']:.0f}x")
        if extra:
            value += " (" + ", ".join(extra) + ")"
        verdict = "met" if us / 1000 < HANDLER_BUDGET_MS else "MISSED"
        statistic = "median" if "median_us" in b else "mean"
        rows.append((names.get(key, key), value, "", f"< {HANDLER_BUDGET_MS:.0f} ms ({statistic})", verdict))
        if "allocs_per_tick" in b and key in ("Timer1_tick", "Timer_n_tick"):
            rows.append(("  allocations per tick, mean over the run", f"{b['allocs_per_tick']:.2f}", "", "(info)", ""))

    tick_names = {
        "Timer1_Timer without the step": "Timer1 tick without the step: allocations",
        "Timer1_Timer with the step": "Timer1 tick with the step: allocations",
        "Timer_n_Timer, the caption the same": "Timer_n tick, same whole second: allocations",
        "Timer_n_Timer, the caption changing": "Timer_n tick, new whole second: allocations",
    }
    for key, t in ticks.items():
        beyond = t["total"] - t["strings"] - t["repaint"]
        parts = [f"{t['strings']} strings built"]
        if t["repaint"]:
            parts.append(f"{t['repaint']} Qt's repaint request")
        if t["qt_widgets"]:
            parts.append(f"{t['qt_widgets']} inside other Qt widget calls")
        if t["other"]:
            parts.append(f"{t['other']} other")
        rows.append((tick_names.get(key, key), f"{t['total']} ({', '.join(parts)})", "",
                     "none beyond its strings and Qt's repaint request", "met" if beyond == 0 else "MISSED"))

    cpus = os.cpu_count()
    print(f"{cpus} CPUs; load average (1 min) at the start and end of the start-up runs: "
          f"offscreen {loads[0]:.2f}, {loads[1]:.2f}; Xvfb {loads[2]:.2f}, {loads[3]:.2f}; "
          f"{load_average():.2f} at the end of all")
    if max(loads) > QUIET_LOAD_PER_CPU * cpus:
        print(f"WARNING: load average above {QUIET_LOAD_PER_CPU} per CPU during the start-up runs: the machine is not "
              "quiet, the wall times and their ratios are stretched; the instruction counts hold")
    print(table(rows))
    print("\nInstructions: the whole process under callgrind, all threads, from its exec to its first paint; callgrind's "
          f"files are in {os.path.join(build, 'callgrind')} (bench/startup_phases.py FLOOR LESSON splits them into phases; with first_screen-*.out as FLOOR it shows what the program adds to its first screen). Times are wall "
          "clock; a start-up ratio (or the largest configuration's extra) is the median over neighbouring runs. \"cpu\" is the handler thread's "
          "processor time; \"blocked\" counts the times per call the thread waited (Qt's paint worker threads, the "
          "disk).")
    print("Ticks are traced as the event loop runs them, the previous tick's repaint done. \"Qt's repaint request\" "
          "is Qt's record of the area to paint again and its posted update event: every change on screen costs it.")


if __name__ == "__main__":
    main()
