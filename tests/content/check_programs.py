#!/usr/bin/env python3
"""Compile and run every example program of the lesson content.

Usage: check_programs.py CONTENT_DIR

Point texts and definitions: each program's output must match the lines that
follow "Програмата извежда:". Tasks: the solution fed the "Пример:" input must
print the "Изход:" text, and the file must have the required sections; the
condition must state the range of every input that task_references.py names, and
the solution must give the answers of task_references.py for further inputs and
at the boundaries of those ranges. No such input may have an answer whose exact
value is a tie at two decimals: compilers' libraries print a tie either way.
Each task's tests (tests/NN.txt) must hold its example and its boundary inputs,
with outputs that agree with task_references.py and that the solution prints.
Every program is built by g++ and by clang++ and must build without a warning;
a model solution must also convert floating-point results to integers explicitly,
and runs under UndefinedBehaviorSanitizer: an overflow fails it even where the
printed numbers happen to look right.
"""

import concurrent.futures
import math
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
    tests: dict = None  # a task's tests: input line -> expected output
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
        task = task_references.TASKS[case.task]
        case.problems.extend(range_problems(task, condition, examples))
        tried = [line[len(EXAMPLE_MARK):].strip() for line in examples] + task.inputs + task.boundary_inputs()
        case.problems.extend(tie_problems(case.task, tried))
        case.tests = task_tests(path.parent.parent / "tests" / path.name, case.task, examples, case.problems)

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


def halfway(value):
    """Whether `value` lies exactly halfway between two hundredths (within the references' error
    when they work in floating point)."""
    hundredths = Fraction(value) * 100
    off = abs(hundredths - math.floor(hundredths) - Fraction(1, 2))
    return off == 0 if isinstance(value, Fraction) else off < FLOAT_SLACK * 100


def tie_problems(task, inputs):
    """The inputs whose exact answer is a tie at two decimals: glibc prints 0.125 as 0.12, the C
    runtime of many MinGW installs as 0.13, so no printed answer is right for both."""
    problems = []
    for stdin in inputs:
        try:
            expected = task_references.answers(task, stdin)
        except (TypeError, ValueError, ArithmeticError):
            continue  # build_and_run names it
        problems += [f"input '{stdin}': answer {k} is exactly {float(want.value)}, a tie at two decimals"
                     for k, want in enumerate(expected, 1)
                     if isinstance(want, task_references.Real) and halfway(want.value)]
    return problems


TEST_INPUT = "> "


def parse_tests(text):
    """([(input, expected output)], problems) of a tests file: "> " and an input line, then its
    output lines; '#' lines are comments and blank lines are ignored."""
    tests, problems = [], []
    for number, line in enumerate(text.split("\n"), 1):
        line = line.rstrip("\r").rstrip()
        if not line or line.startswith("#"):
            continue
        if line.startswith(">"):
            stdin = line[len(TEST_INPUT):].strip()
            if not line.startswith(TEST_INPUT) or not stdin:
                problems.append(f"line {number}: an input line is '> ' and the input")
            elif tests and not tests[-1][1]:
                problems.append(f"line {number}: the test before has no expected output")
            tests.append((stdin, []))
        elif not tests:
            problems.append(f"line {number}: output before the first '> ' input line")
        else:
            tests[-1][1].append(line)
    if tests and not tests[-1][1]:
        problems.append("the last test has no expected output")
    return [(stdin, "\n".join(lines)) for stdin, lines in tests], problems


def task_tests(path, task, examples, problems):
    """The tests of `task` ({input: expected}) from `path`, checked against the example, the
    boundary inputs and the references; what is wrong goes to `problems`."""
    rel = f"tests/{path.name}"
    try:
        tests, parse_problems = parse_tests(path.read_bytes().decode("utf-8"))
    except FileNotFoundError:
        problems.append(f"{rel} is missing")
        return None
    except UnicodeDecodeError as err:
        problems.append(f"{rel}: not UTF-8: {err}")
        return None
    problems.extend(f"{rel}: {p}" for p in parse_problems)
    wanted = list(dict.fromkeys([line[len(EXAMPLE_MARK):].strip() for line in examples]
                                + task_references.TASKS[task].boundary_inputs()))
    inputs = [stdin for stdin, _ in tests]
    if inputs != wanted:
        problems.append(f"{rel}: the inputs must be the example and the boundary inputs, in order: {wanted}")
    for stdin, expected in tests:
        try:
            why = compare_answers(task_references.answers(task, stdin), expected)
        except (TypeError, ValueError, ArithmeticError) as err:
            why = f"task_references.py cannot answer it ({err})"
        if why:
            problems.append(f"{rel}: input '{stdin}': {why}")
    return dict(tests)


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
    tasks = {path.name for path in (content / "tasks").glob("*.txt")}
    cases.extend(Case(f"tests/{path.name}", problems=["no task of this number"])
                 for path in sorted((content / "tests").glob("*.txt")) if path.name not in tasks)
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


def compare_printed(expected, output):
    """None when `output` gives the printed answer `expected` of a tests file, else why not, by the
    rules of compare_answers: a number written with two decimals is a real answer of that value."""
    return compare_answers([task_references.Real(Fraction(token)) if TWO_DECIMALS.fullmatch(token) else token
                            for token in expected.split()], output)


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
        if not why and case.tests and stdin in case.tests:
            why = compare_printed(case.tests[stdin], output)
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
