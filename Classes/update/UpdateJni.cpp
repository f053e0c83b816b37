/*
 * Passes two calls from the Java side on: an update's result goes to the update scene, or is only
 * logged if there is none, and the download state comes from `DownLoadResources`.
 */
#include "Classes/update/download/DownLoadResources.h"
#include "Classes/update/scenes/UpdateScene.h"
#include "platform/engine/base/Log.h"
#include "platform/java/Jni.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_tarvo2_tools_VLUpdate_updateFinish(JNIEnv*, jclass, jint result) {
    engine::log("updateFinish: %d", result);
    if (velora::UpdateScene* scene = velora::UpdateScene::getInstance()) {
        scene->updateFinish(result);
    }
}

JNIEXPORT jint JNICALL Java_com_tarvo2_tools_DownLoadResources_getDownLoadState(JNIEnv*, jclass) {
    return velora::DownLoadResources::getDownLoadState();
}
}
