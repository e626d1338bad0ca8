#pragma once
// The runner's script language: one command a line, "#" starts a comment, blank lines do nothing.
// Coordinates are design points (y up) and go straight to the event dispatcher as touch 0.
//
//   wait S                   advance S seconds in round(S x 60) frames of 1/60 s
//   tap X Y                  down, one frame, up
//   down X Y | move X Y | up X Y | cancel
//   drag X1 Y1 X2 Y2 [S]     down; then each frame of S seconds (default 0.3) one move; up at the end
//   tap-tag T                tap the centre of the top-most visible node with tag T
//   key back                 press and release the back key (code 6)
//   background | foreground  the app goes to the background / comes back
//   host-sound N             the host's native music callback with N
//   host NAME VALUE          the in-process host answers query NAME with VALUE ("missing": no such method)
//   dump                     the running scene's node lines
//   shot FILE                a PNG of the current frame
//
// Apart from wait, tap, tap-tag and drag no time passes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Driver;

namespace ScriptInterpreter {

// The words of a line without its comment; empty for a blank or comment line.
std::vector<std::string> words(std::string_view line);
// Runs one line; the reason when it cannot run.
std::optional<std::string> execute(Driver& driver, std::string_view line);

} // namespace ScriptInterpreter
