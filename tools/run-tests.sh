#!/bin/sh
# The whole test suite: optimised build, then the sanitizer build, each built and run by CTest.
# The libFuzzer preset is configured too (its corpora replay in both builds above), so a change
# that breaks the fuzz build's configuration fails here rather than when someone fuzzes.
set -e
cd "$(dirname "$0")/.."
tools/deps.sh
for preset in default asan; do
  cmake --preset $preset >/dev/null
  cmake --build --preset $preset
  ctest --preset $preset
done
cmake --preset fuzz >/dev/null
