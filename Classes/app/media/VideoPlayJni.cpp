/*
 * Receives the native calls of the host's Java classes and passes them to the one `VideoPlay`.
 * Each function name spells the Java package, class and method, so a rename on one side alone
 * breaks the link.
 */
#include "Classes/app/media/VideoPlay.h"
#include "platform/java/Jni.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_tarvo2_tools_VideoDialog_onCompletionCallBack(JNIEnv* env, jobject, jstring path) {
    VideoPlay::getInstance()->onCompletionCallBack(java::toString(env, path));
}

JNIEXPORT void JNICALL Java_com_tarvo2_tools_VideoDialog_onTouchCallBack(JNIEnv* env, jobject, jstring path) {
    VideoPlay::getInstance()->onTouchCallBack(java::toString(env, path));
}

JNIEXPORT void JNICALL Java_com_tarvo2_tools_VideoDialog_onStopCallBack(JNIEnv* env, jobject, jstring path) {
    VideoPlay::getInstance()->onStopCallBack(java::toString(env, path));
}

JNIEXPORT void JNICALL Java_com_tarvo2_TarvoII2X_messageCallBack(JNIEnv*, jobject, jint button) {
    VideoPlay::getInstance()->messageCallBack(button);
}
}
