// libtambre-headless-jni.so, the test library the JVM check loads beside libtambre.so: the library
// run headless, as tambre-headless does, with the JVM as its host (com.korvanti.tambre.Headless). It
// holds a copy of the library of its own. The script runs on a native thread of its own, as the game
// thread of a real host would, so every host call is made from a thread the JVM did not start.
#include "desktop/driver/Driver.h"
#include "desktop/driver/RunOptions.h"
#include "desktop/driver/ScriptInterpreter.h"
#include "engine/base/Log.h"
#include "host/jni/JavaEnv.h"
#include "host/jni/JavaText.h"
#include "host/jni/JniHost.h"
#include "state/GameData.h"
#include "state/HostBridge.h"

#include <jni.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

constexpr const char* HEADLESS = "com/korvanti/tambre/Headless";

// host-sound: the Java host delivers its music callback through the JVM (Headless.controlSound calls
// back into this library's copy, which runs the script).
void deliverControlSound(JniHost& host, int code) {
    JNIEnv* env = host.env();
    if (!env) return;
    JavaEnv::LocalFrame frame(env);
    std::optional<JniHost::Method> method =
        frame ? host.findStatic(env, HEADLESS, "controlSound", "(I)V") : std::nullopt;
    if (!method) {
        tb::log("jni: %s.controlSound (I)V is missing", HEADLESS);
        return;
    }
    env->CallStaticVoidMethod(method->cls, method->id, jint(code));
    JniHost::reportException(env, std::string(HEADLESS) + ".controlSound (I)V");
}

// The end of each frame, as a Java host's game thread sees it when the frame native returns.
void deliverFrameEnded(JniHost& host) {
    JNIEnv* env = host.env();
    if (!env) return;
    JavaEnv::LocalFrame frame(env);
    std::optional<JniHost::Method> method =
        frame ? host.findStatic(env, HEADLESS, "frameEnded", "()V") : std::nullopt;
    if (!method) return;
    env->CallStaticVoidMethod(method->cls, method->id);
    JniHost::reportException(env, std::string(HEADLESS) + ".frameEnded ()V");
}

std::optional<std::string> readScript(const std::string& path, std::string* error) {
    std::ostringstream text;
    if (path == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream file(path);
    if (!file) {
        *error = "cannot read the script " + path;
        return std::nullopt;
    }
    text << file.rdbuf();
    return text.str();
}

// The script's host command sets the in-process host's answers, which nobody asks here.
std::optional<std::string> hostCommandLine(std::string_view script) {
    int number = 0;
    for (size_t start = 0; start <= script.size(); ++number) {
        size_t end = std::min(script.find('\n', start), script.size());
        ScriptInterpreter::Words words = ScriptInterpreter::words(script.substr(start, end - start));
        if (!words.empty() && words[0] == "host")
            return "error: line " + std::to_string(number + 1) +
                   ": host: the Java host answers its queries itself (the check's \"# jvm answer\" lines)";
        start = end + 1;
    }
    return std::nullopt;
}

// The trace of one run: the options and the script as tambre-headless takes them.
std::vector<std::string> runHeadless(JniHost& host, const std::vector<std::string>& args) {
    // The engine is one per process.
    static std::mutex running;
    std::unique_lock<std::mutex> one(running, std::try_to_lock);
    if (!one) return {"error: another run of the library is in progress"};
    std::string error;
    std::optional<RunOptions> options = RunOptions::parse(args, RunOptions::Program::Headless, &error);
    std::optional<std::string> script = options ? readScript(options->script, &error) : std::nullopt;
    if (!script) return {"error: " + error};
    if (std::optional<std::string> refused = hostCommandLine(*script)) return {*refused};

    std::vector<std::string> trace;
    std::thread game([&] {
        Driver::Setup setup;
        setup.recordTrace = false;
        setup.traceSink = [&trace](const std::string& line) { trace.push_back(line); };
        setup.channel = &host;
        setup.hostSound = [&host](int code) { deliverControlSound(host, code); };
        setup.afterFrame = [&host] { deliverFrameEnded(host); };
        std::unique_ptr<Driver> driver = Driver::start(*options, std::move(setup), &error);
        if (!driver) {
            trace.push_back("error: " + error);
            return;
        }
        driver->runScript(*script);
    });
    game.join();
    // The library's channel stays the JVM's between runs.
    HostBridge::setChannel(&host);
    return trace;
}

jobjectArray toJavaLines(JNIEnv* env, const std::vector<std::string>& lines) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jobjectArray out = env->NewObjectArray(jsize(lines.size()), stringClass, nullptr);
    if (!out) return nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        jstring line = JavaText::toJava(env, lines[i]);
        if (!line) return nullptr;
        env->SetObjectArrayElement(out, jsize(i), line);
        env->DeleteLocalRef(line);
        if (env->ExceptionCheck()) return nullptr;
    }
    return out;
}

