#!/bin/sh
# The real app with broken game module files: Game3.so cut short inside its load
# segments and Game4.so a FIFO. Each tile then shows the empty container and the
# home button with the loader's trace line, and the app carries on (no crash, no
# hang). Usage: broken_modules.sh APP MODULES_DIR
set -eu
app=$1
modules=$(cd "$2" && pwd)
dir=$(mktemp -d -t mh_broken_XXXXXX)  # under $TMPDIR
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/modules"
for f in "$modules"/*.so; do ln -s "$f" "$dir/modules/$(basename "$f")"; done
rm -f "$dir/modules/Game3.so" "$dir/modules/Game4.so"
head -c 65536 "$modules/Game3.so" >"$dir/modules/Game3.so"
mkfifo "$dir/modules/Game4.so"
cat >"$dir/broken.scn" <<SCN
load app
tap gameMc/nextbtn
wait 10
expect label gameMc start
tap gameMc/b3
expect label gameMc s3
frames 2
expect trace module Game3 failed to load: $dir/modules/Game3.so is cut short (a load segment reaches past its end)
expect visible gameMc/home
expect visible gameMc/m1
tap gameMc/home
expect label gameMc start
tap gameMc/btn2
settle
tap gameMc/b4
expect label gameMc s4
frames 2
expect trace module Game4 failed to load: $dir/modules/Game4.so is not a regular file
expect visible gameMc/home
tap gameMc/home
expect label gameMc start
tap gameMc/btn2
settle
tap gameMc/btn2
settle
tap gameMc/b5
expect label gameMc s5
frames 2
expect label gameMc/m1/loader/game5 start
SCN
timeout 120 "$app" --headless ${MH_TRACE:-} --modules "$dir/modules" --script "$dir/broken.scn"
