#!/usr/bin/env python3
"""Single-point mutation testing: applies each mutant of a list to a copy of the source tree,
one at a time, rebuilds the test suites it names, runs them and reports which mutants a suite
killed (a failing or hanging suite) and which survived. The work tree itself is never touched.

    tools/mutants/mutate.py [--list FILE] [--work DIR] [--only WORD] [--jobs N]

The list (default: mutants.txt beside this script) holds blocks of three lines:

    [area] path/of/file.cpp suite...     suites: engine app battle bridge screens (the *_tests)
    - the text as it is in the file (exactly once)
    + the text of the mutant

Lines starting with '#' and blank lines are skipped. --work keeps the copy and its build in DIR
(default: a new folder under /tmp), so a second run over the same tree builds less.
"""
import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
SUITE_TIMEOUT = 300  # seconds; a suite that runs longer counts as killed (a hang)


def read_mutants(path):
    mutants, header, old = [], None, None
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("["):
            area, rest = line[1:].split("]", 1)
            fields = rest.split()
            header = (area, fields[0], fields[1:], number)
        elif line.startswith("- "):
            old = line[2:]
        elif line.startswith("+ ") and header and old is not None:
            area, file, suites, at = header
            mutants.append({"id": len(mutants) + 1, "area": area, "file": file, "suites": suites,
                            "old": old, "new": line[2:], "line": at})
            header, old = None, None
        else:
            sys.exit(f"{path}:{number}: not a mutant line: {line}")
    return mutants


def copy_tree(work):
    files = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True, capture_output=True).stdout
    for name in files.decode().split("\0"):
        if not name or not (ROOT / name).is_file():
            continue
        target = work / name
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_bytes() != (ROOT / name).read_bytes():
            shutil.copyfile(ROOT / name, target)  # a new time stamp, so that the build sees it
            shutil.copymode(ROOT / name, target)


def run(command, cwd, timeout=None):
    try:
        done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=timeout)
        return done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired:
        return "timeout", ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", type=pathlib.Path, default=HERE / "mutants.txt")
    parser.add_argument("--work", type=pathlib.Path)
    parser.add_argument("--only", help="only mutants whose area or file contains this")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()

    mutants = read_mutants(args.list)
    if args.only:
        mutants = [m for m in mutants if args.only in m["area"] or args.only in m["file"]]
    work = args.work or pathlib.Path(tempfile.mkdtemp(prefix="kestrova-mutants-"))
    work.mkdir(parents=True, exist_ok=True)
    copy_tree(work)
    for m in mutants:
        text = (work / m["file"]).read_text()
        if text.count(m["old"]) != 1:
            sys.exit(f"{args.list}:{m['line']}: the text is {text.count(m['old'])} times in {m['file']}, not once")

    build = work / "build"
    suites = sorted({s for m in mutants for s in m["suites"]})
    targets = [f"{s}_tests" for s in suites]
    print(f"copy and build in {work}", flush=True)
    code, out = run(["cmake", "-S", str(work), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                     "-DKESTROVA_BENCH=OFF"], work)
    if code != 0:
        sys.exit(out)
    code, out = run(["cmake", "--build", str(build), "-j", str(args.jobs), "--target", "assets", *targets], work)
    if code != 0:
        sys.exit("the unmutated tree does not build:\n" + out[-4000:])
    for target in targets:  # every suite passes before any mutant
        code, out = run([str(build / "tests" / target)], build, SUITE_TIMEOUT)
        if code != 0:
            sys.exit(f"{target} fails on the unmutated tree:\n" + out[-4000:])

    results = []
    for m in mutants:
        path = work / m["file"]
        original = path.read_text()
        path.write_text(original.replace(m["old"], m["new"]))
        started = time.time()
        try:
            code, out = run(["cmake", "--build", str(build), "-j", str(args.jobs), "--target",
                             *[f"{s}_tests" for s in m["suites"]]], work)
            if code != 0:
                verdict = "no build"
            else:
                verdict = "survived"
                for suite in m["suites"]:
                    code, out = run([str(build / "tests" / f"{suite}_tests")], build, SUITE_TIMEOUT)
                    if code != 0:
                        verdict = f"killed by {suite}" + (" (hang)" if code == "timeout" else "")
                        break
        finally:
            path.write_text(original)
        results.append((m, verdict))
        print(f"{m['id']:3} {m['area']:16} {verdict:22} {time.time() - started:5.0f} s  {m['file']}: "
              f"{m['old'].strip()[:50]} -> {m['new'].strip()[:50]}", flush=True)

    print("\narea              killed / mutants")
    areas = {}
    for m, verdict in results:
        counted = areas.setdefault(m["area"], [0, 0])
        counted[1] += verdict != "no build"
        counted[0] += verdict.startswith("killed")
    for area, (killed, total) in sorted(areas.items()):
        print(f"{area:16} {killed:4} / {total:<4} {100 * killed / max(total, 1):5.0f} %")
    killed = sum(k for k, _ in areas.values())
    total = sum(t for _, t in areas.values())
    print(f"{'all':16} {killed:4} / {total:<4} {100 * killed / max(total, 1):5.0f} %")
    survivors = [m for m, verdict in results if verdict == "survived"]
    if survivors:
        print("\nsurvivors:")
        for m in survivors:
            print(f"  {m['id']}: {m['file']}: {m['old'].strip()} -> {m['new'].strip()}")
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
