# The drag game with two vehicles placed (seed 12 lays the outlines of a and c at (600, 450) and
# (500, 150) in the layout), on the main shapes: 960, 720 (the column 120 points further left) and 1280.
headless_shot drag-960x540 960x540 "tap-tag 8
wait 1
drag 820 420 600 450
drag 820 180 500 150
wait 1" --seed 12
headless_shot drag-1024x768 1024x768 "tap-tag 8
wait 1
drag 580 420 480 450
drag 580 180 380 150
wait 1" --seed 12
headless_shot drag-1280x540 1280x540 "tap-tag 8
wait 1
drag 980 420 760 450
drag 980 180 660 150
wait 1" --seed 12
