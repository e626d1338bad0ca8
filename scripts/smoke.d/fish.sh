# The fish counting game mid-jump: one of the three taps hits the right bucket, and 3.1 s later the
# second animal is on its way into it. The narrowest and the widest screens.
fish_jump="tap-tag 9
wait 1
tap-tag 610
tap-tag 611
tap-tag 612
wait 3.1"
headless_shot fish-960x720 960x720 "$fish_jump" --seed 1
headless_shot fish-960x540 960x540 "$fish_jump" --seed 1
headless_shot fish-1280x540 1280x540 "$fish_jump" --seed 1
