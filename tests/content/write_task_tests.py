#!/usr/bin/env python3
"""Write content/tests/NN.txt for every task: its example and its boundary inputs, each with what
the model solution prints (built by g++). check_programs.py verifies the files; run this after a
task's condition, ranges or solution changed, and read the difference before committing it.

Usage: write_task_tests.py CONTENT_DIR [TASK...]
"""

import subprocess
import sys
import tempfile
from pathlib import Path

import check_programs
import task_references

HEADER = """# Tests of task {task}: its example, then every combination of the ends of its inputs' ranges
# (with zero and -1 where a range holds them). Format: docs/content-format.md.
"""


def main(argv):
    if len(argv) < 2:
        print(f"usage: {argv[0]} CONTENT_DIR [TASK...]", file=sys.stderr)
        return 2
    content = Path(argv[1])
    wanted = {int(t) for t in argv[2:]}
    for path in sorted((content / "tasks").glob("*.txt")):
        case = check_programs.task_case(path, path.name)
        if wanted and case.task not in wanted:
            continue
        inputs = list(dict.fromkeys([case.stdin.strip()] + task_references.TASKS[case.task].boundary_inputs()))
        with tempfile.TemporaryDirectory(prefix="task_tests_") as tmp:
            src, exe = Path(tmp, "prog.cpp"), Path(tmp, "prog")
            src.write_text(case.source, encoding="utf-8")
            subprocess.run(["g++", "-std=c++17", "-O0", str(src), "-o", str(exe)], check=True)
            lines = [HEADER.format(task=case.task)]
            for stdin in inputs:
                output, why = check_programs.run(exe, stdin + "\n", tmp)
                if why:
                    print(f"{path.name}: input '{stdin}': {why}", file=sys.stderr)
                    return 1
                lines.append(f"> {stdin}\n" + "".join(line.rstrip() + "\n" for line in output.strip().splitlines()))
        (content / "tests").mkdir(exist_ok=True)
        (content / "tests" / path.name).write_text("".join(lines), encoding="utf-8", newline="\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
