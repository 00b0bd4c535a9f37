#!/bin/sh
# morvelhaven without --headless and without a display: one line that says how to
# run headless, and exit code 2.
app=$1
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 2 ] || { echo "exit code $rc, not 2"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "not one line"; exit 1; }
case $out in
    *--headless*) exit 0 ;;
    *) echo "does not say how to run headless"; exit 1 ;;
esac