void throwIllegalState(JNIEnv* env, const char* message) {
    if (env->ExceptionCheck()) return;
    if (jclass cls = env->FindClass("java/lang/IllegalStateException")) env->ThrowNew(cls, message);
}

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JavaEnv::VERSION) != JNI_OK) return JNI_ERR;
    if (!JniHost::install(vm, env)) return JNI_ERR;
    HostBridge::setChannel(JniHost::instance());
    return JavaEnv::VERSION;
}

// static native void controlSoundInRun(int code): the activity's music callback, into this copy.
extern "C" JNIEXPORT void JNICALL Java_com_korvanti_tambre_Headless_controlSoundInRun(JNIEnv*, jclass,
                                                                                      jint code) {
    GameData::ControlSound(static_cast<int>(code));
}

// static native void log(String line): the Java host's own log line, into the run's trace.
extern "C" JNIEXPORT void JNICALL Java_com_korvanti_tambre_Headless_log(JNIEnv* env, jclass, jstring line) {
    if (const std::optional<std::string> text = JavaText::toUtf8(env, line)) tb::logText(*text);
}

// static native String[] run(String[] args): the trace lines of the run.
extern "C" JNIEXPORT jobjectArray JNICALL Java_com_korvanti_tambre_Headless_run(JNIEnv* env, jclass,
                                                                                jobjectArray args) {
    JniHost* host = JniHost::instance();
    if (!host) {
        throwIllegalState(env, "libtambre: JNI_OnLoad did not install the host channel");
        return nullptr;
    }
    std::vector<std::string> options;
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto arg = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        std::optional<std::string> text = env->ExceptionCheck() ? std::nullopt : JavaText::toUtf8(env, arg);
        if (arg) env->DeleteLocalRef(arg);
        if (!text) {
            throwIllegalState(env, "libtambre: an argument is not text");
            return nullptr;
        }
        options.push_back(*text);
    }
    jobjectArray lines = toJavaLines(env, runHeadless(*host, options));
    if (!lines) throwIllegalState(env, "libtambre: cannot hand the trace to Java");
    return lines;
}

// static native int query(String method): the library's query of the SDK class by that name, "()I".
extern "C" JNIEXPORT jint JNICALL Java_com_korvanti_tambre_Headless_query(JNIEnv* env, jclass,
                                                                          jstring method) {
    JniHost* host = JniHost::instance();
    std::optional<std::string> name = JavaText::toUtf8(env, method);
    if (!host || !name) {
        throwIllegalState(env, "libtambre: no host channel, or the name is not text");
        return 0;
    }
    if (!host->hasStaticMethod(HostClass::SDK, *name, "()I")) return 0;
    return host->callStaticInt(HostClass::SDK, *name, "()I");
}

// static native void showApp(byte[] packageName): the library's showApp call with these bytes as
// the package name, for checking the text that reaches Java.
extern "C" JNIEXPORT void JNICALL Java_com_korvanti_tambre_Headless_showApp(JNIEnv* env, jclass,
                                                                            jbyteArray packageName) {
    JniHost* host = JniHost::instance();
    if (!host) {
        throwIllegalState(env, "libtambre: JNI_OnLoad did not install the host channel");
        return;
    }
    host->callStaticVoid(HostClass::SDK, "showApp", "(Ljava/lang/String;)V",
                         {JavaText::bytes(env, packageName)});
}
