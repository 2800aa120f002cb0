#!/bin/sh
# The demo played twice into the same folder, as `scripts/play` run twice: both runs pass, each
# from a fresh data folder, and the contact sheet is made.
#   demo_twice.sh DEMO SALON ASSETS WORK SCRIPT
set -u
demo=$1 salon=$2 assets=$3 work=$4
DEMO_SCRIPT=$5
export DEMO_SCRIPT
rm -rf "$work"
for run in 1 2; do
    if ! "$demo" "$salon" "$work" --assets "$assets" >"$work.out.txt" 2>&1; then
        echo "run $run failed:"
        cat "$work.out.txt"
        exit 1
    fi
    grep -q "fresh data folder" "$work.out.txt" || { echo "run $run does not say it starts afresh"; exit 1; }
done
[ -s "$work/visit.png" ] || { echo "no contact sheet"; exit 1; }
echo "both demo runs passed"
