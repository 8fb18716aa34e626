#!/usr/bin/env bash
# Builds the benchmarks (RelWithDebInfo, in build-bench/) and runs them all; each run
# ends with its table. Pass --quick for a short trial run, --faults for the hostile
# pages only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-bench -j2 --target bench_runner bench_faults
quick=()
faults_only=false
for argument in "$@"; do
  case "$argument" in
    --quick) quick=(--quick) ;;
    --faults) faults_only=true ;;
  esac
done
if ! $faults_only; then
  build-bench/bench/bench_runner "${quick[@]}"
fi
exec build-bench/bench/bench_faults "${quick[@]}"
