#!/usr/bin/env bash
# Runs the same benches of two builds side by side: each bench of build A, then of build B, bench
# after bench, round after round, so that both builds meet the machine in the same state.
#
#   bench/compare_builds.sh <buildA> <buildB> [rounds] [bench...]
#
# rounds defaults to 2; the benches default to table_bench project_bench import_bench
# tabledialogs_bench barcode_bench tableedit_bench. A bench a build does not have is passed over.
# Each build runs under the Wine environment of the repository that holds it (its
# scripts/wineenv.sh); without a DISPLAY a private Xvfb is started for the benches that open
# windows. Both builds' programs run from one and the same path, copied there in turn: the path of
# the program alone has moved project_bench's build time of one and the same program from 8 s to
# 95 s (the heap, it seems, comes out laid out differently), so two builds at paths of different
# lengths would not be compared fairly. Each round takes another path, so that the rounds sample more than one layout.
# Extra arguments for one bench come from <bench>_ARGS, e.g.
#   tabledialogs_bench_ARGS="--max 16384" bench/compare_builds.sh ../old/build build
# import_bench reads the files bench/import_bench.sh makes; they are made once, in build A.
set -euo pipefail

if [ $# -lt 2 ]; then
  sed -n '4,5p' "$0" | sed 's/^# *//' >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build_a="$(cd "$1" && pwd)"
build_b="$(cd "$2" && pwd)"
rounds="${3:-2}"
shift 2
[ $# -gt 0 ] && shift
benches=("$@")
if [ ${#benches[@]} -eq 0 ]; then
  benches=(table_bench project_bench import_bench tabledialogs_bench barcode_bench tableedit_bench)
fi

# The repository a build folder belongs to: the nearest folder above it with scripts/wineenv.sh.
repository_of() {
  local dir="$1"
  while [ "$dir" != / ]; do
    dir="$(dirname "$dir")"
    if [ -f "$dir/scripts/wineenv.sh" ]; then echo "$dir"; return 0; fi
  done
  return 1
}
repo_a="$(repository_of "$build_a")" || { echo "no repository above $build_a" >&2; exit 2; }
repo_b="$(repository_of "$build_b")" || { echo "no repository above $build_b" >&2; exit 2; }

describe() {
  local commit
  commit="$(git -C "$2" rev-parse --short HEAD 2>/dev/null || echo '?')"
  if [ -n "$(git -C "$2" status --porcelain --untracked-files=no 2>/dev/null)" ]; then commit="$commit+changes"; fi
  echo "$1 ($commit)"
}
name_a="$(describe "$build_a" "$repo_a")"
name_b="$(describe "$build_b" "$repo_b")"

# Whether one of this user's wineservers serves the prefix. A server that was running before this
# script is someone else's: it is left as it is. The ones started here end with the script, before
# the display they were started with goes away.
server_running() {
  local pid
  for pid in $(pgrep -u "$(id -u)" -x 'wineserver|wineserver64' || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$1"; then return 0; fi
  done
  return 1
}
started_prefixes=()
for build in "$build_a" "$build_b"; do
  if ! server_running "$build/wineprefix"; then started_prefixes+=("$build/wineprefix"); fi
done

stage="$(mktemp -d /tmp/korvelta-compare.XXXXXX)"
xvfb_pid=""
finish() {
  local prefix
  rm -rf "$stage"
  for prefix in "${started_prefixes[@]}"; do
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 </dev/null || true
  done
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap finish EXIT
if [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=/dev/null
  source "$repo_a/scripts/xvfb.sh"
  xvfb_pid="${KORVELTA_XVFB_PID:-}"
fi

# shellcheck disable=SC1003  # a backslash for tr, not an escaped quote
win_path() { echo "Z:$(realpath "$1" | tr / '\\')"; }

import_data=""
for name in "${benches[@]}"; do
  [ "$name" = import_bench ] || continue
  for build in "$build_a" "$build_b"; do
    if [ -s "$build/bench/importdata/big.xls" ] && [ -s "$build/bench/importdata/big.csv" ]; then
      import_data="$build/bench/importdata"
      break
    fi
  done
  if [ -z "$import_data" ]; then
    echo "making the import files in $build_a/bench/importdata (once)"
    import_data="$(bash "$here/import_bench.sh" --data-only "$build_a" | tail -n 1)" || import_data=""
  fi
done

# One bench of one build. Its output goes to a file first: a desktop process that Wine starts for
# the first window inherits the bench's output and would hold a pipe open.
run_bench() {
  local build="$1" repo="$2" label="$3" round="$4" name="$5"
  local exe="$build/bench/$name.exe" out status=0 started args_var
  # r, rr, rrr...: the round's path.
  local dir
  dir="$stage/$(printf '%*s' "$round" '' | tr ' ' r)"
  echo
  echo "======== $name | $label | round $round/$rounds | run as $dir/$name.exe ========"
  if [ ! -f "$exe" ]; then
    echo "(this build has no $name: passed over)"
    return 0
  fi
  args_var="${name}_ARGS"
  local -a args=()
  if [ -n "${!args_var:-}" ]; then read -r -a args <<<"${!args_var}"; fi
  if [ "$name" = import_bench ]; then
    if [ -z "$import_data" ]; then
      echo "(the import files could not be made: passed over)"
      return 0
    fi
    args=("$(win_path "$import_data/big.xls")" "$(win_path "$import_data/big.csv")")
  fi
  mkdir -p "$dir"
  cp "$exe" "$dir/$name.exe"
  out="$(mktemp)"
  started=$(date +%s%N)
  (
    set +eu
    # shellcheck source=/dev/null
    source "$repo/scripts/wineenv.sh" "$build" >/dev/null 2>&1 </dev/null
    cd "$dir" && wine "$dir/$name.exe" "${args[@]}"
  ) >"$out" 2>&1 </dev/null || status=$?
  cat "$out"
  rm -f "$out" "$dir/$name.exe"
  if [ "$status" -ne 0 ]; then echo "FAILED: $name of $label ended with status $status"; fi
  echo "(wall time $(( ($(date +%s%N) - started) / 1000000 )) ms)"
}

echo "A = $name_a"
echo "B = $name_b"
for round in $(seq 1 "$rounds"); do
  for name in "${benches[@]}"; do
    run_bench "$build_a" "$repo_a" "A $name_a" "$round" "$name" || echo "FAILED: $name of A could not be run"
    run_bench "$build_b" "$repo_b" "B $name_b" "$round" "$name" || echo "FAILED: $name of B could not be run"
  done
done
