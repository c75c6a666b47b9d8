#!/usr/bin/env python3
"""The companion's end-to-end tests, every file of them: all the tests, those named on the
command line as unittest takes them (test_compare.Compare, say), or one shard of them
(--shard K/N) so that N processes run beside each other. Reads what cli_support.py reads."""

import importlib
import sys
import unittest

# By command and concern; the shards take their tests from all of them together.
TEST_MODULES = ["test_arguments", "test_bench", "test_compare", "test_compare_in_browser",
                "test_faults", "test_languages", "test_outputs", "test_report"]


def test_classes():
    """The test classes of every file, each where it is defined (not where it is imported)."""
    modules = [importlib.import_module(name) for name in TEST_MODULES]
    return [case for module in modules for case in vars(module).values()
            if isinstance(case, type) and issubclass(case, unittest.TestCase)
            and case.__module__ == module.__name__]


def shard_of_tests(shard):
    """Every N-th test ("K/N": the tests K, K + N, ... in the order of their classes' names and
    their own), so that N processes together run each test once."""
    index, count = (int(part) for part in shard.split("/"))
    if not 1 <= index <= count:
        raise SystemExit(f"--shard {shard}: K/N with 1 <= K <= N")
    loader = unittest.TestLoader()
    classes = sorted(test_classes(), key=lambda case: case.__name__)
    tests = [test for case in classes for test in loader.loadTestsFromTestCase(case)]
    return unittest.TestSuite(tests[index - 1::count])


def run_tests():
    """One shard (--shard K/N), the tests named on the command line, or all of them."""
    if len(sys.argv) == 3 and sys.argv[1] == "--shard":
        suite = shard_of_tests(sys.argv[2])
        print(f"shard {sys.argv[2]}: {suite.countTestCases()} tests", file=sys.stderr)
        return unittest.TextTestRunner(verbosity=2).run(suite)
    if len(sys.argv) > 1:
        return unittest.main(module=None, verbosity=2, exit=False).result
    return unittest.TextTestRunner(verbosity=2).run(shard_of_tests("1/1"))


def main():
    # Under Wine the prefix is WINEPREFIX's, a copy of the test's own (tests/in_wine_prefix.sh).
    return 0 if run_tests().wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
