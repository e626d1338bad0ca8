# The player's dialogs over a 1920x1080 window: the privacy text opens sized from the window (twice
# the width it has over 960x540), and once it is closed the game window has the keyboard again, so
# F12 pressed with no window named reaches it. Runs in the smoke test's virtual display.

dialogs_dir="$out/dialogs-writable"
mkdir -p "$dialogs_dir"
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$build/desktop/tambre" --writable "$dialogs_dir" --size 1920x1080 \
    --host-config "$(dirname "$0")/../desktop/player-host.json" --quit-after 60 >"$out/dialogs-player.log" 2>&1 &
dialogs_pid=$!
wait_for_window "$out/dialogs-player.log"
sleep 1.5
# The privacy button, at (922, 510) of the menu's 960 x 540 points, drawn twice as large.
DISPLAY="$display" xdotool mousemove --window "$window" 1844 1020 click 1
privacy=""
for _ in $(seq 50); do
    privacy=$(DISPLAY="$display" xdotool search --name '^Privacy$' 2>/dev/null | head -n1) && [ -n "$privacy" ] && break
    sleep 0.1
done
[ -n "$privacy" ] || fail "the privacy dialog did not open (see $out/dialogs-player.log)"
sleep 0.5
read -r dialog_w dialog_h < <(DISPLAY="$display" xdotool getwindowgeometry "$privacy" |
    sed -n 's/ *Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p')
[ "$dialog_w" -eq 1120 ] || fail "the privacy dialog over a 1920x1080 window is $dialog_w wide, not 1120"
read -r game_x game_y < <(DISPLAY="$display" xdotool getwindowgeometry "$window" |
    sed -n 's/ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
DISPLAY="$display" import -window root -crop "1920x1080+$game_x+$game_y" +repage "$out/dialog-1920x1080.png"
check_picture "$out/dialog-1920x1080.png"
echo "smoke: the privacy dialog over 1920x1080 is ${dialog_w}x$dialog_h"
DISPLAY="$display" xdotool key --window "$privacy" Escape
for _ in $(seq 50); do
    DISPLAY="$display" xdotool search --name '^Privacy$' >/dev/null 2>&1 || break
    sleep 0.1
done
# A key sent to whichever window has the keyboard (xdotool's XTEST, with the pointer over the game).
DISPLAY="$display" xdotool mousemove --window "$window" 960 540 key F12
for _ in $(seq 50); do
    grep -q 'Player: screenshot ' "$out/dialogs-player.log" && break
    sleep 0.1
done
grep -q 'Player: screenshot ' "$out/dialogs-player.log" ||
    fail "after the privacy dialog closed, F12 did not reach the game window (see $out/dialogs-player.log)"
echo "smoke: the game window has the keyboard again once the dialog closed"
kill -TERM "$dialogs_pid"
wait "$dialogs_pid" || fail "the player failed (see $out/dialogs-player.log)"
