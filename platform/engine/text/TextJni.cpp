/*
 * Passes pixels rendered by the Java classes TextBitmap and NativeFont on to the engine, copying
 * each Java array into a vector first; the VM finds these functions by their exported names, so
 * any rename must match Java.
 */
#include "platform/engine/render/TextBitmap.h"
#include "platform/engine/text/NativeFont.h"
#include "platform/java/Jni.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_velora_engine_TextBitmap_onTextBitmapRendered(JNIEnv* env, jclass, jint width,
                                                                              jint height, jbyteArray pixels) {
    engine::onTextBitmapRendered(width, height, java::toBytes(env, pixels));
}

JNIEXPORT void JNICALL Java_com_velora_engine_NativeFont_onCharactorLoaded(JNIEnv* env, jclass, jintArray pixels,
                                                                           jint width) {
    engine::NativeFont::onCharactorLoaded(java::toInts(env, pixels), width);
}
}
