#!/usr/bin/env python3
"""Compile and run every example program of the lesson content.

Usage: check_programs.py CONTENT_DIR

Point texts and definitions: each program's output must match the lines that
follow "Програмата извежда:". Tasks: the solution fed the "Пример:" input must
print the "Изход:" text, and the file must have the required sections; the
condition must state the range of every input that task_references.py names, and
the solution must give the answers of task_references.py for further inputs and
at the boundaries of those ranges.
Every program is built by g++ and by clang++ and must build without a warning;
a model solution must also convert floating-point results to integers explicitly,
and runs under UndefinedBehaviorSanitizer: an overflow fails it even where the
printed numbers happen to look right.
"""

import concurrent.futures
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from fractions import Fraction
from pathlib import Path

import task_references

OUTPUT_MARK = "Програмата извежда:"
INPUT_MARK = "Вход:"
EXAMPLE_MARK = "Пример:"
RESULT_MARK = "Изход"
SECTIONS = ("[hint]", "[condition]", "[solution]")
MAX_CONDITION_LINES = 9

COMPILERS = ("g++", "clang++")
FLAGS = ["-std=c++17", "-O0", "-Wall", "-Wextra", "-Werror"]
# Texts show an implicit conversion on purpose (a definition, a point); a model solution never does.
# GCC leaves float-cast-overflow out of "undefined"; a double too big for its int is as wrong.
SOLUTION_FLAGS = ["-Wfloat-conversion", "-fsanitize=undefined,float-cast-overflow", "-fno-sanitize-recover=all"]
COMPILE_TIMEOUT = 120
RUN_TIMEOUT = 10
WORKERS = 2


@dataclass
class Case:
    label: str
    source: str = None
    stdin: str = ""
    expected: str = None
    folded: bool = False  # tasks compare with whitespace folded
    task: int = None  # a task's number: its solution is also checked against the references
    problems: list = field(default_factory=list)


def find_programs(lines, base=0):
    """(start, end) line indexes of each program; end is the closing "}" line."""
    programs, problems = [], []
    i = 0
    while i < len(lines):
        if lines[i].startswith("#include"):
            end = next((j for j in range(i + 1, len(lines)) if lines[j] == "}"), None)
            if end is None:
                problems.append(f"program at line {base + i + 1} has no closing '}}' line")
                break
            programs.append((i, end))
            i = end
        i += 1
    return programs, problems


def read_lines(path):
    text = path.read_bytes().decode("utf-8")
    return [line.rstrip("\r") for line in text.split("\n")]


def explained_cases(path, rel):
    """Cases of a point text or a definition."""
    lines = read_lines(path)
    programs, problems = find_programs(lines)
    cases = [Case(f"{rel}", problems=[p]) for p in problems]

    first = programs[0][0] if programs else len(lines)
    if any(line.rstrip() == OUTPUT_MARK for line in lines[:first]):
        cases.append(Case(rel, problems=[f"'{OUTPUT_MARK}' before any program"]))

    for n, (start, end) in enumerate(programs):
        case = Case(f"{rel}:{start + 1}", source="\n".join(lines[start:end + 1]) + "\n")
        limit = programs[n + 1][0] if n + 1 < len(programs) else len(lines)
        j = end + 1
        while j < limit:
            line = lines[j]
            if line.rstrip() == OUTPUT_MARK:
                if case.expected is not None:
                    case.problems.append(f"second '{OUTPUT_MARK}' at line {j + 1}")
                    break
                block = []
                j += 1
                while j < limit and lines[j].strip():
                    block.append(lines[j])
                    j += 1
                case.expected = "\n".join(block)
                continue
            if line.startswith(INPUT_MARK) and case.expected is None:
                case.stdin = line[len(INPUT_MARK):].strip() + "\n"
            j += 1
        cases.append(case)
    return cases


