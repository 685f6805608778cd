#!/usr/bin/python3
"""Lists the tests ctest skipped, each with the reason it gave.

    skipped.py JUNIT_FILE

JUNIT_FILE is what `ctest --output-junit` wrote. A GoogleTest case gives its
reason on the line after "Skipped"; a test the build does not run prints
"skipped: REASON".
"""
import sys
import xml.etree.ElementTree as ElementTree


def reason(output):
    lines = output.splitlines()
    for number, line in enumerate(lines):
        if line.startswith("skipped: "):
            return line[len("skipped: "):]
        if line.endswith(": Skipped") and number + 1 < len(lines):
            return lines[number + 1]
    return "no reason given"


def test_name(case):
    """The test's name without the value GoogleTest appends to a parameterised one."""
    return case.get("name").split("  # GetParam() = ")[0]


def main():
    cases = ElementTree.parse(sys.argv[1]).getroot().iter("testcase")
    skipped = [(test_name(case), reason(case.findtext("system-out") or ""))
               for case in cases if case.find("skipped") is not None]
    if skipped:
        print(f"{len(skipped)} tests skipped:")
    for name, why in sorted(skipped):
        print(f"  {name}: {why}")


main()
