# --fullscreen on a display of its own with no window manager: the window takes the display's size,
# the player says so, and the game covers the whole screen (no uncovered strip at an edge). Then a
# window asked larger than that display.

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/full-display" >"$out/full-xvfb.log" 2>&1 &
full_xvfb=$!
# A failure below leaves no display behind (the player ends with it).
trap 'kill "$full_xvfb" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
    [ -s "$out/full-display" ] && break
    kill -0 "$full_xvfb" 2>/dev/null || fail "Xvfb did not start (see $out/full-xvfb.log)"
    sleep 0.1
done
full_display=":$(head -n1 "$out/full-display")"
# play_on_display NAME ARGS...: starts the player on the display with ARGS (its log $out/NAME-player.log)
# and waits for its window and its "playing" line; sets player_pid and player_window.
play_on_display() {
    local name=$1 log="$out/$1-player.log"
    shift
    DISPLAY="$full_display" SDL_AUDIODRIVER=dummy "$build/desktop/tambre" --writable "$out/$name-writable" \
        --quit-after 30 "$@" >"$log" 2>&1 &
    player_pid=$!
    player_window=""
    for _ in $(seq 100); do
        player_window=$(DISPLAY="$full_display" xdotool search --name '^tambre$' 2>/dev/null | head -n1) &&
            [ -n "$player_window" ] && break
        sleep 0.1
    done
    [ -n "$player_window" ] || fail "the window of $* did not appear (see $log)"
    for _ in $(seq 50); do
        grep -q '^tambre: playing ' "$log" && break
        sleep 0.1
    done
}

play_on_display full --fullscreen
grep -q '^tambre: playing full screen at 1024x768;' "$out/full-player.log" ||
    fail "the player does not say it plays at the display's 1024x768 (see $out/full-player.log)"
geometry=$(DISPLAY="$full_display" xdotool getwindowgeometry "$player_window" | sed -n 's/ *Geometry: //p')
[ "$geometry" = "1024x768" ] || fail "the full-screen window is $geometry, not the display's 1024x768"
sleep 2
DISPLAY="$full_display" import -window root "$out/fullscreen-1024x768.png"
kill "$player_pid" 2>/dev/null || true
wait "$player_pid" 2>/dev/null || true

# A --size larger than the display: the window shrinks to fit it with the same shape, centred, and the
# player says the size it has.
play_on_display large --size 2048x768
grep -q '^tambre: playing in a window of 1024x384;' "$out/large-player.log" ||
    fail "the player does not say its --size 2048x768 window is 1024x384 (see $out/large-player.log)"
large_geometry=$(DISPLAY="$full_display" xdotool getwindowgeometry "$player_window" |
    sed -n -e 's/ *Position: \([0-9-]*,[0-9-]*\).*/\1/p' -e 's/ *Geometry: //p' | paste -sd' ')
[ "$large_geometry" = "0,192 1024x384" ] ||
    fail "the window of --size 2048x768 on 1024x768 is at $large_geometry, not at 0,192 1024x384"
kill "$player_pid" 2>/dev/null || true
wait "$player_pid" 2>/dev/null || true
echo "smoke: --size 2048x768 on a 1024x768 display opens a 1024x384 window inside it"
kill "$full_xvfb" 2>/dev/null || true
wait "$full_xvfb" 2>/dev/null || true
trap cleanup EXIT
check_picture "$out/fullscreen-1024x768.png"
# Every edge of the screen shows the game: no row or column of pure black.
for crop in 1x768+0+0 1x768+1023+0 1024x1+0+0 1024x1+0+767; do
    if [ "$(convert "$out/fullscreen-1024x768.png" -crop "$crop" +repage -format '%[fx:maxima]' info:)" = "0" ]; then
        fail "fullscreen-1024x768.png: the edge $crop is pure black (the game does not cover the screen)"
    fi
done
echo "smoke: the full-screen window covers the 1024x768 display"
