# The headless demo of ./play, its plainly named shots put in a folder of their own as ./play does.
demo_dir="$out/demo"
mkdir -p "$demo_dir"
demo_script=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/desktop/demo.script
sed "s|^shot |shot $demo_dir/|" "$demo_script" |
    "$build/desktop/tambre-headless" --clock 2026-06-01T09:00:00 --script - >"$out/demo.trace" ||
    fail "the demo failed (see $out/demo.trace)"
for shot in $(sed -n 's/^shot //p' "$demo_script"); do
    check_picture "$demo_dir/$shot"
done
