/*
 * Converts text by calling Java's own String methods with a named charset and moving the data as
 * byte arrays. In toJava and toUtf8 each later step runs only if the ones before succeeded, and
 * failed() clears exceptions in between, so a failure comes back as null or nullopt. The helper
 * references are deleted here; only the String from toJava passes to the caller.
 */
#include "host/jni/JavaText.h"

namespace JavaText {

namespace {

// Plain ASCII, so the modified UTF-8 that NewStringUTF expects spells it the same.
constexpr const char* CHARSET = "UTF-8";

// Clears a pending exception; true when there was one.
bool failed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace

jstring toJava(JNIEnv* env, std::string_view utf8) {
    const auto size = jsize(utf8.size());
    jbyteArray array = env->NewByteArray(size);
    if (failed(env) || !array) return nullptr;
    env->SetByteArrayRegion(array, 0, size, reinterpret_cast<const jbyte*>(utf8.data()));
    jclass stringClass = failed(env) ? nullptr : env->FindClass("java/lang/String");
    jmethodID init = nullptr;
    // failed() stands first in the condition so that an exception is cleared even when the
    // reference is null.
    if (!failed(env) && stringClass)
        init = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    jstring charset = nullptr;
    if (!failed(env) && init) charset = env->NewStringUTF(CHARSET);
    jobject text = nullptr;
    if (!failed(env) && charset) text = env->NewObject(stringClass, init, array, charset);
    if (failed(env)) text = nullptr;
    if (charset) env->DeleteLocalRef(charset);
    if (stringClass) env->DeleteLocalRef(stringClass);
    env->DeleteLocalRef(array);
    return static_cast<jstring>(text);
}

std::optional<std::string> toUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    jclass stringClass = env->GetObjectClass(text);
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = nullptr;
    if (!failed(env) && getBytes) charset = env->NewStringUTF(CHARSET);
    jbyteArray array = nullptr;
    if (!failed(env) && charset)
        array = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    std::optional<std::string> out;
    // out stays nullopt if a step failed; an empty String yields an empty array and so "".
    if (!failed(env) && array) out = bytes(env, array);
    if (array) env->DeleteLocalRef(array);
    if (charset) env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return out;
}

std::string bytes(JNIEnv* env, jbyteArray array) {
    if (!array) return {};
    std::string out(size_t(env->GetArrayLength(array)), '\0');
    // The region call copies into out, so there are no array elements to release.
    env->GetByteArrayRegion(array, 0, jsize(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

} // namespace JavaText
