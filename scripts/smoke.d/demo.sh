# The headless demo of ./play, run from a folder of its own so its screenshots land there.
demo_dir="$out/demo"
mkdir -p "$demo_dir"
demo_script=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/desktop/demo.script
(cd "$demo_dir" && "$build/desktop/tambre-headless" --clock 2026-06-01T09:00:00 --script "$demo_script") \
    >"$out/demo.trace" || fail "the demo failed (see $out/demo.trace)"
for shot in $(sed -n 's/^shot build\/release\/demo\///p' "$demo_script"); do
    check_picture "$demo_dir/build/release/demo/$shot"
done
