/*
 * Carries out Java.h's static calls on a Java VM and copies text and arrays between the two sides.
 * A call gets the current thread's environment, attaching the thread if needed, opens a local
 * frame, finds the method, converts the arguments, dispatches on the signature's result type and
 * copies the result out before the frame closes. An exception from the method is logged and
 * cleared, and the call gives nothing. Classes are found through the loader kept at construction,
 * so the thread that first runs useVirtualMachine decides which classes can be seen.
 */
#include "platform/java/Jni.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "platform/engine/base/Log.h"

namespace java {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_4;

/// Frees every local reference made during its life.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env) { env_->PushLocalFrame(kCapacity); }
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    static constexpr jint kCapacity = 64;
    JNIEnv* env_;
};

/// True if an exception was pending. It is cleared either way, as no further call is allowed while one is.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

// Gives null, with the exception left pending, when the VM cannot allocate. An empty array skips
// the copy, as data may then be null.
jbyteArray newBytes(JNIEnv* env, const void* data, size_t size) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(size));
    if (array && size > 0) {
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(size), static_cast<const jbyte*>(data));
    }
    return array;
}

// A null array gives an empty vector. The region call copies into the vector's own memory, so
// there is nothing to release afterwards. The cast needs Element and Native to have the same size,
// as uint8_t and jbyte do.
template <class Element, class Array, class Native>
std::vector<Element> copyArray(JNIEnv* env, Array array, void (JNIEnv::*getRegion)(Array, jsize, jsize, Native*)) {
    std::vector<Element> elements(array ? env->GetArrayLength(array) : 0);
    if (!elements.empty()) {
        (env->*getRegion)(array, 0, static_cast<jsize>(elements.size()), reinterpret_cast<Native*>(elements.data()));
    }
    return elements;
}

/// Turns each kind of Value into a call's argument.
struct ToArgument {
    JNIEnv* env;

    jvalue operator()(std::monostate) const { return {.l = nullptr}; }
    jvalue operator()(bool value) const { return {.z = value}; }
    jvalue operator()(int32_t value) const { return {.i = value}; }
    jvalue operator()(int64_t value) const { return {.j = value}; }
    jvalue operator()(float value) const { return {.f = value}; }
    jvalue operator()(double value) const { return {.d = value}; }
    jvalue operator()(const std::string& text) const { return {.l = newString(env, text)}; }
    jvalue operator()(const Bytes& bytes) const { return {.l = newBytes(env, bytes.data(), bytes.size())}; }

    jvalue operator()(const Ints& numbers) const {
        const auto count = static_cast<jsize>(numbers.size());
        jintArray array = env->NewIntArray(count);
        if (array && count > 0) {
            env->SetIntArrayRegion(array, 0, count, numbers.data());
        }
        return {.l = array};
    }

    jvalue operator()(const Strings& texts) const {
        const auto count = static_cast<jsize>(texts.size());
        jobjectArray array = env->NewObjectArray(count, env->FindClass("java/lang/String"), nullptr);
        for (jsize i = 0; array && i < count; ++i) {
            // A frame for each element keeps a long array from piling up local references; the
            // array itself keeps the strings alive.
            const LocalFrame frame(env);
            env->SetObjectArrayElement(array, i, newString(env, texts[i]));
        }
        return {.l = array};
    }
};

