#!/bin/bash
# The engine's frame in instructions (callgrind), each figure beside its goal.
#
# Steady state is the difference of two runs of different length divided by the frames
# between them, so start-up, level building and the first frame cancel out. The Box2D part
# is b2World::Step, inclusive; the engine's is hh::Engine::frame, inclusive (headless: no
# drawing). The first frame and the level build are whole runs of one frame.
#
#   bench/frame_figures.sh [build/release/hookhaul]
#
# Runs under valgrind for several minutes; the runs go in parallel (JOBS, default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/release/hookhaul}
JOBS=${JOBS:-3}
OUT=$(mktemp -d /tmp/hh_figures.XXXXXX)
trap 'rm -rf "$OUT"' EXIT
export SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null

printf 'at 0.3 click Canvas/Mission Box/mission box/close\n' > "$OUT/idle.txt"

# run NAME SCENE INPUT FRAMES [EXTRA...]: a callgrind profile in $OUT/NAME.cg
run() {
    local name=$1 scene=$2 input=$3 frames=$4
    shift 4
    local in=()
    [ -n "$input" ] && in=(--input "$input")
    valgrind --tool=callgrind --callgrind-out-file="$OUT/$name.cg" "$BIN" --headless --scene "$scene" \
        "${in[@]}" --frames "$frames" --prefs "$OUT/prefs-$name" "$@" > "$OUT/$name.log" 2>&1
}

# inclusive NAME FUNCTION: the function's inclusive instruction count in the profile
inclusive() {
    callgrind_annotate --inclusive=yes --threshold=100 "$OUT/$1.cg" 2>/dev/null |
        awk -v f="$2" 'index($0, f) { gsub(",", "", $1); print $1; found = 1; exit } END { if (!found) print 0 }'
}
total() { awk '/^summary:|^totals:/ { print $2; exit }' "$OUT/$1.cg"; }

jobs_wait() { while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do sleep 1; done; }

YARD=assets/solutions/Vehicle_Yard.txt
jobs_wait; run yard600 Vehicle_Yard "$YARD" 600 &
jobs_wait; run yard1800 Vehicle_Yard "$YARD" 1800 &
jobs_wait; run idle300 City_Level_1 "$OUT/idle.txt" 300 &
jobs_wait; run idle600 City_Level_1 "$OUT/idle.txt" 600 &
jobs_wait; run sand300 Sandbox "" 300 &
jobs_wait; run sand600 Sandbox "" 600 &
# The first frame drawn, with no rasterised sprite on disk, then again with them there.
jobs_wait
(export XDG_CACHE_HOME="$OUT/cache"
 run first_cold Vehicle_Yard "" 1 --size 1920x1080 --screenshot "$OUT/first.png"
 run first_warm Vehicle_Yard "" 1 --size 1920x1080 --screenshot "$OUT/first.png") &
BUILD_LEVELS="City_Level_1 Vehicle_Yard Nuclear_Level_9 Docks_Level_12"
for l in $BUILD_LEVELS; do
    jobs_wait; run build_$l $l "" 1 --dump "$OUT/build_$l.json" &
done
wait

