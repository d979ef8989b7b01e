#!/usr/bin/env bash
# Figures of the real game in a virtual X display (Xvfb), as a player runs it:
#   first_frame_s  exec to exit of a one-frame run (the best of five): an upper bound on exec to
#                  the first presented frame (it includes the shutdown)
#   first_present_s start-up to the first presented frame as the game logs it (best of five)
#   cpu_ms/frame   CPU of the whole process per frame while playing (thrust, steering, fire),
#                  from 2 s after PLAY to 5 s before the end, at the frame limiter's 60 per second
#   peak_rss_mb    peak resident memory of the whole run (its VmHWM, last seen before it ends)
#   max_threads    the most threads the process had at once
#   backend_*      the same two of the game's own backend, the child process it starts when no
#                  backend is configured (0 without one)
# Usage: bench/run_figures.sh path/to/quorvel [seconds=60] [WIDTHxHEIGHT=800x600] [extra options]
set -euo pipefail
game=$(realpath "$1")
seconds=${2:-60}
size=${3:-800x600}
shift $(($# < 3 ? $# : 3))
width=${size%x*}
height=${size#*x}
command -v xdotool >/dev/null || { echo "run_figures: needs xdotool"; exit 2; }

display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 0.5
export DISPLAY=$display

best=
present=
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$game" --frames 1 --window "$size" --data-dir "$data" --seed 5 "$@" >"$data/first" 2>&1
  t=$((($(date +%s%N) - start) / 1000000))
  if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  p=$(sed -n 's/.*First frame presented after \([0-9]*\) ms.*/\1/p' "$data/first")
  if [ -n "$p" ] && { [ -z "$present" ] || [ "$p" -lt "$present" ]; }; then present=$p; fi
done

"$game" --frames $((seconds * 60)) --window "$size" --data-dir "$data" --seed 5 "$@" \
  >"$data/log" 2>&1 &
pid=$!
started=$(date +%s)
window=$(xdotool search --sync --name Quorvel | head -1)
# The intro plays first; the menu is up after it (QUORVEL_INTRO_S, 11 s by default).
sleep "${QUORVEL_INTRO_S:-11}"
# Keys go to the focused window: the game takes no keys sent to a window it does not focus.
xdotool windowfocus "$window" 2>/dev/null || true
# PLAY sits in the middle of the menu, a little below the centre.
xdotool mousemove --window "$window" $((width / 2)) $((height * 348 / 600)) click 1
sleep 1
xdotool keydown shift space
playing=$(date +%s)
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
threads=0
hwm=0
child_threads=0
child_hwm=0
cpu0=
end=$((started + seconds - 2))
while kill -0 "$pid" 2>/dev/null && [ "$(date +%s)" -lt "$end" ]; do
  n=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  [ "${n:-0}" -gt "$threads" ] && threads=$n
  # The high-water mark as it stands, in case the run ends before the loop does.
  h=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$h" ] && hwm=$h
  for child in $(cat "/proc/$pid/task/$pid/children" 2>/dev/null); do
    n=$(awk '/^Threads:/ {print $2}' "/proc/$child/status" 2>/dev/null || echo 0)
    [ "${n:-0}" -gt "$child_threads" ] && child_threads=$n
    h=$(awk '/^VmHWM:/ {print $2}' "/proc/$child/status" 2>/dev/null || echo 0)
    [ "${h:-0}" -gt "$child_hwm" ] && child_hwm=$h
  done
  now=$(date +%s%N)
  if [ -z "$cpu0" ] && [ $((now / 1000000000)) -ge $((playing + 2)) ]; then
    cpu0=$(cpu)
    t0=$now
  fi
  if [ -n "$cpu0" ] && [ $((now / 1000000000)) -le $((end - 3)) ]; then
    cpu1=$(cpu)
    t1=$now
  fi
  key=$((RANDOM % 3))
  [ $key -eq 0 ] && xdotool keydown Left
  [ $key -eq 1 ] && xdotool keydown Right
  sleep 0.3
  xdotool keyup Left Right 2>/dev/null || true
done
h=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
[ -n "$h" ] && hwm=$h
xdotool keyup shift space 2>/dev/null || true
wait "$pid" || true
awk -v b="$best" -v fp="${present:-0}" -v c0="${cpu0:-0}" -v c1="${cpu1:-0}" -v t0="${t0:-0}" -v t1="${t1:-1}" \
  -v tk="$ticks" -v hwm="$hwm" -v th="$threads" -v chwm="$child_hwm" -v cth="$child_threads" 'BEGIN {
    s = (t1 - t0) / 1e9
    cpu = (s > 0) ? (c1 - c0) / tk * 1000 / (s * 60) : 0
    printf "first_frame_s %.3f\nfirst_present_s %.3f\ncpu_ms/frame %.2f\npeak_rss_mb %.1f\nmax_threads %d\n", b / 1000, fp / 1000, cpu, hwm / 1024, th
    printf "backend_peak_rss_mb %.1f\nbackend_max_threads %d\n", chwm / 1024, cth
  }'
grep -E "renderer|stopping" "$data/log" || true
