# The player follows its window: resized in the menu and during the challenge, the running screen is
# shown whole and centred (no uncovered strip at either edge) and a click lands on the button drawn
# under it. Runs in the smoke test's virtual display.

# No column of pure black at the left or right edge of a picture.
check_edges() {
    local png=$1 width height x
    width=$(identify -format %w "$png") height=$(identify -format %h "$png")
    for x in 0 $((width - 1)); do
        if [ "$(convert "$png" -crop "1x${height}+${x}+0" +repage -format '%[fx:maxima]' info:)" = "0" ]; then
            fail "$png: the column at x=$x is pure black (an uncovered strip)"
        fi
    done
    echo "smoke: $png has no uncovered edge"
}

# F12 in the player, then the screenshot it wrote: the player logs the file once it is complete.
player_shot() {
    local name=$1 before shot=""
    before=$(grep -c 'Player: screenshot ' "$out/resize-player.log" || true)
    DISPLAY="$display" xdotool key --window "$window" F12
    for _ in $(seq 100); do
        [ "$(grep -c 'Player: screenshot ' "$out/resize-player.log" || true)" -gt "$before" ] && break
        sleep 0.1
    done
    shot=$(grep 'Player: screenshot ' "$out/resize-player.log" | tail -n1 | sed 's/.*Player: screenshot //')
    [ -n "$shot" ] && [ -s "$shot" ] || fail "the player wrote no screenshot for $name"
    mv "$shot" "$out/$name.png"
    check_picture "$out/$name.png"
    check_edges "$out/$name.png"
}

resize_dir="$out/resize-writable"
mkdir -p "$resize_dir"
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$build/desktop/tambre" --writable "$resize_dir" --size 960x540 \
    --quit-after 60 >"$out/resize-player.log" 2>&1 &
player_pid=$!
window=""
for _ in $(seq 100); do
    window=$(DISPLAY="$display" xdotool search --name '^tambre$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the player's window did not appear (see $out/resize-player.log)"
sleep 1.5

# The menu, made for 960 x 540, in a 1600 x 700 window: 700 / 540 points, centred.
DISPLAY="$display" xdotool windowsize --sync "$window" 1600 700
sleep 0.5
player_shot resize-menu-1600x700
# The challenge button (at 692, 300 of the menu's 960 x 540 points) where it is drawn now.
scale=$(awk 'BEGIN { print 700 / 540 }')
click_x=$(awk -v s="$scale" 'BEGIN { printf "%d", (1600 - 960 * s) / 2 + 692 * s }')
click_y=$(awk -v s="$scale" 'BEGIN { printf "%d", (540 - 300) * s }')
DISPLAY="$display" xdotool mousemove --window "$window" "$click_x" "$click_y" click 1
sleep 2.5
grep -q 'LevelLayer>>>>>>>>>>>>>>>>>> click' "$out/resize-player.log" ||
    fail "the click at ($click_x, $click_y) missed the challenge button (see $out/resize-player.log)"
# The challenge, laid out for the new shape, then squeezed into a square window while it runs.
player_shot resize-challenge-1600x700
DISPLAY="$display" xdotool windowsize --sync "$window" 800 800
sleep 0.5
player_shot resize-challenge-800x800
DISPLAY="$display" xdotool key --window "$window" Escape
sleep 1.5
player_shot resize-menu-800x800
kill "$player_pid" 2>/dev/null || true
wait "$player_pid" 2>/dev/null || true
