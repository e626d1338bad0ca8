/*
 * Handles the thread, exception and reference rules of JNI for its callers. current finds or
 * creates the thread's environment, takeException turns a pending exception into text and leaves
 * none behind, and LocalFrame frees references by scope. An environment belongs to its thread, so
 * it must not be handed to another one.
 */
#include "host/jni/JavaEnv.h"

#include "engine/base/Log.h"
#include "host/jni/JavaText.h"

namespace JavaEnv {

namespace {

// Lives in each thread this file attached and detaches it when the thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

} // namespace

JNIEnv* current(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), VERSION);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        tb::log("jni: no JNI environment for this thread (GetEnv %d)", int(status));
        return nullptr;
    }
    JavaVMAttachArgs args{VERSION, const_cast<char*>("tambre-native"), nullptr};
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        tb::logText("jni: the JVM refused to attach this thread");
        return nullptr;
    }
    // Reached only after an attach made here, so a thread the JVM already knew is not detached by
    // this object.
    thread_local AttachedThread attached;
    attached.vm = vm;
    return env;
}

std::optional<std::string> takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, which JNI forbids while an exception is pending; the
    // reference in thrown keeps the object reachable.
    env->ExceptionClear();
    std::string text = "an exception that cannot describe itself";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck()) {
            if (std::optional<std::string> utf8 = JavaText::toUtf8(env, described)) text = *utf8;
        }
        if (described) env->DeleteLocalRef(described);
    }
    // Covers a failed toString lookup as well as a toString that threw itself.
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
    return text;
}

LocalFrame::LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(CAPACITY) == 0) {
    // A failed push leaves an OutOfMemoryError pending and no frame, so the destructor must not
    // pop one.
    if (!pushed_) env_->ExceptionClear();
}

LocalFrame::~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
}

} // namespace JavaEnv
