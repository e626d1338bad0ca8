# The main menu and the timed challenge.
headless_shot menu-960x540 960x540 "wait 1"
headless_shot menu-1080x540 1080x540 "wait 1"
headless_shot challenge-960x540 960x540 "tap-tag 10
wait 4.5"
headless_shot challenge-1080x540 1080x540 "tap-tag 10
wait 4.5"
# A 4:3 tablet and a tall phone: the narrowest and a wide visible area.
for size in 1024x768 2340x1080; do
    headless_shot "menu-$size" "$size" "wait 1"
    headless_shot "challenge-$size" "$size" "tap-tag 10
wait 4.5"
done
