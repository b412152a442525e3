#!/usr/bin/env bash
# run-fuzzer.sh <target> <work corpus> <seed corpus> <seconds> [libFuzzer flags...]
set -euo pipefail
target=$1 work=$2 seeds=$3 seconds=$4
shift 4
mkdir -p "$work"
dirs=("$work")
[[ -d "$seeds" ]] && dirs+=("$seeds")
# Findings land beside the work corpus, whatever folder the target works in.
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="${work%.corpus}-" "$@" "${dirs[@]}"
