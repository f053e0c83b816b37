/*
 * Binds the Java host to the game, keeping the virtual machine at load and passing new surfaces
 * on.
 */
#include "Classes/app/GameApplication.h"
#include "platform/java/Jni.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    java::useVirtualMachine(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_velora_engine_Renderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    GameApplication::surfaceCreated(width, height);
}
}
