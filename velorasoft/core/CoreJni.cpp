/*
 * Two entry points that Java calls, which turn their Java strings into native ones and hand
 * everything on to the `vl` functions. They keep no state and return nothing.
 */
#include "platform/java/Jni.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/thread/TaskManager.h"

extern "C" {

// The name spells out the Java package, class and method, which is how the virtual machine finds
// it.
JNIEXPORT void JNICALL Java_com_velora_lib_ThreadJNI_nativeRun(JNIEnv* env, jclass, jlong runnable, jstring name,
                                                               jboolean deleteAfterRun, jboolean canceled) {
    vl::nativeRun(runnable, java::toString(env, name), deleteAfterRun, canceled);
}

JNIEXPORT void JNICALL Java_com_velora_lib_VLAssetsHelp_nativeCheckSDCard(JNIEnv* env, jclass, jboolean mounted,
                                                                          jstring first, jstring second, jint pid,
                                                                          jint freeKB) {
    vl::nativeCheckSDCard(mounted, java::toString(env, first), java::toString(env, second), pid, freeKB);
}
}
