#pragma once
// The library's log to a Java listener: each line reaches TambreNative's static logged(String) on the
// thread that logged it (attached when it is a native thread), instead of the system's log.
#include <jni.h>

namespace JavaLog {

// What the library calls on PlatformNatives::CLASS with each line.
inline constexpr const char* LOGGED = "logged";
inline constexpr const char* LOGGED_SIGNATURE = "(Ljava/lang/String;)V";

// The log goes to the listener (on) or back to the system's log (off).
void listen(JNIEnv* env, jclass, jboolean on);

} // namespace JavaLog