// Shared by all calling threads: after construction only classes_ changes, under its mutex. What
// outlives a call is held by global reference, and no JNIEnv is stored, as each belongs to one
// thread.
class VirtualMachine : public Host {
public:
    explicit VirtualMachine(JavaVM* vm) : vm_(vm) {
        JNIEnv* env = environment();
        const LocalFrame frame(env);
        jclass threadClass = env->FindClass("java/lang/Thread");
        jobject thread = env->CallStaticObjectMethod(
            threadClass, env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;"));
        clearException(env);
        jobject loader = env->CallObjectMethod(
            thread, env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;"));
        clearException(env);
        // The local reference ends with the frame, so the loader is kept as a global one. Without
        // a loader, findClass falls back to FindClass.
        loader_ = loader ? env->NewGlobalRef(loader) : nullptr;
        loadClass_ = env->GetMethodID(env->FindClass("java/lang/ClassLoader"), "loadClass",
                                      "(Ljava/lang/String;)Ljava/lang/Class;");
    }

    std::optional<Value> callStatic(const Method& method, std::span<const Value> arguments) override {
        JNIEnv* env = environment();
        if (!env) {
            return std::nullopt;
        }
        const LocalFrame frame(env);
        return call(env, find(env, method), method, arguments);
    }

    /// Finds the class and the method once. A method that is not there yet is looked for again at every call.
    Bound bind(const Method& method) override {
        JNIEnv* env = environment();
        if (!env) {
            return Host::bind(method);
        }
        const LocalFrame frame(env);
        const Target found = find(env, method);
        if (!found.method) {
            return Host::bind(method);
        }
        // found.owner is local and dies with the frame. The global reference also keeps the class
        // loaded, without which the method's ID would become invalid.
        const Target target{heldClass(env, method.className, found.owner), found.method};
        return [this, method, target](std::span<const Value> arguments) -> std::optional<Value> {
            // Asked for at each call, since this may run on another thread than the one that bound
            // the method.
            JNIEnv* env = environment();
            if (!env) {
                return std::nullopt;
            }
            const LocalFrame frame(env);
            return call(env, target, method, arguments);
        };
    }

    bool hasMethod(const Method& method) override {
        JNIEnv* env = environment();
        if (!env) {
            return false;
        }
        const LocalFrame frame(env);
        return find(env, method).method != nullptr;
    }

private:
    // A null method means not found. A Target from find holds a local reference, so it is good
    // only within the caller's frame.
    struct Target {
        jclass owner = nullptr;
        jmethodID method = nullptr;
    };

    std::optional<Value> call(JNIEnv* env, Target target, const Method& method, std::span<const Value> arguments) {
        if (!target.method) {
            return std::nullopt;
        }
        std::vector<jvalue> converted;
        for (const Value& argument : arguments) {
            converted.push_back(std::visit(ToArgument{env}, argument));
            // Checked after each argument, because JNI allows hardly any call while an exception
            // is pending.
            if (threw(env, method)) {
                return std::nullopt;
            }
        }
        // All that follows the closing parenthesis: (Ljava/lang/String;)[B gives [B.
        const std::string_view resultType = std::string_view(method.signature).substr(method.signature.find(')') + 1);
        Value result = dispatch(env, target, resultType, converted.data());
        // JNI returns some value even when the method threw, so the result counts only without an
        // exception.
        return threw(env, method) ? std::nullopt : std::optional(std::move(result));
    }

    /// A global reference to the class, one for each class that was ever bound: each thread binds the methods it calls
    /// often, and the classes of a process stay loaded.
    jclass heldClass(JNIEnv* env, const std::string& name, jclass local) {
        // Threads may bind at the same time; under the lock they also share one global reference
        // for each class name.
        const std::scoped_lock lock(classesMutex_);
        jclass& held = classes_[name];
        if (!held) {
            held = static_cast<jclass>(env->NewGlobalRef(local));
        }
        return held;
    }

    /// Detaches a thread that we attached when it ends; the VM would otherwise wait for it.
    struct Attachment {
        JavaVM* vm = nullptr;
        ~Attachment() {
            if (vm) {
                vm->DetachCurrentThread();
            }
        }
    };

    JNIEnv* environment() const {
        void* env = nullptr;
        if (vm_->GetEnv(&env, kJniVersion) == JNI_EDETACHED) {
#ifdef __ANDROID__
            // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**.
            const jint status = vm_->AttachCurrentThread(reinterpret_cast<JNIEnv**>(&env), nullptr);
#else
            const jint status = vm_->AttachCurrentThread(&env, nullptr);
#endif
            if (status != JNI_OK) {
                return nullptr;
            }
            // Reached only by a thread that was attached just above, so threads the VM already
            // knew are not detached by us.
            thread_local Attachment attachment;
            attachment.vm = vm_;
        }
        return static_cast<JNIEnv*>(env);
    }

    jclass findClass(JNIEnv* env, std::string name) const {
        if (!loader_) {
            return env->FindClass(name.c_str());
        }
        // loadClass expects com.example.Disk where FindClass expects com/example/Disk.
        std::ranges::replace(name, '/', '.');
        return static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, newString(env, name)));
    }

    // Clears the exception that a missing class or method raises, without logging it, so that
    // hasMethod can simply answer false. The clearing comes first in the condition below, so it
    // happens even when the class is null.
    Target find(JNIEnv* env, const Method& method) const {
        jclass owner = findClass(env, method.className);
        if (clearException(env) || !owner) {
            return {};
        }
        jmethodID id = env->GetStaticMethodID(owner, method.name.c_str(), method.signature.c_str());
        return clearException(env) ? Target{} : Target{owner, id};
    }

