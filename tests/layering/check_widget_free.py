#!/usr/bin/env python3
"""Fails when one of the given programs loads Qt Widgets.

Each argument is a program built from widget-free libraries only. `ldd` lists every shared library
the program loads, directly or through another library, so a widget library pulled in by any
dependency is caught. Qt Core must be in the list, which shows that `ldd` could read the program.
"""
import subprocess
import sys


def loaded_libraries(program):
    result = subprocess.run(["ldd", program], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"ldd {program} failed: {result.stderr.strip()}")
    return [line.split()[0] for line in result.stdout.splitlines() if line.strip()]


def main():
    if len(sys.argv) < 2:
        print("usage: check_widget_free.py PROGRAM...")
        return 2
    problems = []
    for program in sys.argv[1:]:
        try:
            libraries = loaded_libraries(program)
        except (OSError, RuntimeError) as e:
            problems.append(str(e))
            continue
        if not any(name.startswith("libQt6Core.so") for name in libraries):
            problems.append(f"{program}: Qt Core is not among the loaded libraries; cannot tell")
        for name in libraries:
            if name.startswith("libQt6Widgets.so"):
                problems.append(f"{program}: a widget-free program loads {name}")
    for p in problems:
        print(p)
    print(f"widget-free programs: {len(problems)} problem(s) in {len(sys.argv) - 1} program(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
