/*
 * Calls static Java methods by name from any thread the JVM accepts. install picks a class loader
 * and keeps it as a global reference, since FindClass on a natively attached thread does not see
 * the app's classes. Each later call gets the thread's environment, opens a LocalFrame and finds
 * class and method anew through findStatic. invoke checks the arguments against the signature,
 * then converts, calls, traces and clears an exception. install must come first, because
 * instance() is null until it succeeds.
 */
#include "host/jni/JniHost.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "host/HostCallText.h"
#include "host/jni/JavaEnv.h"
#include "host/jni/JavaText.h"
#include "state/HostBridge.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<JniHost>& installed() {
    static std::unique_ptr<JniHost> host;
    return host;
}

// The loader that defined a class; null (exception cleared) when there is none to have.
jobject loaderOf(JNIEnv* env, jclass cls) {
    // Each lookup depends on the one before, so a failure skips the rest and leaves its exception
    // for the check at the end.
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getClassLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    jobject loader = getClassLoader ? env->CallObjectMethod(cls, getClassLoader) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        loader = nullptr;
    }
    return loader;
}

// Takes the calling thread's context loader by the same chain of guarded lookups; install falls
// back on it when the activity gives no loader.
jobject contextLoader(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID currentThread =
        threadClass ? env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;") : nullptr;
    jobject thread = currentThread ? env->CallStaticObjectMethod(threadClass, currentThread) : nullptr;
    jmethodID getLoader =
        thread ? env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;")
               : nullptr;
    jobject loader = getLoader ? env->CallObjectMethod(thread, getLoader) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        loader = nullptr;
    }
    return loader;
}

// The parameter kinds of a signature ('I' for int, 'S' for String) if it returns `result` and
// takes only those; nullopt for any other signature.
std::optional<std::string> parameterKinds(const std::string& sig, char result) {
    const size_t close = sig.find(')');
    if (sig.empty() || sig[0] != '(' || close == std::string::npos ||
        sig.substr(close + 1) != std::string(1, result))
        return std::nullopt;
    static const std::string STRING = "Ljava/lang/String;";
    std::string kinds;
    // For "(ILjava/lang/String;)V" the closing bracket is at 20: 'I' moves i from 1 to 2, the 18
    // characters of STRING move it to 20, and the kinds are "IS".
    for (size_t i = 1; i < close;) {
        if (sig[i] == 'I') {
            kinds += 'I';
            ++i;
        } else if (sig.compare(i, STRING.size(), STRING) == 0) {
            kinds += 'S';
            i += STRING.size();
        } else {
            return std::nullopt;
        }
    }
    return kinds;
}

bool fits(const std::string& kinds, const std::vector<HostChannel::Arg>& args) {
    // The sizes must agree first, as std::equal reads args for the whole length of kinds.
    if (kinds.size() != args.size()) return false;
    return std::equal(kinds.begin(), kinds.end(), args.begin(), [](char kind, const HostChannel::Arg& arg) {
        return kind == 'I' ? std::holds_alternative<int>(arg) : std::holds_alternative<std::string>(arg);
    });
}

} // namespace

bool JniHost::install(JavaVM* vm, JNIEnv* env) {
    JavaEnv::LocalFrame frame(env);
    if (!frame) return false;
    jobject loader = nullptr;
    if (jclass activity = env->FindClass(HostClass::ACTIVITY)) {
        loader = loaderOf(env, activity);
    } else {
        // FindClass left an exception pending, and the lookups in contextLoader need it gone.
        env->ExceptionClear();
        tb::log("jni: %s is not loaded yet; its classes are looked up through the thread's context loader",
                HostClass::ACTIVITY);
    }
    if (!loader) loader = contextLoader(env);
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    if (env->ExceptionCheck() || !loader || !loadClass) {
        env->ExceptionClear();
        tb::logText("jni: no class loader for the host's classes");
        return false;
    }
    // loader is a local reference that ends with the frame; the host needs one that outlives it
    // and works on all threads. loadClass needs no such step, as a method ID is not a reference.
    jobject global = env->NewGlobalRef(loader);
    if (!global) return false;
    // When a host is replaced, its global reference is deleted here, before reset drops the object
    // that holds it.
    if (JniHost* old = instance()) env->DeleteGlobalRef(old->loader_);
    installed().reset(new JniHost(vm, global, loadClass));
    return true;
}

