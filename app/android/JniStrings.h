#pragma once
// Texts across JNI as real UTF-8. JNI's own string calls use "modified UTF-8", which encodes
// characters beyond the BMP (emoji) differently and makes NewStringUTF reject standard 4-byte
// sequences, so both ways go through byte arrays and Java's UTF-8 charset instead.
#include <jni.h>

#include <map>
#include <string>

namespace jni_strings {

// "" for a null string or when Java fails (the exception is cleared and logged).
std::string toUtf8(JNIEnv* env, jstring text);
// Null when Java fails (the exception is cleared and logged).
jstring toJava(JNIEnv* env, const std::string& utf8);
// Pairs keys[i] = values[i]; a null array reads as empty, extra entries of the longer array and
// null keys are skipped.
std::map<std::string, std::string> toMap(JNIEnv* env, jobjectArray keys, jobjectArray values);
// A String[] of the map's keys and one of its values, in the map's order; null on failure.
jobjectArray keysOf(JNIEnv* env, const std::map<std::string, std::string>& map);
jobjectArray valuesOf(JNIEnv* env, const std::map<std::string, std::string>& map);

// Clears a pending Java exception, logging it with `what`; true when there was one.
bool clearException(JNIEnv* env, const std::string& what);

}  // namespace jni_strings
