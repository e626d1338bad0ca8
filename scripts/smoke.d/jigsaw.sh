# The jigsaw: picture 1 half done (two pieces placed) and completed (finished picture, snow, next).
jigsaw_half="tap-tag 6
wait 1
drag TRAY 54 210 362
wait 1
drag TRAY 162 323 366
wait 1"
jigsaw_done="$jigsaw_half
drag TRAY 270 229 234
wait 1
drag TRAY 378 323 245
wait 1.5"
# The tray's column lies at 4/5 of the visible width (720 points on a 4:3 screen).
headless_shot jigsaw-half-960x540 960x540 "${jigsaw_half//TRAY/768}"
headless_shot jigsaw-done-960x540 960x540 "${jigsaw_done//TRAY/768}"
headless_shot jigsaw-half-1024x768 1024x768 "${jigsaw_half//TRAY/576}"
headless_shot jigsaw-done-1280x540 1280x540 "${jigsaw_done//TRAY/1024}"
