#!/usr/bin/env bash
# Short fuzzing runs: builds the libFuzzer targets in fuzz/ with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, writes the seed corpora and
# runs every target at once for FUZZ_SECONDS seconds. Fails when any target
# finds a crash, a leak, a time-out or a sanitizer error; the inputs that did it
# are kept in the artifact folder printed at the end.
#   FUZZ_SECONDS   seconds per target (60)
#   FUZZ_TARGETS   which targets (all of them)
#   FUZZ_JOBS      processes per target sharing its corpus (1)
#   FUZZ_WORK      corpora, logs and artifacts (build-fuzz/fuzz-work); the
#                  corpora grow from run to run there
# Reproduce a finding:  build-fuzz/fuzz/<target> <artifact>
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-60}"
jobs_per_target="${FUZZ_JOBS:-1}"
read -r -a targets <<<"${FUZZ_TARGETS:-fuzz_repo_name fuzz_address_check fuzz_project_list fuzz_link_header fuzz_repository_record fuzz_zip_archive}"
work="${FUZZ_WORK:-$build/fuzz-work}"

# shellcheck source=scripts/install-missing.sh
source "$root/scripts/install-missing.sh"

# Per target: longest input, seconds one input may take.
limits() {
    case "$1" in
    fuzz_zip_archive) echo "262144 30" ;;    # archives of a few hundred KB
    fuzz_project_list) echo "65536 10" ;;    # room for nesting past the limit
    *) echo "4096 5" ;;                      # typed addresses, Link headers, records
    esac
}

install_missing "$root/scripts/debian-packages-fuzz.txt"
SECONDS=0
# -O1 without NDEBUG: the library's and nlohmann's assertions stay in.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" -DFERROWIND_FUZZ=ON -DFERROWIND_SANITIZE=ON \
    -DFERROWIND_WERROR=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target ferrowind_fuzzers --parallel "$(nproc 2>/dev/null || echo 2)"
echo "Built in ${SECONDS}s"

rm -rf "$work/seeds" "$work/artifacts" "$work/logs" "$work/tmp"
mkdir -p "$work/artifacts" "$work/logs" "$work/tmp"
"$build/fuzz/fuzz_make_seeds" "$work/seeds"

symbolizer="$(command -v llvm-symbolizer || true)"
export ASAN_SYMBOLIZER_PATH="$symbolizer"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export TMPDIR="$work/tmp"  # where the archive target extracts

echo "Fuzzing ${targets[*]} for ${seconds}s each, all at once"
pids=()
for t in "${targets[@]}"; do
    read -r max_len timeout < <(limits "$t")
    mkdir -p "$work/corpus/$t" "$work/artifacts/$t" "$work/logs/$t"
    args=(-max_total_time="$seconds" -max_len="$max_len" -timeout="$timeout" -rss_limit_mb=2560
          -print_final_stats=1 -artifact_prefix="$work/artifacts/$t/"
          -dict="$root/fuzz/${t#fuzz_}.dict")
    if [ "$jobs_per_target" -gt 1 ]; then
        args+=(-jobs="$jobs_per_target" -workers="$jobs_per_target")
    fi
    # libFuzzer writes the -jobs logs into the working folder.
    (cd "$work/logs/$t" && exec "$build/fuzz/$t" "${args[@]}" "$work/corpus/$t" "$work/seeds/$t") \
        >"$work/logs/$t.log" 2>&1 &
    pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    rc=0
    wait "${pids[$i]}" || rc=$?
    logs=("$work/logs/$t.log")
    for f in "$work/logs/$t"/fuzz-*.log; do
        [ -f "$f" ] && logs+=("$f")
    done
    stats="$(grep -h -E '^#[0-9]+.*DONE' "${logs[@]}" | tail -1 | grep -o -E 'cov: [0-9]+ ft: [0-9]+ corp: [^ ]+' || true)"
    rate="$(grep -h -o -E 'average_exec_per_sec: +[0-9]+' "${logs[@]}" | awk '{s += $2} END {print s + 0}' || true)"
    found="$(find "$work/artifacts/$t" -type f | wc -l)"
    if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
        failed+=("$t")
        echo "FAIL $t (exit $rc, $found artifacts) ${stats}"
        grep -h -E 'ERROR: |SUMMARY: |^fuzz_|^checked_address|^derive_repo_name|^project list|^repository record' "${logs[@]}" |
            head -20 || true
    else
        echo "ok   $t ${stats} exec/s: ${rate}"
    fi
done
echo "Logs: $work/logs"
echo "Artifacts: $work/artifacts"
if [ ${#failed[@]} -ne 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]} (reproduce: $build/fuzz/<target> <artifact>)" >&2
    exit 1
fi
echo "Fuzzing found nothing in ${SECONDS}s"
