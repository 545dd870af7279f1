/*
 * Converts strings and string maps between C++ and Java by passing UTF-8 bytes through Java's own
 * String class. The two single-string functions do their work inside a local reference frame, and
 * the map functions call them once per key or value. Failures end in clearException, so a Java
 * error turns into an empty or null result instead of staying pending.
 */
#include "JniStrings.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace jni_strings {

// Call it after a JNI call that may throw and before the next ordinary one, since JNI allows very
// few calls while an exception is pending.
bool clearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe();  // prints and clears it
    env->ExceptionClear();
    engine::logWarning("Java threw while " + what + "; carrying on with a default");
    return true;
}

namespace {

// The name is plain ASCII, which modified UTF-8 encodes identically, so NewStringUTF is fine here.
// The caller's frame frees the reference.
jstring utf8CharsetName(JNIEnv* env) {
    return env->NewStringUTF("UTF-8");
}

// Keys and values come from separate calls but walk the same sorted map, so equal indexes belong
// together: {b=2, a=1} gives [a, b] and [1, 2].
jobjectArray stringArray(JNIEnv* env, const std::map<std::string, std::string>& map, bool keys) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) {
        clearException(env, "finding java.lang.String");
        return nullptr;
    }
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(map.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!array) {
        clearException(env, "making a String[]");
        return nullptr;
    }
    jsize i = 0;
    for (const auto& [key, value] : map) {
        jstring text = toJava(env, keys ? key : value);
        // A text that failed to convert is stored as null and still uses up its index, which keeps
        // the later pairs aligned.
        env->SetObjectArrayElement(array, i++, text);
        // Freed on each pass, so the number of live references doesn't grow with the map.
        if (text)
            env->DeleteLocalRef(text);
    }
    return array;
}

}  // namespace

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    // A frame frees every local reference made here on the way out.
    if (env->PushLocalFrame(8) != 0) {
        clearException(env, "reserving local references");
        return {};
    }
    std::string out;
    jclass stringClass = env->GetObjectClass(text);
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    auto bytes =
        getBytes
            ? static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, utf8CharsetName(env)))
            : nullptr;
    // The exception check comes first so that it runs even when `bytes` is null.
    if (!clearException(env, "encoding a string as UTF-8") && bytes) {
        const jsize length = env->GetArrayLength(bytes);
        // The buffer must have its full size before Java's bytes are copied into it. The length
        // counts bytes, not characters: "é" takes 2.
        out.resize(static_cast<std::size_t>(length));
        env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(out.data()));
    }
    env->PopLocalFrame(nullptr);
    return out;
}

jstring toJava(JNIEnv* env, const std::string& utf8) {
    if (env->PushLocalFrame(8) != 0) {
        clearException(env, "reserving local references");
        return nullptr;
    }
    jstring result = nullptr;
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID make =
        stringClass ? env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V") : nullptr;
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(utf8.size()));
    if (make && bytes) {
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8.size()),
                                reinterpret_cast<const jbyte*>(utf8.data()));
        result =
            static_cast<jstring>(env->NewObject(stringClass, make, bytes, utf8CharsetName(env)));
    }
    // After an exception the result can't be used, and the pop below then returns null.
    if (clearException(env, "decoding UTF-8 into a string"))
        result = nullptr;
    // The one reference that leaves the frame.
    return static_cast<jstring>(env->PopLocalFrame(result));
}

std::map<std::string, std::string> toMap(JNIEnv* env, jobjectArray keys, jobjectArray values) {
    std::map<std::string, std::string> map;
    if (!keys || !values)
        return map;
    // With 3 keys and 2 values only 2 pairs are read.
    const jsize count = std::min(env->GetArrayLength(keys), env->GetArrayLength(values));
    for (jsize i = 0; i < count; ++i) {
        auto key = static_cast<jstring>(env->GetObjectArrayElement(keys, i));
        auto value = static_cast<jstring>(env->GetObjectArrayElement(values, i));
        // A null value becomes "", and when a key repeats, its last value wins.
        if (key)
            map[toUtf8(env, key)] = toUtf8(env, value);
        if (key)
            env->DeleteLocalRef(key);
        if (value)
            env->DeleteLocalRef(value);
    }
    return map;
}

jobjectArray keysOf(JNIEnv* env, const std::map<std::string, std::string>& map) {
    return stringArray(env, map, true);
}

jobjectArray valuesOf(JNIEnv* env, const std::map<std::string, std::string>& map) {
    return stringArray(env, map, false);
}

}  // namespace jni_strings
