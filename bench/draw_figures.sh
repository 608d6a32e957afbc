#!/bin/bash
# Drawing in a real window under Xvfb, with SDL's software renderer and with its OpenGL one
# (llvmpipe where there is no GPU): bench/draw_bench.cpp. Arguments go to the bench
# (--frames N, --scene NAME).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bench=${HH_DRAW_BENCH:-$here/build/release/bench/hh_draw_bench}
for driver in software opengl; do
    SDL_RENDER_DRIVER=$driver xvfb-run -a -s "-screen 0 1920x1080x24" "$bench" "$@"
done
