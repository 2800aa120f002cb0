#!/bin/sh
# Plays a short script in a real window on a virtual X display and grabs the screen while the
# scene is up: the grab must show the scene, not a black or empty screen.
#   window_test.sh SALON ASSETS SCRIPT WORK
set -eu
salon=$1 assets=$2 script=$3 work=$4
rm -rf "$work"
mkdir -p "$work/shots"
cat > "$work/inside.sh" <<INNER
#!/bin/sh
set -eu
"$salon" --script "$script" --assets "$assets" --data-dir "$work/data" --shots "$work/shots" > "$work/salon.out" 2>&1 &
pid=\$!
# The script dumps ready.json once its scene is on screen, then waits; grab in that window.
n=0
while [ ! -s "$work/shots/ready.json" ]; do
  n=\$((n + 1))
  if [ \$n -gt 300 ] || ! kill -0 \$pid 2>/dev/null; then echo "the program never got ready" >&2; cat "$work/salon.out" >&2; exit 1; fi
  sleep 0.1
done
import -window root "$work/grab.png"
wait \$pid
INNER
chmod +x "$work/inside.sh"
xvfb-run -a -s "-screen 0 600x1000x24" "$work/inside.sh"
colours=$(convert "$work/grab.png" -format %k info:)
mean=$(convert "$work/grab.png" -format "%[fx:int(mean*1000)]" info:)
centre=$(convert "$work/grab.png" -format "%[fx:int(1000*p{300,500}.intensity)]" info:)
echo "grab: $colours colours, mean $mean/1000, centre $centre/1000"
if [ "$colours" -lt 50 ] || [ "$mean" -lt 300 ] || [ "$centre" -lt 300 ]; then
  echo "the grab does not show the scene" >&2
  exit 1
fi
