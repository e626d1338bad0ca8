#pragma once
// Text between the library (UTF-8) and Java. JNI's own string functions speak modified UTF-8, which
// spells characters outside the BMP and NUL differently, so the bytes go through byte[] and Java's
// own UTF-8 decoder and encoder. Bytes that are not UTF-8 become U+FFFD, as Java decodes them.
#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace JavaText {

// A new local String; null (exception cleared) when Java cannot make it.
jstring toJava(JNIEnv* env, std::string_view utf8);
// "" for a null String; nullopt (exception cleared) when Java cannot encode it.
std::optional<std::string> toUtf8(JNIEnv* env, jstring text);
// The bytes of a byte[] as they are; "" for null.
std::string bytes(JNIEnv* env, jbyteArray array);

} // namespace JavaText
