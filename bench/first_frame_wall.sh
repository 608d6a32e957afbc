#!/bin/bash
# Wall-clock time from start to a level's first frame in a real window (Xvfb at 1920x1080),
# with no rasterised sprite on disk and with them there; the median of RUNS runs of each,
# beside the goal.
#
#   bench/first_frame_wall.sh [build/release/hookhaul]
#
# Each run is the whole process of `hookhaul --scene Vehicle_Yard --frames 1`: started, the
# level built, one frame drawn and shown, then closed. The close is counted too, so the
# figure is at most the time to the first frame plus the shutdown. One Xvfb serves all runs,
# so its own start is not counted.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=$(realpath "${1:-build/release/hookhaul}")
RUNS=${RUNS:-7}
SCENE=${SCENE:-Vehicle_Yard}
OUT=$(mktemp -d /tmp/hh_wall.XXXXXX)
trap 'rm -rf "$OUT"' EXIT
export BIN RUNS SCENE OUT

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    # once CACHE: milliseconds of one run with XDG_CACHE_HOME=CACHE
    once() {
        local t0 t1
        t0=$(date +%s%N)
        XDG_CACHE_HOME="$1" "$BIN" --scene "$SCENE" --size 1920x1080 --frames 1 --prefs "$OUT/prefs" \
            > "$OUT/run.log" 2>&1 || { cat "$OUT/run.log" >&2; exit 1; }
        t1=$(date +%s%N)
        echo $(( (t1 - t0) / 1000000 ))
    }
    # The first start of all loads the program and its libraries from disk; not counted.
    once "$OUT/warmup" > /dev/null
    for i in $(seq "$RUNS"); do
        rm -rf "$OUT/cold"
        once "$OUT/cold" >> "$OUT/cold.ms"
    done
    for i in $(seq "$RUNS"); do once "$OUT/cold" >> "$OUT/warm.ms"; done
'

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)) }'; }
runs() { sort -n "$1" | paste -sd' '; }
printf '%-66s %-24s %s\n' figure "measured (median)" goal
printf '%-66s %-24s %s\n' "$SCENE at 1920x1080 in a window: start to first frame, no cache" "$(median "$OUT/cold.ms") ms" "<= 300 ms"
printf '%-66s %-24s %s\n' "$SCENE at 1920x1080 in a window: start to first frame, cache" "$(median "$OUT/warm.ms") ms" "<= 300 ms"
echo "runs (ms), no cache: $(runs "$OUT/cold.ms"); cache: $(runs "$OUT/warm.ms")"
