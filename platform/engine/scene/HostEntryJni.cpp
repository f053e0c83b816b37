/*
 * Exports the functions that the Java classes declare as native, each of which converts its
 * arguments and passes them on to the host functions or the file settings. Java finds them by
 * name, so renaming a package, class or method there means renaming the function here. Nothing
 * here changes threads: the Java side must make the host calls, those of the keyboard included, on
 * the GL thread.
 */
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/services/Files.h"
#include "platform/java/Jni.h"

using namespace engine;

namespace {

// Android's own key codes for Back and Menu, as KeyEvent defines them.
constexpr jint kAndroidBackKey = 4;
constexpr jint kAndroidMenuKey = 82;

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_velora_engine_Device_nativeSetResourcePath(JNIEnv* env, jclass, jstring path) {
    files::setResourceDirectory(java::toString(env, path));
}

JNIEXPORT void JNICALL Java_com_velora_engine_Device_nativeSetWritablePath(JNIEnv* env, jclass, jstring path,
                                                                           jint code) {
    files::setWritableDirectory(java::toString(env, path), code);
}

JNIEXPORT void JNICALL Java_com_velora_engine_Device_nativeAccelerated(JNIEnv*, jclass, jdouble x, jdouble y, jdouble z,
                                                                       jdouble seconds) {
    host::accelerated({x, y, z, seconds});
}

JNIEXPORT void JNICALL Java_com_velora_engine_Renderer_nativeResize(JNIEnv*, jclass, jint width, jint height) {
    host::surfaceResized(width, height);
}

JNIEXPORT void JNICALL Java_com_velora_engine_Renderer_nativeRender(JNIEnv*, jclass) {
    host::renderFrame();
}

JNIEXPORT void JNICALL Java_com_velora_engine_Renderer_nativePause(JNIEnv*, jclass) {
    host::pause();
}

JNIEXPORT void JNICALL Java_com_velora_engine_Renderer_nativeResume(JNIEnv*, jclass) {
    host::resume();
}

JNIEXPORT void JNICALL Java_com_velora_engine_Renderer_nativeTouches(JNIEnv* env, jclass, jint phase, jintArray idArray,
                                                                     jfloatArray xArray, jfloatArray yArray) {
    const java::Ints ids = java::toInts(env, idArray);
    const std::vector<float> xs = java::toFloats(env, xArray);
    const std::vector<float> ys = java::toFloats(env, yArray);
    std::vector<Finger> fingers;
    // The three arrays run in parallel, and the shortest sets the count: 3 ids with 2 y values
    // give 2 fingers.
    for (size_t i = 0; i < std::min({ids.size(), xs.size(), ys.size()}); ++i) {
        fingers.push_back({ids[i], {xs[i], ys[i]}});
    }
    // The number is cast as it is, so Java's phases must use the values of TouchPhase.
    host::touches(static_cast<TouchPhase>(phase), fingers);
}

JNIEXPORT jboolean JNICALL Java_com_velora_engine_Renderer_nativeKeyDown(JNIEnv*, jclass, jint code) {
    // True only if the key is one of these two and someone was listening; other codes give false
    // without being dispatched.
    return (code == kAndroidBackKey && host::keyPressed(Key::Back)) ||
           (code == kAndroidMenuKey && host::keyPressed(Key::Menu));
}

JNIEXPORT void JNICALL Java_com_velora_engine_Keyboard_nativeInsertText(JNIEnv* env, jclass, jstring text) {
    host::insertText(java::toString(env, text));
}

JNIEXPORT void JNICALL Java_com_velora_engine_Keyboard_nativeDeleteBackward(JNIEnv*, jclass) {
    host::deleteBackward();
}

JNIEXPORT void JNICALL Java_com_velora_engine_Keyboard_nativeResetText(JNIEnv* env, jclass, jstring text) {
    host::resetText(java::toString(env, text));
}

JNIEXPORT jstring JNICALL Java_com_velora_engine_Keyboard_nativeGetContentText(JNIEnv* env, jclass) {
    // Empty text if no input is attached.
    return java::newString(env, host::contentText());
}

JNIEXPORT void JNICALL Java_com_velora_engine_Keyboard_nativeKeyboardChanged(JNIEnv*, jclass, jint event, jfloat width,
                                                                             jfloat height) {
    // Java sends only a size, so the rectangle starts at the origin and is passed twice, with no
    // movement between the two.
    const Rect area(0, 0, width, height);
    host::keyboardChanged(static_cast<KeyboardEvent>(event), {area, area});
}

JNIEXPORT void JNICALL Java_com_velora_engine_Keyboard_nativeControlFinished(JNIEnv* env, jclass, jint event,
                                                                             jstring text) {
    // As with touches, the event number must be a value of the C++ enum.
    host::inputControlFinished(static_cast<InputControlEvent>(event), java::toString(env, text));
}

}  // extern "C"
