#pragma once
// The host's native music callback (PellowActivity.ControlSound(int)): non-zero resumes the music
// and effects, zero pauses them. The in-process host and the runner call this same entry.
#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_com_korvanti_tambre_PellowActivity_ControlSound(JNIEnv* env,
                                                                                       jclass cls, jint code);
