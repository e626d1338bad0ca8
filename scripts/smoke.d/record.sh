# A session played with the mouse in the player, recorded with --record, replays in the runner to the
# same host, audio and scene lines: the challenge's first round (its three pictures clicked until one
# was right), a jigsaw piece dragged onto its outline, and the menu's exit button answered "Keep
# playing" before the challenge again. F11 saves the session so far as well.
# Runs in the smoke test's virtual display; the window is 960 x 540, so pixels are design points with
# y turned over. Each step waits for the window's trace, since a busy machine plays slower.

record_dir="$out/record-writable"
record_trace="$out/record-window.trace"
mkdir -p "$record_dir"
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$build/desktop/tambre" --writable "$record_dir" --size 960x540 \
    --clock 2026-06-01T09:00:00 --record "$out/record.script" --trace "$record_trace" \
    --quit-after 600 >"$out/record-player.log" 2>&1 &
record_pid=$!
wait_for_window "$out/record-player.log"
click() { DISPLAY="$display" xdotool mousemove --window "$window" "$1" "$2" click 1; }
traced() {
    local n
    n=$(grep -cx "$1" "$record_trace" 2>/dev/null) || true
    echo "${n:-0}"
}
# await COUNT LINE: until the window's trace holds LINE COUNT times, then the page turn's time.
await() {
    for _ in $(seq 300); do
        [ "$(traced "$2")" -ge "$1" ] && sleep 1.2 && return 0
        sleep 0.1
    done
    fail "the window session never traced \"$2\" $1 times (see $record_trace)"
}
await 1 "scene: running LevelLayer"
click 692 240 # the challenge
await 1 "scene: running GameTopLayer"
sleep 3
for _ in $(seq 20); do # the first round's three pictures, once its countdown is over
    for x in 355 495 635; do
        click "$x" 317
        sleep 0.2
    done
    grep -q '^audio: effect-play snd/sound_right' "$record_trace" && break
    sleep 0.5
done
click 60 60 # home
await 2 "scene: running LevelLayer"
click 260 240 # the jigsaw
await 1 "scene: running GamePintu"
# The first piece from the tray's bottom slot (768, 54) onto its outline's middle (211, 362).
right=$(traced "audio: effect-play snd/sound_right_1.mp3")
DISPLAY="$display" xdotool mousemove --window "$window" 768 486 mousedown 1
for step in $(seq 10); do
    DISPLAY="$display" xdotool mousemove --window "$window" $((768 - 557 * step / 10)) $((486 - 308 * step / 10))
    sleep 0.03
done
DISPLAY="$display" xdotool mouseup 1
await $((right + 1)) "audio: effect-play snd/sound_right_1.mp3"
# Back on the menu, its exit button (at 50, 50) asks to quit; "Keep playing" (Escape) and the
# session goes on into the challenge, and so must its replay.
DISPLAY="$display" xdotool key --window "$window" Escape
await 3 "scene: running LevelLayer"
click 50 490
question=""
for _ in $(seq 50); do
    question=$(DISPLAY="$display" xdotool search --name '^tambre$' 2>/dev/null | grep -vx "$window" | head -n1) &&
        [ -n "$question" ] && break
    sleep 0.1
done
[ -n "$question" ] || fail "the exit button asked no quit question (see $out/record-player.log)"
DISPLAY="$display" xdotool key --window "$question" Escape
sleep 0.5
click 692 240
await 2 "scene: running GameTopLayer"
DISPLAY="$display" xdotool key --window "$window" F11
for _ in $(seq 50); do
    grep -q 'Player: session script' "$out/record-player.log" && break
    sleep 0.1
done
kill -TERM "$record_pid" # the window closes as if its close button was clicked
wait "$record_pid" || fail "the recording player failed (see $out/record-player.log)"

[ -s "$out/record.script" ] || fail "the player wrote no script (see $out/record-player.log)"
"$build/desktop/tambre-headless" --script "$out/record.script" >"$out/record-replay.trace" ||
    fail "the recorded session did not replay (see $out/record-replay.trace)"
lines() { grep -E '^(host|audio|scene):' "$1" || true; }
if ! diff <(lines "$record_trace") <(lines "$out/record-replay.trace") >"$out/record.diff"; then
    fail "the replay differs from the window session (see $out/record.diff)"
fi
echo "smoke: the window session replays to its $(lines "$record_trace" | wc -l) host, audio and scene lines"
session=$(find "$record_dir" -name 'tambre-session-*.script' | head -n1)
[ -n "$session" ] || fail "F11 saved no session script (see $out/record-player.log)"
"$build/desktop/tambre-headless" --script "$session" >"$out/record-f11.trace" ||
    fail "the F11 script did not replay (see $out/record-f11.trace)"
f11=$(lines "$out/record-f11.trace" | wc -l)
if [ "$f11" -eq 0 ] || ! diff <(lines "$out/record-f11.trace") <(lines "$record_trace" | head -n "$f11") >/dev/null; then
    fail "the F11 script does not replay the start of the session"
fi
echo "smoke: F11's script replays the first $f11 of them"