JniHost* JniHost::instance() {
    return installed().get();
}

JNIEnv* JniHost::env() const {
    // Asked for on each call, because a JNIEnv is valid only on its own thread.
    return JavaEnv::current(vm_);
}

std::optional<JniHost::Method> JniHost::findStatic(JNIEnv* env, const std::string& cls,
                                                   const std::string& name, const std::string& sig) const {
    // ClassLoader.loadClass takes dotted names while callers pass slashes: a/b/C becomes a.b.C.
    std::string dotted = cls;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring javaName = JavaText::toJava(env, dotted);
    if (!javaName) return std::nullopt;
    auto found = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, javaName));
    if (env->ExceptionCheck() || !found) {
        env->ExceptionClear();
        return std::nullopt;
    }
    jmethodID id = env->GetStaticMethodID(found, name.c_str(), sig.c_str());
    if (env->ExceptionCheck() || !id) {
        env->ExceptionClear();
        return std::nullopt;
    }
    // found is a local reference, so the Method is usable only while the caller's LocalFrame is
    // open.
    return Method{found, id};
}

bool JniHost::reportException(JNIEnv* env, const std::string& what) {
    std::optional<std::string> thrown = JavaEnv::takeException(env);
    if (!thrown) return false;
    tb::logText("jni: " + what + " threw " + *thrown);
    return true;
}

bool JniHost::hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    JNIEnv* env = this->env();
    if (!env) return false;
    JavaEnv::LocalFrame frame(env);
    if (frame && findStatic(env, cls, name, sig)) return true;
    tb::Trace::instance().emit("host-missing: " + hostCallText(cls, name, sig));
    return false;
}

bool JniHost::invoke(const std::string& cls, const std::string& name, const std::string& sig,
                     const std::vector<Arg>& args, int* result) {
    const std::string what = hostCallText(cls, name, sig);
    // A null result pointer means a void call, so the signature must end in V, otherwise in I. The
    // check matters because the JNI call reads the jvalue array by the signature without testing
    // it.
    const std::optional<std::string> kinds = parameterKinds(sig, result ? 'I' : 'V');
    if (!kinds || !fits(*kinds, args)) {
        tb::logText("jni: the arguments do not fit " + what);
        return false;
    }
    JNIEnv* env = this->env();
    if (!env) return false;
    JavaEnv::LocalFrame frame(env);
    if (!frame) {
        tb::logText("jni: no room for the references of " + what);
        return false;
    }
    const std::optional<Method> method = findStatic(env, cls, name, sig);
    if (!method) {
        tb::Trace::instance().emit("host-missing: " + what);
        return false;
    }
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (const int* v = std::get_if<int>(&args[i])) {
            values[i].i = jint(*v);
            continue;
        }
        values[i].l = JavaText::toJava(env, std::get<std::string>(args[i]));
        if (!values[i].l) {
            tb::logText("jni: cannot make the Java string for " + what);
            return false;
        }
    }
    std::optional<int> answer;
    if (result) {
        answer = int(env->CallStaticIntMethodA(method->cls, method->id, values.data()));
    } else {
        env->CallStaticVoidMethodA(method->cls, method->id, values.data());
    }
    // Saved because reportException clears the exception, while the return value still depends on
    // it.
    const bool threw = env->ExceptionCheck();
    // A query that threw has no answer.
    tb::Trace::instance().emit("host: " + hostCallText(cls, name, sig, args, threw ? std::nullopt : answer));
    if (threw) {
        reportException(env, what);
        answer = 0;
    }
    // answer is set whenever result is given: by the call, or to 0 after a throw.
    if (result) *result = *answer;
    return !threw;
}

void JniHost::callStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                             const std::vector<Arg>& args) {
    invoke(cls, name, sig, args, nullptr);
}

int JniHost::callStaticInt(const std::string& cls, const std::string& name, const std::string& sig) {
    // The early returns of invoke leave result untouched, so 0 is the answer when no call was
    // made.
    int result = 0;
    invoke(cls, name, sig, {}, &result);
    return result;
}
