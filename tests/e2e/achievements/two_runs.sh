#!/bin/sh
# Plays two scripts one after the other on one data folder, as two launches of the game.
#   two_runs.sh SALON ASSETS WORK FIRST.script SECOND.script
set -u
salon=$1 assets=$2 work=$3 first=$4 second=$5
rm -rf "$work"
mkdir -p "$work/shots"
for script in "$first" "$second"; do
    if ! "$salon" --headless --assets "$assets" --data-dir "$work/data" --shots "$work/shots" \
        --script "$script" >"$work/out.txt" 2>&1; then
        echo "$script failed:"
        cat "$work/out.txt"
        exit 1
    fi
done
echo "both runs passed"
