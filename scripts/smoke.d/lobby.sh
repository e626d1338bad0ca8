# The more-apps lobby, both pages, with the icons the promotion server serves.
promo_log="$out/promo-server.log"
"$build/tools/promo-server/promo-server" --port 0 >"$promo_log" 2>&1 &
promo_pid=$!
trap 'kill "$promo_pid" 2>/dev/null || true; cleanup' EXIT
promo_url=""
for _ in $(seq 100); do
    promo_url=$(sed -n 's/^promo-server: listening on \(http[^ ]*\).*/\1/p' "$promo_log" | head -n1)
    [ -n "$promo_url" ] && break
    kill -0 "$promo_pid" 2>/dev/null || fail "the promotion server did not start (see $promo_log)"
    sleep 0.1
done
[ -n "$promo_url" ] || fail "the promotion server did not say where it listens (see $promo_log)"
# The more-apps button sits 60 points from the right edge, half-way up.
headless_shot lobby-page1-960x540 960x540 "wait 0.5
tap 900 270
wait 1" --server "$promo_url"
headless_shot lobby-page2-1024x768 1024x768 "wait 0.5
tap 660 270
wait 0.5
tap-tag 12
wait 1" --server "$promo_url"
kill -TERM "$promo_pid"
wait "$promo_pid" || fail "the promotion server did not stop cleanly (see $promo_log)"
trap cleanup EXIT
for shot in lobby-page1-960x540 lobby-page2-1024x768; do
    grep -q "^http: response 200 .*/icons/" "$out/$shot.trace" || fail "$shot shows no served icon"
done
