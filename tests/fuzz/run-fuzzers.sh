#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time and prints, per target, its
# executions, coverage and whether it crashed.
#
#   tests/fuzz/run-fuzzers.sh BUILD_DIR [SECONDS] [TARGET...]
#
# Each target starts from its seeds and kept regressions plus the corpus it grew in
# earlier runs (BUILD_DIR/fuzz/corpus/NAME). An input taking over 1 s, a memory use over
# 2 GB or any sanitizer report counts as a crash; the input is kept as
# BUILD_DIR/fuzz/artifacts/NAME/crash-... (or timeout-..., oom-...). At most FUZZ_JOBS
# (default 4) targets run at once. Exits 1 when any target crashed.
set -uo pipefail

build=${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
jobs=${FUZZ_JOBS:-4}
here=$(cd "$(dirname "$0")" && pwd)
out="$build/fuzz"

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=()
  for program in "$build"/tests/fuzz/fuzz_*; do
    [[ -x "$program" ]] && targets+=("$(basename "$program" | sed 's/^fuzz_//')")
  done
fi
[[ ${#targets[@]} -gt 0 ]] || { echo "no fuzz targets in $build/tests/fuzz" >&2; exit 1; }

run_one() {
  local name=$1
  local corpus="$out/corpus/$name" artifacts="$out/artifacts/$name/" log="$out/logs/$name.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  local inputs=("$corpus")
  [[ -d "$here/seeds/$name" ]] && inputs+=("$here/seeds/$name")
  [[ -d "$here/regressions/$name" ]] && inputs+=("$here/regressions/$name")
  [[ "$name" == content ]] && inputs+=("$here/../../assets")  # the shipped content files
  BIBBLES_ASSETS="$here/../../assets" "$build/tests/fuzz/fuzz_$name" \
    -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "${inputs[@]}" > "$log" 2>&1
  echo $? > "$log.rc"
}
export -f run_one
export out here seconds build

echo "fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

failed=0
printf '%-22s %12s %8s %8s  %s\n' target executions cov features result
for name in "${targets[@]}"; do
  log="$out/logs/$name.log"
  rc=$(cat "$log.rc" 2>/dev/null || echo 1)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -aoE 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -aoE 'ft: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
  result=ok
  if [[ "$rc" != 0 ]]; then
    failed=1
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    result="CRASH ${artifact:-(see $log)}"
  fi
  printf '%-22s %12s %8s %8s  %s\n' "$name" "${execs:--}" "${cov:--}" "${ft:--}" "$result"
done
exit $failed
