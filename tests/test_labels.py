#!/usr/bin/env python3
"""Writes the ctest labels of every test of a GoogleTest binary.

Run by ctest (tests/test_labels.cmake) after the tests are discovered: lists
the binary's tests with their source files and writes one CMake variable per
test, "mapfeed_label_<suite>.<name>", holding its labels:

  unit      every test outside tests/e2e and tests/hostile
  e2e       tests/e2e: whole runs of the built programs
  hostile   tests/hostile: damaged data sets, kills and faults
  postgres  needs a PostgreSQL cluster: the files that start one, and the
            cases of the two-engine tables that run on PostgreSQL (_pg)

usage: test_labels.py <test binary> <tests folder> <output .cmake file>
"""
import json
import os
import re
import subprocess
import sys
import tempfile


def folder_label(path, tests_dir):
    relative = os.path.relpath(path, tests_dir).split(os.sep)
    return relative[0] if relative[0] in ("e2e", "hostile") else "unit"


def starts_a_cluster(path, cache):
    if path not in cache:
        with open(path, encoding="utf-8") as source:
            cache[path] = '#include "support/pg_cluster.hpp"' in source.read()
    return cache[path]


def main():
    binary, tests_dir, output = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as scratch:
        listing = os.path.join(scratch, "tests.json")
        subprocess.run([binary, "--gtest_list_tests", "--gtest_output=json:" + listing],
                       check=True, stdout=subprocess.DEVNULL)
        with open(listing, encoding="utf-8") as f:
            suites = json.load(f)["testsuites"]
    cache = {}
    lines = []
    for suite in suites:
        for test in suite["testsuite"]:
            name = suite["name"] + "." + test["name"]
            labels = [folder_label(test["file"], tests_dir)]
            if starts_a_cluster(test["file"], cache) or re.search(r"_pg(/|$)", name):
                labels.append("postgres")
            lines.append('set("mapfeed_label_%s" "%s")\n' % (name, ";".join(labels)))
    with open(output, "w", encoding="utf-8") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
