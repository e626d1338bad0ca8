#pragma once
// The screen the library is drawn for, in points: every layout and packaged picture is made for the
// design size; the visible area is always the design height and between the narrowest and the widest
// visible width.
namespace DesignSize {

inline constexpr int WIDTH = 960, HEIGHT = 540;
inline constexpr int MIN_VISIBLE_WIDTH = 720, MAX_VISIBLE_WIDTH = 1280;
// A visible width up to this one (a 16:9 screen of 480 lines) is narrow: controls laid out for the
// design width move in from the right.
inline constexpr int NARROW_WIDTH = 854;

} // namespace DesignSize
