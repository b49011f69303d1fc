#!/usr/bin/env python3
"""Checks every `#include "..."` of the source tree against the "may use" table of
docs/architecture.md (the fenced block after the line "<!-- include rules -->").

A line of the table is a folder and what a file below it may include: folders (ending in "/") or
single files; an entry starting with "!" takes out what a shorter entry lets in. The longest
matching folder of the table applies to a file. A file in a tests/, fuzz/, bench/ or tools/
folder may also include the tests/ folders of what its folder may use (their fixtures).

The link graph keeps libraries from linking what they may not use; this check also catches an
include of a header-only piece, which links nothing.

    check_includes.py [--root DIR] [--rules FILE]   exit 0 clean, 1 a forbidden include, 2 bad table
    check_includes.py --self-test                   the check on a small tree of its own
"""

import argparse
import os
import re
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")
HELPER_FOLDERS = {"tests", "fuzz", "bench", "tools"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
MARKER = "<!-- include rules -->"


def read_rules(path):
    """The table as {folder: [entry, ...]}, from the first fenced block after the marker."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = lines.index(MARKER)
    except ValueError:
        raise SystemExit(f"{path}: no line {MARKER!r}") from None
    rules, inside = {}, False
    for line in lines[start + 1:]:
        if line.startswith("```"):
            if inside:
                break
            inside = True
            continue
        if not inside:
            continue
        text = line.split("#", 1)[0].split()
        if not text:
            continue
        folder, entries = text[0], text[1:]
        if not folder.endswith("/"):
            raise SystemExit(f"{path}: rule folder {folder!r} must end in '/'")
        rules[folder] = entries
    if not rules:
        raise SystemExit(f"{path}: the include rules block is empty")
    return rules


def rule_for(rules, path):
    best = None
    for folder in rules:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def allowed(entries, target):
    """Whether the longest entry matching `target` lets it in."""
    best, verdict = -1, False
    for e in entries:
        negative = e.startswith("!")
        name = e[1:] if negative else e
        match = target.startswith(name) if name.endswith("/") else target == name
        if match and len(name) > best:
            best, verdict = len(name), not negative
    return verdict


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        # Build trees (wherever a preset put them) and hidden folders are not sources.
        dirnames[:] = [d for d in dirnames
                       if not d.startswith(".") and d != "build"
                       and not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt"))]
        for name in filenames:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def check(root, rules):
    """(problems, includes seen); each problem a line naming the file, the include and the rule."""
    problems, seen = [], 0
    for path in sorted(source_files(root)):
        folder = rule_for(rules, path)
        if folder is None:
            problems.append(f"{path}: no include rule covers this folder (docs/architecture.md)")
            continue
        entries = list(rules[folder])
        parts = path.split("/")[:-1]
        if HELPER_FOLDERS.intersection(parts):
            entries += [e + "tests/" for e in rules[folder] if e.endswith("/") and not e.startswith("!")]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                seen += 1
                name = m.group(1)
                # A name beside the including file is that file's folder's own.
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
                target = beside if os.path.isfile(os.path.join(root, beside)) else name
                if not allowed(entries, target):
                    problems.append(f'{path}:{number}: includes "{name}", which {folder} may not use')
    return problems, seen


def self_test():
    rules = {"core/": ["core/"], "ui/": ["ui/", "core/", "!core/private.h"]}
    files = {
        "core/a.h": '#include "core/b.h"\n',
        "core/b.h": "",
        "core/private.h": "",
        "core/tests/a_test.cpp": '#include "core/a.h"\n#include "../b.h"\n',
        "ui/w.cpp": '#include "core/a.h"\n#include "w.h"\n',
        "ui/w.h": "",
    }
    with tempfile.TemporaryDirectory() as root:
        def write(name, text):
            os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        for name, text in files.items():
            write(name, text)
        problems, seen = check(root, rules)
        assert problems == [] and seen == 5, (problems, seen)
        write("core/c.cpp", '// a layer below\n#include "ui/w.h"\n')
        write("ui/x.cpp", '#include "core/private.h"\n')
        write("other/y.cpp", "")
        problems, _ = check(root, rules)
        assert problems == [
            'core/c.cpp:2: includes "ui/w.h", which core/ may not use',
            "other/y.cpp: no include rule covers this folder (docs/architecture.md)",
            'ui/x.cpp:1: includes "core/private.h", which ui/ may not use',
        ], problems
    print("self-test passed")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--rules")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        self_test()
        return 0
    rules_file = args.rules or os.path.join(args.root, "docs", "architecture.md")
    try:
        rules = read_rules(rules_file)
    except SystemExit as e:
        print(e, file=sys.stderr)
        return 2
    problems, seen = check(args.root, rules)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) against the rules of {rules_file}", file=sys.stderr)
        return 1
    print(f"{seen} includes follow the rules of {rules_file}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
