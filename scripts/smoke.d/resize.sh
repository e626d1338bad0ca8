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

# The bars beside a letterboxed scene show nothing of it: one flat colour. check_bars PNG LEFT TOP
# (the width of the bars at the left and right, the height of those above and below).
check_bars() {
    local png=$1 left=$2 top=$3 width height colours
    width=$(identify -format %w "$png") height=$(identify -format %h "$png")
    for crop in "${left}x${height}+0+0" "${left}x${height}+$((width - left))+0" "${width}x${top}+0+0" \
        "${width}x${top}+0+$((height - top))"; do
        case "$crop" in 0x* | *x0+*) continue ;; esac
        colours=$(convert "$png" -crop "$crop" +repage -format %k info:)
        [ "$colours" -eq 1 ] || fail "$png: the bar $crop shows a picture ($colours colours)"
    done
    echo "smoke: $png has clean bars"
}

# Where a design point of a scene laid out VISIBLE_WIDTH x 540 is drawn in a W x H window, fitted and
# centred: drawn_at VISIBLE_WIDTH X Y W H prints "PX PY".
drawn_at() {
    awk -v vw="$1" -v x="$2" -v y="$3" -v w="$4" -v h="$5" 'BEGIN {
        s = w / vw < h / 540 ? w / vw : h / 540
        printf "%d %d\n", (w - vw * s) / 2 + x * s, (h - 540 * s) / 2 + (540 - y) * s
    }'
}

resize_dir="$out/resize-writable"
mkdir -p "$resize_dir"
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$build/desktop/tambre" --writable "$resize_dir" --size 960x540 \
    --quit-after 60 >"$out/resize-player.log" 2>&1 &
player_pid=$!
wait_for_window "$out/resize-player.log"
sleep 1.5

# The menu, made for 960 x 540, in a 1600 x 700 window: 700 / 540 points, centred.
DISPLAY="$display" xdotool windowsize --sync "$window" 1600 700
sleep 0.5
player_shot resize-menu-1600x700
# 960 x 540 points in 1600 x 700: bars of (1600 - 960 * 700 / 540) / 2 at the sides.
check_bars "$out/resize-menu-1600x700.png" 170 0
# The challenge button (at 692, 300 of the menu's 960 x 540 points) where it is drawn now.
scale=$(awk 'BEGIN { print 700 / 540 }')
click_x=$(awk -v s="$scale" 'BEGIN { printf "%d", (1600 - 960 * s) / 2 + 692 * s }')
click_y=$(awk -v s="$scale" 'BEGIN { printf "%d", (540 - 300) * s }')
DISPLAY="$display" xdotool mousemove --window "$window" "$click_x" "$click_y" click 1
sleep 2.5
grep -q 'LevelLayer>>>>>>>>>>>>>>>>>> click' "$resize_dir/tambre.log" ||
    fail "the click at ($click_x, $click_y) missed the challenge button (see $out/resize-player.log)"
# The challenge, laid out for the new shape, then squeezed into a square window while it runs.
player_shot resize-challenge-1600x700
DISPLAY="$display" xdotool windowsize --sync "$window" 800 800
sleep 0.5
player_shot resize-challenge-800x800
DISPLAY="$display" xdotool key --window "$window" Escape
sleep 1.5
player_shot resize-menu-800x800
# Clicks land where the buttons are drawn through any sequence of shapes: the menu made for 800 x 800
# (720 x 540 points) after 2400 x 1080, 960 x 540 and 1024 x 768, and its exit button (50, 50).
DISPLAY="$display" xdotool windowmove --sync "$window" 0 0
for size in "2400 1080" "960 540" "1024 768"; do
    # shellcheck disable=SC2086
    DISPLAY="$display" xdotool windowsize --sync "$window" $size
    sleep 0.5
done
player_shot resize-menu-1024x768
read -r exit_x exit_y < <(drawn_at 720 50 50 1024 768)
DISPLAY="$display" xdotool mousemove --window "$window" "$exit_x" "$exit_y" click 1
for _ in $(seq 50); do
    grep -q 'Player: asking whether to quit' "$out/resize-player.log" && break
    sleep 0.1
done
grep -q 'Player: asking whether to quit' "$out/resize-player.log" ||
    fail "the click at ($exit_x, $exit_y) missed the exit button (see $out/resize-player.log)"
echo "smoke: the exit button answered the click at ($exit_x, $exit_y) after three resizes"
# The quit question, a window of its own over the game: Return (its default button) keeps playing;
# asked again, a click on "Quit" ends the player by itself.
quit_dialog() {
    dialog=""
    for _ in $(seq 50); do
        dialog=$(DISPLAY="$display" xdotool search --name '^tambre$' 2>/dev/null | grep -vx "$window" | head -n1) &&
            [ -n "$dialog" ] && break
        sleep 0.1
    done
    [ -n "$dialog" ] || fail "the quit question did not open (see $out/resize-player.log)"
}
quit_dialog
DISPLAY="$display" xdotool key --window "$dialog" Return
for _ in $(seq 50); do
    DISPLAY="$display" xdotool search --name '^tambre$' 2>/dev/null | grep -qvx "$window" || break
    sleep 0.1
done
sleep 0.5
kill -0 "$player_pid" 2>/dev/null || fail "the quit question's Return ended the player (see $out/resize-player.log)"
echo "smoke: the quit question's Return keeps playing"
DISPLAY="$display" xdotool mousemove --window "$window" "$exit_x" "$exit_y" click 1
quit_dialog
sleep 0.3
# "Quit" is the right one of the two buttons, drawn at the dialog's scale (its width over 560).
read -r quit_x quit_y < <(DISPLAY="$display" xdotool getwindowgeometry "$dialog" |
    sed -n 's/ *Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p' |
    awk '{ s = $1 / 560; printf "%d %d\n", $1 / 2 + 83 * s, $2 - 41 * s }')
DISPLAY="$display" xdotool mousemove --window "$dialog" "$quit_x" "$quit_y" click 1
for _ in $(seq 50); do
    kill -0 "$player_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$player_pid" 2>/dev/null; then
    kill "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
    fail "the player did not quit on a click on the quit question's Quit (see $out/resize-player.log)"
fi
wait "$player_pid" || fail "the player quit with an error (see $out/resize-player.log)"
echo "smoke: the quit question ended the player"
