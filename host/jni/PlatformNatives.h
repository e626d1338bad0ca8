#pragma once
// The natives a Java host drives the game through, on com.korvanti.tambre.TambreNative: start, a
// frame into the host's pixels, touches, keys, pause, resume, stop, the sound mix for the host's audio
// thread, and the trace to a file. The
// library's end reaches the host through TambreNative's static ended().
#include <jni.h>

namespace PlatformNatives {

inline constexpr const char* CLASS = "com/korvanti/tambre/TambreNative";

// What the library calls on CLASS when it ends.
inline constexpr const char* ENDED = "ended";
inline constexpr const char* ENDED_SIGNATURE = "()V";

// From JNI_OnLoad. False (logged, exception cleared) when the class is not there or does not take
// the table: a host that only loads the library for ControlSound still works.
bool registerOn(JNIEnv* env);

} // namespace PlatformNatives
