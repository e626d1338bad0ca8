// The library's entry when a Java host loads it (System.loadLibrary("tambre")): the JNI channel
// becomes the library's host channel and the platform natives are registered on the host's class.
#include "host/jni/JavaEnv.h"
#include "host/jni/JniHost.h"
#include "host/jni/PlatformNatives.h"
#include "state/HostBridge.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JavaEnv::VERSION) != JNI_OK) return JNI_ERR;
    if (!JniHost::install(vm, env)) return JNI_ERR;
    HostBridge::setChannel(JniHost::instance());
    PlatformNatives::registerOn(env);
    return JavaEnv::VERSION;
}
