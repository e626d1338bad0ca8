#pragma once
// The small pieces every JNI call here needs: the current thread's environment (attached on first
// use, detached when the thread ends), a frame that frees the local references of one call, and the
// pending exception taken and described.
#include <jni.h>

#include <optional>
#include <string>

namespace JavaEnv {

inline constexpr jint VERSION = JNI_VERSION_1_6;

// The calling thread's environment. A thread the JVM does not know is attached as a daemon named
// "tambre-native" and detached when it ends. Null (logged) when the VM refuses.
JNIEnv* current(JavaVM* vm);

// Clears a pending exception and returns its toString(); nullopt when none is pending.
std::optional<std::string> takeException(JNIEnv* env);

// Every local reference made while it lives is freed when it goes.
class LocalFrame {
  public:
    static constexpr jint CAPACITY = 16;
    explicit LocalFrame(JNIEnv* env);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    explicit operator bool() const { return pushed_; }

  private:
    JNIEnv* env_;
    bool pushed_;
};

} // namespace JavaEnv
