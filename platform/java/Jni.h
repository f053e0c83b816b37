#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "platform/java/Java.h"

/// What the JNI exports need. Only they include this header; everything else calls through Java.h.
namespace java {

/// Makes the VM the host. Call it from the library's load hook: the class loader that is current there serves all later
/// look-ups, since a thread that native code attached would see only the system's classes.
void useVirtualMachine(JavaVM* vm);

/// Text crosses as real UTF-8, not as the VM's modified form. A null reference reads as empty.
std::string toString(JNIEnv* env, jstring text);
Strings toStrings(JNIEnv* env, jobjectArray array);
Bytes toBytes(JNIEnv* env, jbyteArray array);
Ints toInts(JNIEnv* env, jintArray array);
std::vector<float> toFloats(JNIEnv* env, jfloatArray array);

/// Gives a local reference.
jstring newString(JNIEnv* env, std::string_view text);

}  // namespace java
