# The memory game from the menu: the clock fixes the menu's board type and the seed the deal.
# At 10:00:02 the menu deals 4 still cards; at 10:00:00 12 drifting cards, where cards 0 and 4 and
# cards 3 and 5 are pairs.
headless_shot memory-4-still-960x540 960x540 "tap-tag 7
wait 1.5" --clock 2026-12-22T10:00:02 --seed 3
headless_shot memory-4-still-1024x768 1024x768 "tap-tag 7
wait 1.5" --clock 2026-12-22T10:00:02 --seed 3
headless_shot memory-12-drifting-960x540 960x540 "tap-tag 7
wait 3
tap-tag 200
tap-tag 204
wait 1
tap-tag 203
tap-tag 205
wait 1
tap-tag 206
tap-tag 201
wait 0.3" --clock 2026-12-22T10:00:00 --seed 3
headless_shot memory-12-drifting-1280x540 1280x540 "tap-tag 7
wait 3
tap-tag 200
tap-tag 204
wait 6" --clock 2026-12-22T10:00:00 --seed 3
