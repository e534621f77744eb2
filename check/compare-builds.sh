#!/usr/bin/env bash
# Runs one generated corpus of expressions through several pelnix-eval builds
# and fails on any output line where they differ. Each argument is a command
# that starts one build (an emulator and its arguments in front when needed);
# the first is the reference.
#   check/compare-builds.sh build/test/cli/pelnix-eval build/soft-extended/cli/pelnix-eval
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 REFERENCE-COMMAND OTHER-COMMAND..." >&2
  exit 2
fi
count="${PELNIX_CORPUS_SIZE:-4000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Varied expressions from a fixed seed: numbers of every size, the operators,
# user functions and built-ins, whose arguments are moderate or, a third of
# the time, anything up to 1E4930 (the trigonometry of huge arguments and
# the overflow of exp included).
awk -v count="$count" 'BEGIN {
  srand(20261217)
  split("+ - * / \\ % ^ & | < >", ops, " ")
  split("sin cos tg ctg ln exp trunc frac round ceil floor abs sgn not", builtins, " ")
  for (i = 0; i < count; i++) print expression(3)
}
function pick(n) { return int(rand() * n) + 1 }
function number(  r) {
  r = rand()
  if (r < 0.3) return int(rand() * 20)
  if (r < 0.5) return int(rand() * 1e6)
  if (r < 0.7) return sprintf("%.*f", pick(8), rand() * 100)
  if (r < 0.8) return sprintf("%.3fE%d", rand() * 10, int(rand() * 40) - 20)
  if (r < 0.9) return (rand() < 0.5 ? "pi" : "g")
  return sprintf("0.%d", int(rand() * 1000))
}
function large() {
  return sprintf("%s%.*fE%d", rand() < 0.3 ? "-" : "", pick(15), rand() * 10, int(rand() * 9860) - 4930)
}
function operand(depth,  r) {
  if (depth <= 0) return number()
  r = rand()
  if (r < 0.4) return number()
  if (r < 0.55) return "(" expression(depth - 1) ")"
  if (r < 0.7) return builtins[pick(14)] "(" (rand() < 0.33 ? large() : number()) ")"
  if (r < 0.8) return "pyth(" operand(depth - 1) "," operand(depth - 1) ")"
  if (r < 0.9) return "reci(" operand(depth - 1) ")"
  return "child_count(" operand(depth - 1) ", " operand(depth - 1) ")"
}
function expression(depth,  text, n, k) {
  text = (rand() < 0.1 ? "-" : "") operand(depth)
  n = pick(3)
  for (k = 0; k < n; k++) text = text ops[pick(11)] operand(depth - 1)
  return text
}' > "$work/corpus"

status=0
reference=""
run=0
for command in "$@"; do
  output="$work/output.$((++run))"
  # Exit status 1 only says that some expression was an error.
  LC_ALL=C $command < "$work/corpus" > "$output" || [ $? -eq 1 ]
  if [ -z "$reference" ]; then
    reference="$output"
  elif ! cmp -s "$reference" "$output"; then
    echo "$command differs from $1 (expression: reference / this build):" >&2
    paste -d'\n' "$work/corpus" "$reference" "$output" |
      awk 'NR % 3 == 1 { e = $0 } NR % 3 == 2 { a = $0 } NR % 3 == 0 && a != $0 { print "  " e ": " a " / " $0 }' |
      head -20 >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "$# builds agree on $count expressions"
exit $status
