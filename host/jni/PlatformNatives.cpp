/*
 * Carries a Java host's calls to the process's one PlatformEntry and turns the results back into
 * JNI types. registerOn binds the table of functions to the Java class; the host can then set the
 * trace, clock and server, start, and ask for frames and sound. Those three settings are shared
 * under a mutex and read only by start, so a later change waits for the next one. Frame calls
 * leave their changed rectangle in a thread-local, so changed() must be asked on the thread that
 * made the frame.
 */
#include "host/jni/PlatformNatives.h"

#include "app/PlatformEntry.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "host/FrameBackends.h"
#include "host/jni/JavaEnv.h"
#include "host/jni/JavaLog.h"
#include "host/jni/JavaText.h"
#include "host/jni/JniHost.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// The process's one run of the library. Never destroyed: a process may exit with the library
// started (System.exit, main returning) while other statics are already gone.
PlatformEntry& entry() {
    static auto* platform = new PlatformEntry(FrameBackends::shipped());
    return *platform;
}

// What the next start takes besides its arguments: the promotion server (empty: the built-in one),
// where the trace goes (empty: nowhere) and the fixed clock (empty: the real one).
struct Diagnosis {
    std::mutex mutex;
    std::string traceFile, clock, server;
};
Diagnosis& diagnosis() {
    static Diagnosis settings;
    return settings;
}

// Empties the file when it opens it. An empty path, or a file that cannot be opened, gives an
// empty function, and the start goes on without a trace. The stream sits in a shared_ptr because
// std::function needs a copyable callable and a stream cannot be copied; it closes with the last
// copy of the sink.
std::function<void(const std::string&)> traceSink(const std::string& path) {
    if (path.empty()) return {};
    auto out = std::make_shared<std::ofstream>(path, std::ios::trunc);
    if (!*out) {
        tb::log("jni: cannot write the trace to %s", path.c_str());
        return {};
    }
    return [out](const std::string& line) { *out << line << '\n' << std::flush; };
}

// Runs as the config's onEnd. env() attaches a thread the JVM does not know, so the end may come
// on a native thread. Without an environment the call is dropped with no log line.
void tellEnded() {
    JniHost* host = JniHost::instance();
    JNIEnv* env = host ? host->env() : nullptr;
    if (!env) return;
    JavaEnv::LocalFrame frame(env);
    std::optional<JniHost::Method> method =
        frame ? host->findStatic(env, PlatformNatives::CLASS, PlatformNatives::ENDED,
                                 PlatformNatives::ENDED_SIGNATURE)
              : std::nullopt;
    if (!method) {
        tb::log("jni: %s.%s %s is missing; the host is not told of the end", PlatformNatives::CLASS,
                PlatformNatives::ENDED, PlatformNatives::ENDED_SIGNATURE);
        return;
    }
    env->CallStaticVoidMethod(method->cls, method->id);
    JniHost::reportException(env, std::string(PlatformNatives::CLASS) + "." + PlatformNatives::ENDED);
}

