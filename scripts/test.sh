#!/usr/bin/env bash
# Builds, then runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
# Two at a time: each test has its own loopback server on a free port and each
# end-to-end test its own X display, so they do not meet.
ctest --test-dir build --output-on-failure --timeout 600 --parallel 2 "$@"
