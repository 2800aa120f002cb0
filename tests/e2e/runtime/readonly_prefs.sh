#!/bin/sh
# A preferences file the game may not write stops it at start with one line and status 1,
# before anything is played and lost.
#   readonly_prefs.sh SALON ASSETS WORK SCRIPT
set -u
salon=$1 assets=$2 work=$3 script=$4
rm -rf "$work"
mkdir -p "$work/data"
chmod 0777 "$work" "$work/data"
: >"$work/data/preferences.sqlite3"
chmod 0444 "$work/data/preferences.sqlite3"
run=""
if [ "$(id -u)" = 0 ]; then
    # Root writes into read-only files: play as nobody.
    command -v setpriv >/dev/null || { echo "no setpriv to leave root"; exit 0; }
    run="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
$run "$salon" --headless --assets "$assets" --data-dir "$work/data" --script "$script" >"$work/out.txt" 2>&1
rc=$?
cat "$work/out.txt"
[ "$rc" = 1 ] || { echo "exit status $rc, wanted 1"; exit 1; }
lines=$(grep -c "preferences" "$work/out.txt")
[ "$lines" = 1 ] || { echo "$lines lines name the preferences, wanted 1"; exit 1; }
grep -q "salon: .*$work/data/preferences.sqlite3.*read-only" "$work/out.txt" || { echo "no clear line"; exit 1; }
echo "refused as it should be"
