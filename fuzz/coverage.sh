#!/usr/bin/env bash
# What the fuzz corpora reach: builds the fuzz targets with clang's
# source-based coverage (and the sanitizers, as fuzz/run.sh builds them),
# runs each target once over its corpus in fuzz/corpus/<target>/, and prints
# the line and branch coverage of engine/ and cli/ by each target's corpus
# and by all of them together, then the lines that no corpus reaches and the
# sources with no code in any target.
#
#   fuzz/coverage.sh [TARGET...]
# Environment: PELNIX_COVERAGE_BUILD (build folder, default build/coverage),
# PELNIX_FUZZ_JOBS (build jobs, default 2). Needs llvm-profdata and llvm-cov
# (Debian's llvm-14).
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/common.sh
targets=(calculate calculate-heavy eval number-text)
if [ "$#" -gt 0 ]; then targets=("$@"); fi
build="${PELNIX_COVERAGE_BUILD:-build/coverage}"
profiles="$build/profiles"
profdata="$(command -v llvm-profdata-14 || command -v llvm-profdata)"
cov="$(command -v llvm-cov-14 || command -v llvm-cov)"
dirs=(engine cli)

fuzz_build="$build"
flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S . -B "$build" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" > /dev/null
build_fuzz_targets "${targets[@]}" > /dev/null

rm -rf "$profiles"
mkdir -p "$profiles"
objects=()
for target in "${targets[@]}"; do
  fuzzer="$build/fuzz/$target-fuzzer"
  # -runs=0: each input of the corpus once, no fuzzing.
  if ! LLVM_PROFILE_FILE="$profiles/$target-%p.profraw" "$fuzzer" -runs=0 "${fuzz_options[@]}" \
    $(fuzz_target_options "$target") -artifact_prefix="$profiles/" fuzz/corpus/"$target" \
    > "$profiles/$target.log" 2>&1; then
    echo "the corpus of $target failed to run: see $profiles/$target.log" >&2
    exit 1
  fi
  "$profdata" merge -sparse "$profiles/$target"-*.profraw -o "$profiles/$target.profdata"
  objects+=(-object "$fuzzer")
done
"$profdata" merge -sparse "$profiles"/*.profdata -o "$profiles/all.profdata"

# The objects' coverage as lcov records, of the files of engine/ and cli/.
lcov() {
  local profile="$1"
  shift
  "$cov" export -format=lcov "$@" -instr-profile "$profile" "${dirs[@]/#/$PWD/}" 2>/dev/null
}

# "covered/all percent" of the lines and of the branches of one folder.
figures() {
  local dir="$1"
  awk -v dir="$PWD/$dir/" '
    /^SF:/ { in_dir = index($0, "SF:" dir) == 1 }
    in_dir && /^LF:/ { lines += substr($0, 4) }
    in_dir && /^LH:/ { hit += substr($0, 4) }
    in_dir && /^BRF:/ { branches += substr($0, 5) }
    in_dir && /^BRH:/ { taken += substr($0, 5) }
    END {
      if (!lines) { printf "%-36s", "(none linked)"; exit }
      printf "%5d/%-5d %5.1f%%   %4d/%-4d %5.1f%%", hit, lines, 100 * hit / lines,
             taken, branches, branches ? 100 * taken / branches : 0
    }'
}

echo "== Coverage by the fuzz corpora (lines, then branches, of the code each target links)"
printf "%-16s %-36s   %-36s\n" target "engine/" "cli/"
for target in "${targets[@]}" all; do
  if [ "$target" = all ]; then
    args=("${objects[@]:1}")
  else
    args=("$build/fuzz/$target-fuzzer")
  fi
  records="$(lcov "$profiles/$target.profdata" "${args[@]}")"
  printf "%-16s" "$target"
  for dir in "${dirs[@]}"; do
    printf " %s  " "$(figures "$dir" <<< "$records")"
  done
  echo
done

echo
echo "== Lines of engine/ and cli/ that no corpus reaches"
# The records of the last row, all the corpora together.
awk -v top="$PWD/" '
  function flush() {
    if (first) ranges = ranges sep (first == last ? first : first "-" last)
    if (ranges != "") print file ": " ranges
  }
  /^SF:/ { file = substr($0, 4); sub(top, "", file); ranges = ""; sep = ""; first = 0 }
  /^DA:/ {
    split(substr($0, 4), f, ",")
    if (f[2] != 0) next
    if (first && f[1] == last + 1) { last = f[1]; next }
    if (first) { ranges = ranges sep (first == last ? first : first "-" last); sep = ", " }
    first = f[1]; last = f[1]
  }
  /^end_of_record/ { flush(); first = 0 }' <<< "$records"

echo
echo "== Sources of engine/ and cli/ with no code in any target (not linked, or data only)"
linked="$(sed -n "s|^SF:$PWD/||p" <<< "$records")"
for source in engine/*/*.cpp engine/number/native/*.cpp cli/*.cpp cli/posix/*.cpp; do
  if ! grep -qx "$source" <<< "$linked"; then echo "$source"; fi
done