jboolean nativeStart(JNIEnv* env, jclass, jstring assets, jstring inside, jstring writable, jint width,
                     jint height) {
    std::optional<std::string> assetsPath = JavaText::toUtf8(env, assets);
    std::optional<std::string> insidePath = JavaText::toUtf8(env, inside);
    std::optional<std::string> writablePath = JavaText::toUtf8(env, writable);
    // A null path is not refused here: toUtf8 gives "" for it, and nullopt only for text Java
    // could not encode.
    if (!assetsPath || !insidePath || !writablePath) {
        tb::logText("jni: start: the paths are not text");
        return JNI_FALSE;
    }
    PlatformEntry::Config config;
    config.assets = *assetsPath;
    config.assetsInside = *insidePath;
    config.writable = *writablePath;
    config.width = int(width);
    config.height = int(height);
    config.channel = JniHost::instance();
    {
        Diagnosis& settings = diagnosis();
        // The three settings are taken under one lock, so a setter on another thread cannot change
        // them halfway. The trace file is opened here, before the entry starts, so a start that
        // then fails has already emptied it.
        std::lock_guard<std::mutex> lock(settings.mutex);
        config.traceSink = traceSink(settings.traceFile);
        config.clock = settings.clock;
        config.server = settings.server;
    }
    config.onEnd = tellEnded;
    // Traced, and mixed for the host's audio thread to pull (audio()); the library opens no device.
    config.audio = [] {
        return std::make_unique<tb::RecordingAudioBackend>(
            std::make_unique<tb::MixerBackend>(tb::AudioEngine::instance().mixer()));
    };
    std::string error;
    if (!entry().start(std::move(config), &error)) {
        tb::logText("jni: start: " + error);
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

// What the last frame on this thread drew, for changed().
thread_local FrameResult::Rect lastChanged;

// Every frame native returns through here. It stores the rectangle changed() reads, so a path that
// went around it would leave an earlier frame's rectangle in place.
jint frameCode(const FrameResult& result) {
    lastChanged = result.changed();
    return jint(result.code());
}

// Whether a ByteBuffer may be written: Buffer.isReadOnly(). The method's id is looked up once (the
// class is the JVM's own and stays loaded).
bool readOnly(JNIEnv* env, jobject buffer) {
    // A method id, unlike a JNIEnv, is valid on all threads, so one lookup serves them all. A
    // lookup that fails is not tried again: each later buffer then counts as read-only and is not
    // drawn into.
    static const jmethodID isReadOnly = [env]() -> jmethodID {
        JavaEnv::LocalFrame frame(env);
        jclass cls = frame ? env->FindClass("java/nio/Buffer") : nullptr;
        jmethodID id = cls ? env->GetMethodID(cls, "isReadOnly", "()Z") : nullptr;
        if (!id) env->ExceptionClear();
        return id;
    }();
    if (!isReadOnly) return true;
    const bool result = env->CallBooleanMethod(buffer, isReadOnly);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return true;
    }
    return result;
}

// Hands the host's own memory to the entry, without a copy here. A buffer that cannot be used
// becomes a null address with capacity 0 and the frame is still run, so the code returned is the
// entry's own. A null buffer goes the same way without a log line.
jint nativeFrameBuffer(JNIEnv* env, jclass, jdouble seconds, jobject pixels, jint width, jint height) {
    void* address = pixels ? env->GetDirectBufferAddress(pixels) : nullptr;
    const jlong capacity = address ? env->GetDirectBufferCapacity(pixels) : 0;
    if (pixels && (!address || capacity < 0)) {
        tb::logText("jni: frame: the pixel buffer is not a direct ByteBuffer; not drawn");
        address = nullptr;
    } else if (address && readOnly(env, pixels)) {
        tb::logText("jni: frame: the pixel buffer is read-only; not drawn");
        address = nullptr;
    }
    return frameCode(entry().frame(double(seconds), int(width), int(height), address,
                                   address ? size_t(capacity) : 0, tb::HostPixelsRenderer::Layout::Rgba));
}

jint nativeFrameInts(JNIEnv* env, jclass, jdouble seconds, jintArray pixels, jint width, jint height) {
    using Reason = FrameResult::Reason;
    const jsize length = pixels ? env->GetArrayLength(pixels) : 0;
    // Drawn here, then copied: the frame may call Java, which a pinned array would forbid. Kept
    // between frames, so only what changed is drawn, and only its rows are copied into the array
    // the last frame went to (all of them into another array).
    thread_local std::vector<jint> drawn;
    // Weak, so the library does not keep the host's array alive. Once that array is collected, the
    // reference equals no live array and the next frame is copied whole.
    thread_local jweak lastArray = nullptr;
    std::optional<Reason> refused;
    // The sides are checked before the resize below, so a negative or oversized one never sets the
    // buffer's size. The product is then compared in 64 bits: an 800x480 frame needs 384000 ints,
    // and a shorter array is refused as SmallBuffer.
    if (pixels && (width <= 0 || height <= 0 || width > PlatformEntry::LARGEST_SIDE ||
                   height > PlatformEntry::LARGEST_SIDE)) {
        refused = Reason::BadSize;
    } else if (pixels && jlong(length) < jlong(width) * jlong(height)) {
        tb::log("jni: frame: %d ints do not hold a %dx%d frame; not drawn", int(length), int(width),
                int(height));
        refused = Reason::SmallBuffer;
    }
    const bool into = pixels && !refused;
    if (into) drawn.resize(size_t(width) * size_t(height));
    FrameResult result =
        entry().frame(double(seconds), int(width), int(height), into ? drawn.data() : nullptr,
                      into ? drawn.size() * sizeof(jint) : 0, tb::HostPixelsRenderer::Layout::Argb);
    if (into && (result.isDrawn() || result.isUnchanged())) {
        const bool same = lastArray && env->IsSameObject(lastArray, pixels);
        if (!same) {
            if (lastArray) env->DeleteWeakGlobalRef(lastArray);
            lastArray = env->NewWeakGlobalRef(pixels);
            // An array that did not get the last frame lacks the rows unchanged since then, so the
            // result becomes a full drawn frame even when the entry said unchanged. The returned
            // code and changed() then report the whole frame too.
            result = FrameResult::drawn({0, 0, int(width), int(height)});
        }
        const FrameResult::Rect rows = result.changed();
        // Whole rows are copied, however narrow the changed rectangle is. With width 800, y 100
        // and height 50, first is 80000 and 40000 ints are copied from there.
        if (result.isDrawn() && rows.height > 0) {
            const size_t first = size_t(rows.y) * size_t(width);
            env->SetIntArrayRegion(pixels, jsize(first), jsize(size_t(rows.height) * size_t(width)),
                                   drawn.data() + first);
        }
    }
    // The refused array was passed on as no pixels, so NoPixels is replaced by the exact reason
    // found above. Other results go back as they are.
    if (refused && result == FrameResult::notDrawn(Reason::NoPixels))
        return frameCode(FrameResult::notDrawn(*refused));
    return frameCode(result);
}

jint nativeDrawFrame(JNIEnv*, jclass, jdouble seconds, jint width, jint height) {
    return frameCode(entry().frameInContext(double(seconds), int(width), int(height)));
}

void nativeSurfaceCreated(JNIEnv*, jclass) {
    entry().contextLost();
}

// The rectangle the last DRAWN frame of this thread drew, as x, y, width, height.
void nativeChanged(JNIEnv* env, jclass, jintArray rect) {
    if (!rect || env->GetArrayLength(rect) < 4) return;
    const jint values[4] = {lastChanged.x, lastChanged.y, lastChanged.width, lastChanged.height};
    env->SetIntArrayRegion(rect, 0, 4, values);
}

void nativeTouch(JNIEnv*, jclass, jint action, jint pointer, jfloat x, jfloat y) {
    entry().touch(int(action), int(pointer), float(x), float(y));
}

void nativeKey(JNIEnv*, jclass, jint action, jint code) {
    entry().key(int(action), int(code));
}

void nativePause(JNIEnv*, jclass) {
    entry().pause();
}

void nativeResume(JNIEnv*, jclass) {
    entry().resume();
}

// The mix into the whole array: length / channels frames; returns the frames written.
jint nativeAudioShorts(JNIEnv* env, jclass, jshortArray pcm, jint rate, jint channels) {
    if (!pcm || (channels != 1 && channels != 2)) return 0;
    // A short left over by the division stays as it was: 1025 shorts in stereo make 512 frames,
    // and only 1024 shorts are written back.
    const size_t frames = size_t(env->GetArrayLength(pcm)) / size_t(channels);
    // Mixed here, then copied: the array is never pinned while the mix runs.
    thread_local std::vector<int16_t> mixed;
    mixed.resize(frames * size_t(channels));
    entry().audio(mixed.data(), frames, int(rate), int(channels));
    env->SetShortArrayRegion(pcm, 0, jsize(mixed.size()), mixed.data());
    return jint(frames);
}

// The mix into a direct buffer, in native byte order: capacity / (2 x channels) frames.
jint nativeAudioBuffer(JNIEnv* env, jclass, jobject pcm, jint rate, jint channels) {
    void* address = pcm ? env->GetDirectBufferAddress(pcm) : nullptr;
    const jlong capacity = pcm ? env->GetDirectBufferCapacity(pcm) : 0;
    if (!address || capacity <= 0 || (channels != 1 && channels != 2)) return 0;
    const size_t frames = size_t(capacity) / (sizeof(int16_t) * size_t(channels));
    entry().audio(static_cast<int16_t*>(address), frames, int(rate), int(channels));
    return jint(frames);
}

void nativeStop(JNIEnv*, jclass) {
    entry().stop();
}

// Stores the path for the next start; a run already going keeps its sink. Null, or text that
// cannot be encoded, stores "" and so turns the trace off. The text is converted before the lock
// is taken, which keeps the call into Java outside it.
void nativeTrace(JNIEnv* env, jclass, jstring file) {
    std::optional<std::string> path = JavaText::toUtf8(env, file);
    std::lock_guard<std::mutex> lock(diagnosis().mutex);
    diagnosis().traceFile = path.value_or("");
}

void nativeReproducible(JNIEnv* env, jclass, jstring clock) {
    std::optional<std::string> when = JavaText::toUtf8(env, clock);
    std::lock_guard<std::mutex> lock(diagnosis().mutex);
    diagnosis().clock = when.value_or("");
}

void nativeServer(JNIEnv* env, jclass, jstring base) {
    std::optional<std::string> address = JavaText::toUtf8(env, base);
    std::lock_guard<std::mutex> lock(diagnosis().mutex);
    diagnosis().server = address.value_or("");
}

// Name and signature together pick the Java method, which is how frame and audio can each stand in
// the table twice. The function is held as void*, so the compiler does not check it against the
// signature: change both together, along with the Java declaration.
struct Native {
    const char* name;
    const char* signature;
    void* function;
};

// The natives of PlatformNatives::CLASS.
const Native NATIVES[] = {
    {"start", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)Z",
     reinterpret_cast<void*>(nativeStart)},
    {"frame", "(DLjava/nio/ByteBuffer;II)I", reinterpret_cast<void*>(nativeFrameBuffer)},
    {"frame", "(D[III)I", reinterpret_cast<void*>(nativeFrameInts)},
    {"drawFrame", "(DII)I", reinterpret_cast<void*>(nativeDrawFrame)},
    {"surfaceCreated", "()V", reinterpret_cast<void*>(nativeSurfaceCreated)},
    {"changed", "([I)V", reinterpret_cast<void*>(nativeChanged)},
    {"touch", "(IIFF)V", reinterpret_cast<void*>(nativeTouch)},
    {"key", "(II)V", reinterpret_cast<void*>(nativeKey)},
    {"pause", "()V", reinterpret_cast<void*>(nativePause)},
    {"resume", "()V", reinterpret_cast<void*>(nativeResume)},
    {"stop", "()V", reinterpret_cast<void*>(nativeStop)},
    {"audio", "([SII)I", reinterpret_cast<void*>(nativeAudioShorts)},
    {"audio", "(Ljava/nio/ByteBuffer;II)I", reinterpret_cast<void*>(nativeAudioBuffer)},
    {"trace", "(Ljava/lang/String;)V", reinterpret_cast<void*>(nativeTrace)},
    {"reproducible", "(Ljava/lang/String;)V", reinterpret_cast<void*>(nativeReproducible)},
    {"server", "(Ljava/lang/String;)V", reinterpret_cast<void*>(nativeServer)},
    {"logToListener", "(Z)V", reinterpret_cast<void*>(JavaLog::listen)},
};

} // namespace

namespace PlatformNatives {

bool registerOn(JNIEnv* env) {
    JavaEnv::LocalFrame frame(env);
    jclass cls = frame ? env->FindClass(CLASS) : nullptr;
    // FindClass leaves an exception pending when it finds nothing; it is cleared so that
    // JNI_OnLoad can go on and return normally.
    if (!cls) {
        env->ExceptionClear();
        tb::log("jni: no %s: the platform natives are not registered", CLASS);
        return false;
    }
    std::vector<JNINativeMethod> methods;
    for (const Native& native : NATIVES)
        methods.push_back(
            {const_cast<char*>(native.name), const_cast<char*>(native.signature), native.function});
    if (env->RegisterNatives(cls, methods.data(), jint(methods.size())) != JNI_OK) {
        env->ExceptionClear();
        tb::log("jni: %s does not take the platform natives", CLASS);
        return false;
    }
    return true;
}

} // namespace PlatformNatives
