#include "host/jni/JavaLog.h"

#include "engine/base/Log.h"
#include "host/jni/JavaEnv.h"
#include "host/jni/JavaText.h"
#include "host/jni/JniHost.h"
#include "host/jni/PlatformNatives.h"

#include <cstdio>

namespace JavaLog {

namespace {

// Runs under the log's lock; nothing here may log.
void deliver(const std::string& line) {
    JniHost* host = JniHost::instance();
    JNIEnv* env = host ? host->env() : nullptr;
    if (!env) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    // A line logged while an exception is pending: it stays pending for whoever logged.
    jthrowable pending = env->ExceptionOccurred();
    if (pending) env->ExceptionClear();
    {
        JavaEnv::LocalFrame frame(env);
        std::optional<JniHost::Method> method =
            frame ? host->findStatic(env, PlatformNatives::CLASS, LOGGED, LOGGED_SIGNATURE) : std::nullopt;
        jstring text = method ? JavaText::toJava(env, line) : nullptr;
        if (text) env->CallStaticVoidMethod(method->cls, method->id, text);
        if (!text || env->ExceptionCheck()) {
            env->ExceptionClear();
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
    if (pending) {
        env->Throw(pending);
        env->DeleteLocalRef(pending);
    }
}

} // namespace

void listen(JNIEnv*, jclass, jboolean on) {
    tb::LogCapture::instance().setSink(on ? deliver : std::function<void(const std::string&)>());
}

} // namespace JavaLog
