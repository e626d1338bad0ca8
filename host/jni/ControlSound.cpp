// The activity's native music callback, exported for the Java host.
#include "state/GameData.h"

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_com_korvanti_tambre_PellowActivity_ControlSound(JNIEnv* /*env*/,
                                                                                       jclass /*cls*/,
                                                                                       jint code) {
    GameData::ControlSound(static_cast<int>(code));
}
