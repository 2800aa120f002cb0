#!/bin/sh
# A run stopped by SIGTERM or SIGINT leaves through the normal quit: status 128 + the signal, the
# log closed with "bye", the store whole.
#   signal_test.sh SALON ASSETS WORK headless|window   (window: run it under xvfb-run)
set -eu
salon=$1 assets=$2 work=$3 mode=$4
rm -rf "$work"
mkdir -p "$work"
printf 'wait 3600\n' > "$work/long.script"

stop() {
  sig=$1 wanted=$2
  dir="$work/$sig"
  mkdir -p "$dir"
  if [ "$mode" = headless ]; then set -- --headless; else set --; fi
  "$salon" "$@" --script "$work/long.script" --assets "$assets" --data-dir "$dir/data" \
    --shots "$dir/shots" > "$dir/out" 2>&1 &
  pid=$!
  n=0
  until grep -q "seed" "$dir/data/salon.log" 2>/dev/null; do
    n=$((n + 1))
    if [ $n -gt 600 ] || ! kill -0 $pid 2>/dev/null; then
      echo "$mode: the program never started" >&2; cat "$dir/out" >&2; exit 1
    fi
    sleep 0.05
  done
  kill -s "$sig" $pid
  rc=0
  wait $pid || rc=$?
  fail() { echo "$mode $sig: $1" >&2; cat "$dir/out" >&2; exit 1; }
  [ "$rc" = "$wanted" ] || fail "status $rc, wanted $wanted"
  grep -q "stopped by SIG$sig" "$dir/out" || fail "no 'stopped by' line"
  tail -n 1 "$dir/data/salon.log" | grep -q "bye" || fail "the log was not closed"
  [ "$(sqlite3 "$dir/data/preferences.sqlite3" 'PRAGMA integrity_check')" = ok ] || fail "the store is damaged"
  [ ! -e "$dir/data/preferences.sqlite3-journal" ] || fail "a transaction was left open"
  echo "$mode $sig: stopped with status $rc"
}

stop TERM 143
stop INT 130
