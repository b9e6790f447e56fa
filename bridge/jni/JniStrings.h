// Texts across JNI. The client's texts are UTF-8; Java strings are UTF-16. JNI's own
// "UTF" functions use a modified UTF-8 that differs for characters outside the basic
// plane (emoji in a nickname), so the conversion goes through UTF-16 here. Malformed
// input becomes U+FFFD rather than failing. Depends on jni.h.
#pragma once

#include <jni.h>

#include <string>

namespace bridge {

std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

// A new local reference (null when the JVM is out of memory).
jstring newJavaString(JNIEnv* env, const std::string& utf8);
// The text of a Java string ("" for null); the characters are released before return.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

}  // namespace bridge
