#!/usr/bin/env python3
"""Where the lesson's start-up instructions go beyond the floor's: splits two callgrind profiles
that bench/run leaves in build-bench/callgrind/ into phases and prints them side by side.

Usage: bench/startup_phases.py FLOOR.out LESSON.out

Every function's own instructions go to the innermost phase that calls it; a function called
from several places is shared among its callers in proportion to what each call cost. The
costs every Qt program pays once, wherever it first needs them, are marked "once".
"""
import collections
import os
import re
import sys

# (label, function name prefixes); a phase called inside another is counted apart from it
PHASES = [
    ("once: font database (fontconfig reads its configuration and cache)", ["QFontDatabasePrivate::ensureFontDatabase("]),
    ("once: image format plugins scanned (the menu bar's extension icon)", ["QImageReader::format("]),
    ("fonts: a font resolved and loaded", ["QFontDatabasePrivate::findFont("]),
    ("first frame painted", ["QWidgetRepaintManager::paintAndFlush("]),
    ("content loaded (texts, tasks)", ["lesson::loadContent("]),
    ("content texts read when first read", ["lesson::TextArray::text("]),
    ("lesson window created", ["LessonWindow::LessonWindow("]),
    ("lesson window's Form_Load", ["LessonWindow::Form_Load("]),
    ("tasks window created (hidden)", ["TasksWindow::TasksWindow(", "TasksWindow::Form_Load("]),
    ("focus window created (hidden)", ["Windows::focusWindow("]),
    ("task levels window created (hidden)", ["Windows::taskLevelsWindow("]),
    ("picture window created (hidden)", ["Windows::pictureWindow("]),
    ("text boxes (QPlainTextEdit)", ["QPlainTextEdit::QPlainTextEdit("]),
    ("text set into a text box", ["ui::TextBox::setText("]),
    ("lists (ListBox)", ["ui::ListBox::ListBox("]),
    ("menu bar's extension icon read", ["QPixmapIconEngine::addFile("]),
    ("main window base, menu bar, show", ["QMainWindow::QMainWindow(", "QMainWindow::menuBar(", "QWidget::showMaximized("]),
    ("polish", ["QWidget::ensurePolished("]),
    ("QApplication created", ["QApplication::QApplication("]),
    ("event loop before the first paint", ["QCoreApplication::exec("]),
    ("main", ["main", "runLessonPlayer("]),
]
BEFORE_MAIN = "before main: loader, relocations, static constructors"


def parse(path):
    """Each function's own instructions and each call's inclusive instructions (caller, callee)."""
    names = {}

    def name(token):
        m = re.match(r"\((\d+)\)(?: (.*))?", token)
        if not m:
            return token
        if m.group(2) is not None:
            names[m.group(1)] = m.group(2)
        return names[m.group(1)]

    own = collections.Counter()
    calls = collections.Counter()
    function = callee = None
    cost_of_call = False
    with open(path) as f:
        for line in f:
            if line.startswith("fn="):
                function = name(line[3:].rstrip("\n"))
            elif line.startswith("cfn="):
                callee = name(line[4:].rstrip("\n"))
            elif line.startswith("calls="):
                cost_of_call = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                fields = line.split()
                if len(fields) < 2:
                    continue
                if cost_of_call:
                    calls[(function, callee)] += int(fields[1])
                    cost_of_call = False
                else:
                    own[function] += int(fields[1])
    return own, calls


def phase_of(function):
    for label, prefixes in PHASES:
        if any(function.startswith(p) for p in prefixes):
            return label
    return None


def split(path):
    own, calls = parse(path)
    callers = collections.defaultdict(list)
    for (caller, callee), cost in calls.items():
        if caller != callee:
            callers[callee].append((caller, cost))
    functions = set(own) | {f for call in calls for f in call}
    phase = {f: phase_of(f) for f in functions}
    share = {f: {phase[f] or BEFORE_MAIN: 1.0} for f in functions}
    # Recursion makes the call graph cyclic: repeat until the shares settle.
    for _ in range(60):
        for f in functions:
            total = sum(cost for _, cost in callers[f])
            label = phase[f]
            if label or not total:
                continue
            mixed = collections.Counter()
            for caller, cost in callers[f]:
                for outer, weight in share[caller].items():
                    mixed[outer] += weight * cost / total
            share[f] = mixed
    phases = collections.Counter()
    for f, cost in own.items():
        for label, weight in share[f].items():
            phases[label] += cost * weight
    return phases, sum(own.values()), functions


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    floor, floor_total, _ = split(sys.argv[1])
    lesson, lesson_total, functions = split(sys.argv[2])
    # A phase whose functions were renamed away would count as nothing: said, for the lesson's profile.
    is_lesson = any(f.startswith("runLessonPlayer(") for f in functions)
    for label, prefixes in PHASES:
        if is_lesson and not any(f.startswith(p) for f in functions for p in prefixes):
            print(f"note: no function of the phase \"{label}\" ran in the lesson ({', '.join(prefixes)})", file=sys.stderr)
    rows = [(label, lesson[label] / 1e6, floor[label] / 1e6) for label in set(floor) | set(lesson)]
    rows.sort(key=lambda r: r[2] - r[1])
    width = max(len(r[0]) for r in rows)
    # Named after their files (floor-offscreen.out: "floor"), as either may be the first screen's.
    names = [os.path.basename(path).split("-")[0][:12] for path in sys.argv[2:0:-1]]
    print(f"{'phase':{width}}  {names[0]:>12}  {names[1]:>12}  {'extra':>7}  (millions of instructions)")
    for label, l, f in rows:
        if abs(l - f) >= 0.05 or max(l, f) >= 0.5:
            print(f"{label:{width}}  {l:12.2f}  {f:12.2f}  {l - f:+7.2f}")
    print(f"{'total':{width}}  {lesson_total / 1e6:12.2f}  {floor_total / 1e6:12.2f}  {(lesson_total - floor_total) / 1e6:+7.2f}")


if __name__ == "__main__":
    main()
