/*
 * Receives the Java recorder's callbacks and passes them to VoiceCallBackManager. Strings and
 * bytes are copied into C++ values first, because the manager uses them after the call has
 * returned, when the Java references are no longer valid.
 */
#include <algorithm>

#include "Classes/social/voice/VoiceCallBackManager.h"
#include "platform/engine/base/Log.h"
#include "platform/java/Jni.h"

using velora::VoiceCallBackManager;

extern "C" {

// The JVM finds these functions by name, so each must spell out the Java package, class and method
// exactly.
JNIEXPORT void JNICALL Java_com_velora_lib_voice_VLMediaVoice_onRecordingFinished(JNIEnv* env, jclass, jstring fileName,
                                                                                  jstring seconds) {
    VoiceCallBackManager::getInstance()->onRecordingFinished(java::toString(env, fileName),
                                                             java::toString(env, seconds));
}

JNIEXPORT void JNICALL Java_com_velora_lib_voice_VLMediaVoice_onPlayFinished(JNIEnv* env, jclass, jstring fileName) {
    VoiceCallBackManager::getInstance()->onPlayFinished(java::toString(env, fileName));
}

JNIEXPORT void JNICALL Java_com_velora_lib_voice_VLMediaVoice_onUploadData(JNIEnv* env, jclass, jbyteArray data,
                                                                           jint size) {
    if (!data) {
        engine::log("The voice clip's data is null");
        return;
    }
    java::Bytes clip = java::toBytes(env, data);
    // Cuts the buffer to the part in use: of 4096 bytes with size 1200, 1200 remain. A size of
    // 5000 keeps 4096, a negative one leaves none.
    clip.resize(std::min<size_t>(clip.size(), std::max(size, 0)));
    VoiceCallBackManager::getInstance()->onUploadData(std::move(clip));
}
}