def task_case(path, rel):
    """The one case of a task file: its structure and its solution."""
    lines = read_lines(path)
    case = Case(rel, folded=True, task=int(path.stem))
    if case.task not in task_references.TASKS:
        case.problems.append("task_references.py has no answers for this task")
    where = {}
    for i, line in enumerate(lines):
        if line.rstrip() in SECTIONS:
            if line.rstrip() in where:
                case.problems.append(f"{line.rstrip()} appears twice")
            where.setdefault(line.rstrip(), i)
    missing = [s for s in SECTIONS if s not in where]
    if missing:
        case.problems.append("missing " + ", ".join(missing))
        return case
    if not where["[hint]"] < where["[condition]"] < where["[solution]"]:
        case.problems.append("sections are not in the order [hint], [condition], [solution]")
        return case

    hint = lines[where["[hint]"] + 1:where["[condition]"]]
    condition = lines[where["[condition]"] + 1:where["[solution]"]]
    solution = lines[where["[solution]"] + 1:]
    while solution and not solution[-1].strip():
        solution.pop()  # a final line end is not a row

    if len(hint) != 1 or not hint[0].strip():
        case.problems.append(f"[hint] must be one non-empty line, has {len(hint)}")
    if len(condition) > MAX_CONDITION_LINES:
        case.problems.append(f"[condition] has {len(condition)} lines, at most {MAX_CONDITION_LINES}")

    examples = [line for line in condition if line.startswith(EXAMPLE_MARK)]
    results = [line for line in condition if line.startswith(RESULT_MARK)]
    if len(examples) != 1:
        case.problems.append(f"[condition] needs one '{EXAMPLE_MARK}' line, has {len(examples)}")
    if len(results) != 1:
        case.problems.append(f"[condition] needs one '{RESULT_MARK}' line, has {len(results)}")
    elif ":" not in results[0]:
        case.problems.append(f"'{RESULT_MARK}' line has no ':'")

    if case.task in task_references.TASKS:
        case.problems.extend(range_problems(task_references.TASKS[case.task], condition, examples))

    base = where["[solution]"] + 1
    programs, problems = find_programs(solution, base)
    case.problems.extend(problems)
    if not programs:
        if not problems:
            case.problems.append("[solution] has no program")
        return case

    start, end = programs[0]
    case.label = f"{rel}:{base + start + 1}"
    case.source = "\n".join(solution[start:end + 1]) + "\n"
    if len(examples) == 1 and len(results) == 1 and ":" in results[0]:
        case.stdin = examples[0][len(EXAMPLE_MARK):].strip() + "\n"
        case.expected = results[0].split(":", 1)[1]
    return case


def states(condition, number):
    """Whether the condition writes `number` as a number of its own (not a part of a longer one)."""
    return re.search(r"(?<![\w.-])" + re.escape(number) + r"(?!\w|\.\d)", " ".join(condition)) is not None


def range_problems(task, condition, examples):
    """Why the condition and the references disagree on what the inputs may be."""
    problems = [f"[condition] does not state the bound {bound} of input {k}"
                for k, r in enumerate(task.ranges, 1) for bound in (r.low, r.high) if not states(condition, bound)]
    tried = [line[len(EXAMPLE_MARK):].strip() for line in examples] + task.inputs
    problems += [f"input '{stdin}' lies outside the stated ranges" for stdin in tried if not task.allows(stdin)]
    return problems


def collect(content):
    cases = []
    for folder in ("points", "glossary", "material", "authors", "tasks"):
        for path in sorted((content / folder).glob("*.txt")):
            rel = f"{folder}/{path.name}"
            try:
                if folder == "tasks":
                    cases.append(task_case(path, rel))
                else:
                    cases.extend(explained_cases(path, rel))
            except UnicodeDecodeError as err:
                cases.append(Case(rel, problems=[f"not UTF-8: {err}"]))
    return cases


