#!/usr/bin/env python3
"""The content test's own rules, tried on inputs it must refuse: a tie at two decimals, a malformed
or wrong tests file, a printed answer off by a hundredth, a broken model solution."""

import sys
import tempfile
import unittest
from pathlib import Path

import check_programs
import task_references

CONTENT = Path(__file__).resolve().parents[2] / "content"


class Ties(unittest.TestCase):
    def test_exact_halves_are_refused(self):
        cases = [
            (7, "1 1 8", ["input '1 1 8': answer 1 is exactly 0.125, a tie at two decimals"]),  # 1*1/8 days
            (4, "0.075 0.1", None),  # an input outside the range, but sqrt gives exactly 0.125
            (7, "1 1 7", []),
            (7, "6 10 8", []),  # 7.5 is 7.50 exactly, no tie
            (14, "-2.5", []),  # round's half is no printed tie: -3.00
        ]
        for task, stdin, expected in cases:
            with self.subTest(task=task, stdin=stdin):
                problems = check_programs.tie_problems(task, [stdin])
                if expected is None:
                    self.assertEqual(len(problems), 1, problems)
                else:
                    self.assertEqual(problems, expected)


class TestsFiles(unittest.TestCase):
    def test_malformed_files_are_named(self):
        cases = [
            ("> 6 10 8\n7.50 8\n# c\n\n> 1 1 1\n1.00 1\n", [("6 10 8", "7.50 8"), ("1 1 1", "1.00 1")], []),
            ("7.50 8\n> 6 10 8\n7.50 8\n", None, ["line 1: output before the first '> ' input line"]),
            (">6 10 8\n7.50 8\n", None, ["line 1: an input line is '> ' and the input"]),
            ("> 1\n> 2\n2\n", None, ["line 2: the test before has no expected output"]),
            ("> 1\n1\n> 2\n", None, ["the last test has no expected output"]),
        ]
        for text, tests, problems in cases:
            with self.subTest(text=text):
                got, why = check_programs.parse_tests(text)
                self.assertEqual(why, problems)
                if tests is not None:
                    self.assertEqual(got, tests)

    def check_file(self, text):
        with tempfile.TemporaryDirectory() as tmp:
            path = Path(tmp, "07.txt")
            path.write_text(text, encoding="utf-8")
            problems = []
            check_programs.task_tests(path, 7, ["Пример: 6 10 8"], problems)
            return problems

    def test_the_committed_file_passes(self):
        self.assertEqual(self.check_file((CONTENT / "tests" / "07.txt").read_text(encoding="utf-8")), [])

    def test_missing_inputs_and_wrong_answers_are_named(self):
        good = (CONTENT / "tests" / "07.txt").read_text(encoding="utf-8")
        without_last = good[:good.rindex("> ")]
        self.assertIn("the inputs must be the example and the boundary inputs", " ".join(self.check_file(without_last)))
        wrong = good.replace("> 1 1 1000\n0.00 1", "> 1 1 1000\n0.01 1")
        self.assertEqual(self.check_file(wrong), ["tests/07.txt: input '1 1 1000': value 1: expected 0.0010, got 0.01"])
        negative_zero = good.replace("> 1 1 1000\n0.00 1", "> 1 1 1000\n-0.00 1")
        self.assertEqual(self.check_file(negative_zero),
                         ["tests/07.txt: input '1 1 1000': value 1: prints a negative zero '-0.00'"])

    def test_printed_answers_compare_by_tokens(self):
        cases = [("7.50 8", "7.50\n8\n", None),
                 ("7.50 8", "7.50 9", "value 2: expected '8', got '9'"),
                 ("7.50 8", "7.51 8", "value 1: expected 7.5000, got 7.51"),
                 ("0.12 1", "0.13 1", "value 1: expected 0.1200, got 0.13"),
                 ("03:25:07", "3:25:07", "value 1: expected '03:25:07', got '3:25:07'"),
                 ("7.50 8", "7.5 8", "value 1: '7.5' is not a number with two decimals")]
        for expected, output, why in cases:
            with self.subTest(expected=expected, output=output):
                self.assertEqual(check_programs.compare_printed(expected, output), why)


class BrokenSolution(unittest.TestCase):
    def test_a_broken_model_solution_fails_its_tests(self):
        case = check_programs.task_case(CONTENT / "tasks" / "07.txt", "tasks/07.txt")
        self.assertEqual(case.problems, [])
        broken = check_programs.Case(**{**case.__dict__, "source": case.source.replace("(int)ceil(x)", "(int)x")})
        self.assertEqual(check_programs.check(broken), (False, "g++: expected '7.50 8', got '7.50 7'"))
        # The solution is held to each test's printed answer, not only to the references.
        case.tests["1 1 1000"] = "0.01 1"
        self.assertEqual(check_programs.check(case),
                         (False, "g++: input '1 1 1000': value 1: expected 0.0100, got 0.00"))


if __name__ == "__main__":
    sys.path.insert(0, str(Path(__file__).parent))
    unittest.main()
