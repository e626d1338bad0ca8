#pragma once
// The host channel of a Java host: static methods of the host's classes called through JNI. The
// classes are resolved through the class loader that loaded the activity, so calls work from any
// thread (a thread attached from native code would otherwise see only the system's classes); each
// method is looked up by name and signature at every call. A failed lookup is a missing method; a
// Java exception thrown by the host is logged and cleared. Every call is traced as the in-process
// host traces it.
#include "state/HostChannel.h"

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

class JniHost : public HostChannel {
  public:
    struct Method {
        jclass cls;
        jmethodID id;
    };

    // From JNI_OnLoad, on the thread that loads the library: keeps the VM and the app's class
    // loader (the activity's; without the activity, the thread's context loader). False when neither
    // can be had.
    static bool install(JavaVM* vm, JNIEnv* env);
    // Null until install.
    static JniHost* instance();

    bool hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    void callStaticVoid(const std::string& cls, const std::string& name, const std::string& sig,
                        const std::vector<Arg>& args) override;
    // 0 when the method is missing or throws.
    int callStaticInt(const std::string& cls, const std::string& name, const std::string& sig) override;

    // The calling thread's environment (attached on first use); null when it cannot be had.
    JNIEnv* env() const;
    // A static method by class (slash form), name and signature, as local references of the current
    // frame; nullopt, with no exception left pending, when there is none.
    std::optional<Method> findStatic(JNIEnv* env, const std::string& cls, const std::string& name,
                                     const std::string& sig) const;
    // Logs and clears the exception a call left pending; false when there was none.
    static bool reportException(JNIEnv* env, const std::string& what);

  private:
    JniHost(JavaVM* vm, jobject loader, jmethodID loadClass)
        : vm_(vm), loader_(loader), loadClass_(loadClass) {}
    // Calls with the arguments, or logs why it cannot; the result of an int method in *result.
    bool invoke(const std::string& cls, const std::string& name, const std::string& sig,
                const std::vector<Arg>& args, int* result);

    JavaVM* vm_;
    jobject loader_; // global reference
    jmethodID loadClass_;
};