def normalized_lines(text):
    lines = [line.rstrip() for line in text.replace("\r\n", "\n").split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def compare(case, output):
    """None when the output matches, else why not."""
    if case.folded:
        want, got = " ".join(case.expected.split()), " ".join(output.split())
        return None if want == got else f"expected '{want}', got '{got}'"
    want, got = normalized_lines(case.expected), normalized_lines(output)
    for k, (w, g) in enumerate(zip(want, got), 1):
        if w != g:
            return f"output line {k}: expected '{w}', got '{g}'"
    if len(want) != len(got):
        return f"expected {len(want)} output lines, got {len(got)}"
    return None


TWO_DECIMALS = re.compile(r"-?\d+\.\d\d")
HALF_HUNDREDTH = Fraction(1, 200)
FLOAT_SLACK = 1e-9  # the references computed in floating point carry this much error at most


def compare_answers(expected, output):
    """None when the printed tokens give the expected answers (task_references.py), else why not."""
    got = output.split()
    if len(got) != len(expected):
        return f"expected {len(expected)} values {expected}, got '{' '.join(got)}'"
    for k, (want, token) in enumerate(zip(expected, got), 1):
        if isinstance(want, task_references.Real):
            if not TWO_DECIMALS.fullmatch(token):
                return f"value {k}: '{token}' is not a number with two decimals"
            if token.startswith("-") and Fraction(token) == 0:
                return f"value {k}: prints a negative zero '{token}'"
            if abs(Fraction(token) - Fraction(want.value)) > HALF_HUNDREDTH + Fraction(FLOAT_SLACK):
                return f"value {k}: expected {want}, got {token}"
        elif token != str(want):
            return f"value {k}: expected '{want}', got '{token}'"
    return None


def run(exe, stdin, tmp):
    """(output, None) or (None, why the run failed)."""
    try:
        done = subprocess.run([str(exe)], cwd=tmp, input=stdin.encode("utf-8"),
                              capture_output=True, timeout=RUN_TIMEOUT)
    except subprocess.TimeoutExpired:
        return None, f"still running after {RUN_TIMEOUT} s"
    if done.returncode != 0:
        said = done.stderr.decode("utf-8", "replace").strip().splitlines()
        return None, f"exit code {done.returncode}" + (f": {said[0].replace(f'{tmp}/', '')}" if said else "")
    return done.stdout.decode("utf-8", "replace"), None


def build_and_run(case, compiler, tmp):
    """None when the program builds cleanly and prints what the text says, else why not."""
    src, exe = Path(tmp, "prog.cpp"), Path(tmp, f"prog-{compiler}")
    src.write_text(case.source, encoding="utf-8")
    flags = FLAGS + (SOLUTION_FLAGS if case.folded else [])
    try:
        built = subprocess.run([compiler] + flags + [str(src), "-o", str(exe)], cwd=tmp,
                               capture_output=True, timeout=COMPILE_TIMEOUT)
    except subprocess.TimeoutExpired:
        return "compilation timed out"
    if built.returncode != 0:
        errors = built.stderr.decode("utf-8", "replace").splitlines()
        first = next((e for e in errors if "error" in e), errors[0] if errors else "")
        return "does not build cleanly: " + first.replace(str(src), "prog.cpp")
    output, why = run(exe, case.stdin, tmp)
    if why:
        return why
    if case.expected is not None:
        why = compare(case, output)
        if why:
            return why
    if case.task is None:
        return None
    task = task_references.TASKS[case.task]
    for stdin in [case.stdin.strip()] + task.inputs + task.boundary_inputs():
        try:
            expected = task_references.answers(case.task, stdin)
        except (TypeError, ValueError, ArithmeticError) as err:
            return f"input '{stdin}': task_references.py cannot answer it ({err})"
        output, why = run(exe, stdin + "\n", tmp)
        why = why or compare_answers(expected, output)
        if why:
            return f"input '{stdin}': {why}"
    return None


def check(case):
    """Returns (passed, reason)."""
    if case.problems:
        return False, "; ".join(case.problems)
    with tempfile.TemporaryDirectory(prefix="content_prog_") as tmp:
        for compiler in COMPILERS:
            why = build_and_run(case, compiler, tmp)
            if why:
                return False, f"{compiler}: {why}"
    return True, ""


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} CONTENT_DIR", file=sys.stderr)
        return 2
    content = Path(argv[1])
    if not content.is_dir():
        print(f"{content}: not a folder", file=sys.stderr)
        return 2

    cases = collect(content)
    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=WORKERS) as pool:
        for case, (ok, reason) in zip(cases, pool.map(check, cases)):
            if ok:
                passed += 1
                print(f"PASS {case.label}")
            else:
                failed += 1
                print(f"FAIL {case.label}: {reason}")
            sys.stdout.flush()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