    // The C++ type returned here picks Value's alternative, and tryCall gives nothing if that is
    // not the one it expects. Hence the explicit int32_t and int64_t, and the comparison that
    // makes a bool of jboolean, an unsigned byte. resultType must not be empty.
    static Value dispatch(JNIEnv* env, Target target, std::string_view resultType, const jvalue* arguments) {
        switch (resultType.front()) {
            case 'V':
                env->CallStaticVoidMethodA(target.owner, target.method, arguments);
                return {};
            case 'Z':
                return env->CallStaticBooleanMethodA(target.owner, target.method, arguments) != JNI_FALSE;
            case 'I':
                return int32_t{env->CallStaticIntMethodA(target.owner, target.method, arguments)};
            case 'J':
                return int64_t{env->CallStaticLongMethodA(target.owner, target.method, arguments)};
            case 'F':
                return env->CallStaticFloatMethodA(target.owner, target.method, arguments);
            case 'D':
                return env->CallStaticDoubleMethodA(target.owner, target.method, arguments);
            default:
                return fromObject(env, env->CallStaticObjectMethodA(target.owner, target.method, arguments),
                                  resultType);
        }
    }

    static Value fromObject(JNIEnv* env, jobject object, std::string_view type) {
        // Converting would call into the VM with an exception pending; it stays pending for threw
        // to report.
        if (env->ExceptionCheck()) {
            return {};
        }
        if (type == "[B") {
            return toBytes(env, static_cast<jbyteArray>(object));
        }
        if (type == "[I") {
            return toInts(env, static_cast<jintArray>(object));
        }
        if (type.front() == '[') {
            return toStrings(env, static_cast<jobjectArray>(object));
        }
        return toString(env, static_cast<jstring>(object));
    }

    static bool threw(JNIEnv* env, const Method& method) {
        if (!env->ExceptionCheck()) {
            return false;
        }
        env->ExceptionDescribe();
        // Describing needs the exception still pending, while the log below needs it cleared,
        // since it may call Java itself.
        env->ExceptionClear();
        // The log is itself a call to the host, and may be the one that failed.
        thread_local bool reporting = false;
        // exchange gives the old value: if logging throws on this thread, the nested report is
        // skipped instead of recursing without end.
        if (!std::exchange(reporting, true)) {
            engine::log("java: %s.%s ended with an exception", method.className.c_str(), method.name.c_str());
            reporting = false;
        }
        return true;
    }

    JavaVM* vm_;
    std::mutex classesMutex_;
    std::map<std::string, jclass> classes_;
    jobject loader_ = nullptr;
    jmethodID loadClass_ = nullptr;
};

}  // namespace

// The VM of the first call stays in use. A later call only sets the same host again, after which
// each Binding finds its method anew.
void useVirtualMachine(JavaVM* vm) {
    // Never destroyed: worker threads may still call while the process ends.
    static VirtualMachine& host = *new VirtualMachine(vm);
    setHost(&host);
}

// Asks the string itself for UTF-8 bytes, since JNI's own text functions would give U+1F600 as six
// bytes of modified UTF-8 instead of four. A failure reads as empty, as null does.
std::string toString(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    const LocalFrame frame(env);
    jmethodID getBytes = env->GetMethodID(env->GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
    jobject array = env->CallObjectMethod(text, getBytes, env->NewStringUTF("UTF-8"));
    if (clearException(env)) {
        return {};
    }
    const Bytes bytes = toBytes(env, static_cast<jbyteArray>(array));
    return {bytes.begin(), bytes.end()};
}

// LocalFrame would drop the result, so the frame is handled by hand: PopLocalFrame passes the
// string on to the frame outside. The four places are for the class, the bytes, the charset's name
// and the result. On failure the exception is cleared and null returned.
jstring newString(JNIEnv* env, std::string_view text) {
    env->PushLocalFrame(4);
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID constructor = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    jbyteArray bytes = newBytes(env, text.data(), text.size());
    jobject result = bytes ? env->NewObject(stringClass, constructor, bytes, env->NewStringUTF("UTF-8")) : nullptr;
    return static_cast<jstring>(env->PopLocalFrame(clearException(env) ? nullptr : result));
}

Strings toStrings(JNIEnv* env, jobjectArray array) {
    Strings texts(array ? env->GetArrayLength(array) : 0);
    for (size_t i = 0; i < texts.size(); ++i) {
        const LocalFrame frame(env);
        texts[i] = toString(env, static_cast<jstring>(env->GetObjectArrayElement(array, static_cast<jsize>(i))));
    }
    return texts;
}

Bytes toBytes(JNIEnv* env, jbyteArray array) {
    return copyArray<uint8_t>(env, array, &JNIEnv::GetByteArrayRegion);
}

Ints toInts(JNIEnv* env, jintArray array) {
    return copyArray<int32_t>(env, array, &JNIEnv::GetIntArrayRegion);
}

std::vector<float> toFloats(JNIEnv* env, jfloatArray array) {
    return copyArray<float>(env, array, &JNIEnv::GetFloatArrayRegion);
}

}  // namespace java
