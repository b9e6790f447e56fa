// The library's JNI entry points: JNI_OnLoad installs the JNI form of the host calls
// for the loading JVM, and the native methods of the default bridge class
// "org/kivmj/Native" forward each text to NativeCallbacks (which logs it and hands it
// to its receiver on the engine's main thread).
#include <jni.h>

#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/jni/JniHostCalls.h"
#include "bridge/jni/JniStrings.h"

namespace bridge {
namespace {

void forward(JNIEnv* env, jstring text, CallbackKind kind) {
  std::string utf8 = javaStringToUtf8(env, text);
  if (text) env->DeleteLocalRef(text);
  NativeCallbacks::deliver(kind, utf8);
}

}  // namespace
}  // namespace bridge

extern "C" {

JNIEXPORT void JNICALL Java_org_kivmj_Native_WxLoginGetAccessToken(JNIEnv* env, jclass, jstring text) {
  bridge::forward(env, text, bridge::CallbackKind::WxLoginGetAccessToken);
}

JNIEXPORT void JNICALL Java_org_kivmj_Native_WxLoginGetFailToken(JNIEnv* env, jclass, jstring text) {
  bridge::forward(env, text, bridge::CallbackKind::WxLoginGetFailToken);
}

JNIEXPORT void JNICALL Java_org_kivmj_Native_WxPayResp(JNIEnv* env, jclass, jstring text) {
  bridge::forward(env, text, bridge::CallbackKind::WxPayResp);
}

JNIEXPORT void JNICALL Java_org_kivmj_Native_HuiPayResp(JNIEnv* env, jclass, jstring text) {
  bridge::forward(env, text, bridge::CallbackKind::HuiPayResp);
}

JNIEXPORT void JNICALL Java_org_kivmj_Native_GPSGetPos(JNIEnv* env, jclass, jstring text) {
  bridge::forward(env, text, bridge::CallbackKind::GPSGetPos);
}

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  auto host = std::make_unique<bridge::JniHostCalls>(vm);
  // Resolve the class now: during JNI_OnLoad the lookup uses the application's loader.
  if (JNIEnv* env = host->environment()) host->bridgeClass(env);
  bridge::JniFun::setHostCalls(std::move(host));
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) { bridge::JniFun::setHostCalls(nullptr); }

}  // extern "C"

namespace bridge {

void registerNativeCallbacks(JNIEnv* env, jclass cls) {
  static const JNINativeMethod kMethods[] = {
      {const_cast<char*>("WxLoginGetAccessToken"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_org_kivmj_Native_WxLoginGetAccessToken)},
      {const_cast<char*>("WxLoginGetFailToken"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_org_kivmj_Native_WxLoginGetFailToken)},
      {const_cast<char*>("WxPayResp"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_org_kivmj_Native_WxPayResp)},
      {const_cast<char*>("HuiPayResp"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_org_kivmj_Native_HuiPayResp)},
      {const_cast<char*>("GPSGetPos"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_org_kivmj_Native_GPSGetPos)},
  };
  for (const JNINativeMethod& m : kMethods)
    if (env->RegisterNatives(cls, &m, 1) != JNI_OK) env->ExceptionClear();
}

}  // namespace bridge
