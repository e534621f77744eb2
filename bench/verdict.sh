# Sourced by the measuring scripts: the verdict of a figure against its
# "at most" target, for the overview of bench/report.

# verdict FIGURE LIMIT: "met" when FIGURE <= LIMIT; an empty FIGURE means a
# run failed.
verdict() {
    if [ -z "$1" ]; then
        echo "**missed** (a run failed)"
    elif awk -v f="$1" -v l="$2" 'BEGIN { exit !(f <= l) }'; then
        echo "met"
    else
        echo "**missed**"
    fi
}