# per_frame A B FRAMES FUNCTION: (inclusive in B - inclusive in A) / FRAMES
per_frame() { echo $(( ($(inclusive "$2" "$4") - $(inclusive "$1" "$4")) / $3 )); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.2fx" : "-"), a / b }'; }
k() { awk -v a="$1" 'BEGIN { printf "%.1fk", a / 1000 }'; }
M() { awk -v a="$1" 'BEGIN { printf "%.1fM", a / 1e6 }'; }

FRAME='hh::Engine::frame(float)'
PHYS='hh::Engine::physics_step()'
STEP='b2World::Step(float, int, int)'
yf=$(per_frame yard600 yard1800 1200 "$FRAME")
yp=$(per_frame yard600 yard1800 1200 "$PHYS")
ys=$(per_frame yard600 yard1800 1200 "$STEP")
cf=$(per_frame idle300 idle600 300 "$FRAME")
cs=$(per_frame idle300 idle600 300 "$STEP")
sf=$(per_frame sand300 sand600 300 "$FRAME")
ss=$(per_frame sand300 sand600 300 "$STEP")

printf '%-66s %-24s %s\n' figure measured goal
printf '%-66s %-24s %s\n' "Vehicle_Yard played (600-1800): physics step vs Box2D's step" "$(k "$yp") vs $(k "$ys"): $(ratio "$yp" "$ys")" "<= 1.15x"
printf '%-66s %-24s %s\n' "Vehicle_Yard played: whole headless frame vs Box2D's step" "$(k "$yf"): $(ratio "$yf" "$ys")" "<= 2x"
printf '%-66s %-24s %s\n' "City_Level_1, mission box closed, no input: whole headless frame" "$(k "$cf") (Box2D $(k "$cs"))" "<= 25k"
printf '%-66s %-24s %s\n' "Sandbox at rest: whole headless frame vs Box2D's step" "$(k "$sf"): $(ratio "$sf" "$ss")" "-"
# From start to the first frame drawn, less writing the screenshot's PNG.
first() { echo $(( $(total "$1") - $(inclusive "$1" 'IMG_SavePNG') )); }
# Building a level: the scene opened and built, then its first frame; Box2D's part is
# making the bodies, fixtures and joints and the first step.
build() { echo $(( $(inclusive "$1" 'hh::SceneManager::load_now(') + $(inclusive "$1" "$FRAME") )); }
box2d_build() {
    local sum=0 f
    for f in 'b2World::CreateBody(' 'b2Body::CreateFixture(b2FixtureDef' 'b2World::CreateJoint(' "$STEP"; do
        sum=$((sum + $(inclusive "$1" "$f")))
    done
    echo $sum
}
printf '%-66s %-24s %s\n' "Vehicle_Yard at 1920x1080: start to first frame, no cache on disk" "$(M "$(first first_cold)")" "<= 2000M"
printf '%-66s %-24s %s\n' "Vehicle_Yard at 1920x1080: start to first frame, cache on disk" "$(M "$(first first_warm)")" "<= 2000M"
for l in $BUILD_LEVELS; do
    b=$(build build_$l) r=$(box2d_build build_$l)
    printf '%-66s %-24s %s\n' "$l: scene opened to end of first frame (Box2D)" \
        "$(M "$b") ($(M "$r")): $(ratio "$b" "$r")" "<= 20x"
done
# Where a build goes: files read and parsed, objects and components made from them, the
# scene woken (bodies, fixtures, joints, scripts' awake), the first frame (scripts' starts).
echo
printf '%-16s %-10s %-10s %-10s %-10s %-10s %s\n' level files built woken "1st frame" Box2D "objects/components after the first frame"
for l in $BUILD_LEVELS; do
    f=build_$l
    printf '%-16s %-10s %-10s %-10s %-10s %-10s %s\n' "$l" "$(M "$(inclusive $f 'hh::SceneManager::prepare(')")" \
        "$(M "$(inclusive $f 'hh::build_scene(')")" "$(M "$(inclusive $f 'hh::SceneManager::activate(')")" \
        "$(M "$(inclusive $f "$FRAME")")" "$(M "$(box2d_build $f)")" \
        "$(python3 -c 'import json, sys; o = json.load(open(sys.argv[1]))["objects"]
print(len(o), sum(len(x["components"]) for x in o), sep="/")' "$OUT/build_$l.json")"
done

# Scaling: copies of the yard's vehicles and loads side by side under one backdrop and UI
# (bench/yard_copies.py), every kind with drive buttons shuttling to and fro, the rest idle
# with their loads resting; and the same copies with nothing driving, so they fall asleep.
CATALOGUE=$(dirname "$BIN")/tools/yard/hh_yard_catalogue
# run_file NAME FILE FRAMES: run, for a scene file with the mission box closed
run_file() {
    valgrind --tool=callgrind --callgrind-out-file="$OUT/$1.cg" "$BIN" --headless --scene-file "$2" \
        --input "$OUT/idle.txt" --frames "$3" --prefs "$OUT/prefs-$1" > "$OUT/$1.log" 2>&1
}
for n in 1 2 4; do
    bench/yard_copies.py "$n" "$OUT/Yard_Copies_$n.json" "$CATALOGUE"
    jobs_wait; run_file copies${n}_600 "$OUT/Yard_Copies_$n.json" 600 &
    jobs_wait; run_file copies${n}_1200 "$OUT/Yard_Copies_$n.json" 1200 &
done
for n in 1 4; do
    bench/yard_copies.py --idle "$n" "$OUT/Idle_Copies_$n.json" "$CATALOGUE"
    jobs_wait; run_file idle_copies${n}_600 "$OUT/Idle_Copies_$n.json" 600 &
    jobs_wait; run_file idle_copies${n}_1200 "$OUT/Idle_Copies_$n.json" 1200 &
done
wait
for kind in copies idle_copies; do
    for n in 1 2 4; do
        [ -f "$OUT/${kind}${n}_600.cg" ] || continue
        f=$(per_frame ${kind}${n}_600 ${kind}${n}_1200 600 "$FRAME")
        s=$(per_frame ${kind}${n}_600 ${kind}${n}_1200 600 "$STEP")
        eval "${kind}_f$n=$f ${kind}_s$n=$s ${kind}_e$n=$((f - s))"
    done
done
printf '%-66s %-24s %s\n' "Yard copies driving, whole frame: 1 / 2 / 4 copies" \
    "$(k "$copies_f1") / $(k "$copies_f2") / $(k "$copies_f4")" "-"
printf '%-66s %-24s %s\n' "  4 copies vs 1: whole headless frame" "$(ratio "$copies_f4" "$copies_f1")" "<= 4.2x"
printf '%-66s %-24s %s\n' "  4 copies vs 1: Box2D's step" \
    "$(k "$copies_s4") vs $(k "$copies_s1"): $(ratio "$copies_s4" "$copies_s1")" "-"
printf '%-66s %-24s %s\n' "  4 copies vs 1: the engine's own part (frame less Box2D's step)" \
    "$(k "$copies_e4") vs $(k "$copies_e1"): $(ratio "$copies_e4" "$copies_e1")" "-"
printf '%-66s %-24s %s\n' "Yard copies idle (asleep), whole frame: 1 / 4 copies (Box2D)" \
    "$(k "$idle_copies_f1") ($(k "$idle_copies_s1")) / $(k "$idle_copies_f4") ($(k "$idle_copies_s4"))" "-"
