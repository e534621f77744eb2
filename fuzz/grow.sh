#!/usr/bin/env bash
# A long run of one fuzz target that grows its corpus: the target runs niced
# for SECONDS on a corpus kept in build/fuzz/grown/<target>/ (seeded from
# fuzz/corpus/<target>/, kept from one run to the next), and the inputs that
# add coverage to fuzz/corpus/<target>/ are merged into it, to be committed:
# libFuzzer's merge, choosing few inputs for the edges alone
# (-set_cover_merge=1 -use_counters=0), so that the corpus kept stays small
# and reaches every line and branch the run reached. A finding is kept in build/fuzz/findings/<target>/
# and the run goes on with the time left. The totals go to
# build/fuzz/grown/<target>.stats and the end of the output.
#
#   fuzz/grow.sh TARGET SECONDS
# Environment: as fuzz/common.sh.
set -euo pipefail
target="$1"
seconds="$2"
cd "$(dirname "$0")/.."
source fuzz/common.sh

build_fuzz_targets "$target"
fuzzer="$fuzz_build/fuzz/$target-fuzzer"
grown="$fuzz_build/grown/$target"
findings="$fuzz_build/findings/$target"
log="$fuzz_build/grown/$target.log"
cpu="$fuzz_build/grown/$target.cpu"  # user and system seconds of each run
mkdir -p "$grown" "$findings"
cp -n fuzz/corpus/"$target"/* "$grown/"
: > "$log"
: > "$cpu"

end=$(( $(date +%s) + seconds ))
runs=0
while [ "$(date +%s)" -lt "$end" ] && [ "$runs" -lt 20 ]; do
  runs=$(( runs + 1 ))
  status=0
  /usr/bin/time -a -o "$cpu" -f "%U %S" nice -n 10 "$fuzzer" "$grown" -max_total_time=$(( end - $(date +%s) )) "${fuzz_options[@]}" $(fuzz_target_options "$target") \
    -print_final_stats=1 -artifact_prefix="$findings/" >> "$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then echo "run $runs of $target stopped on a finding (status $status): see $log"; fi
done

executions=$(awk '/stat::number_of_executed_units/ { n += $2 } END { print n + 0 }' "$log")
# The machine is shared: the executions per second of processor time tell
# the target's speed, those per second of the run what the run got.
cpu_seconds=$(awk '/^[0-9.]+ [0-9.]+$/ { t += $1 + $2 } END { printf "%d", (t > 1 ? t : 1) }' "$cpu")
{
  echo "target: $target"
  echo "seconds: $seconds"
  echo "runs of the fuzzer: $runs"
  echo "executions: $executions"
  echo "executions per second: $(( executions / (seconds > 0 ? seconds : 1) ))"
  echo "processor seconds: $cpu_seconds"
  echo "executions per processor second: $(( executions / cpu_seconds ))"
  echo "corpus grown: $(ls "$grown" | wc -l) inputs"
  # libFuzzer also keeps the slow units it reports; they are no findings.
  echo "findings: $(ls "$findings" | grep -vc '^slow-unit-')"
} | tee "$fuzz_build/grown/$target.stats"

before=$(ls fuzz/corpus/"$target" | wc -l)
nice -n 10 "$fuzzer" -set_cover_merge=1 -use_counters=0 "${fuzz_options[@]}" $(fuzz_target_options "$target") fuzz/corpus/"$target" "$grown" >> "$log" 2>&1
echo "added to fuzz/corpus/$target: $(( $(ls fuzz/corpus/"$target" | wc -l) - before )) inputs"
