/*
 * Carries a host call from C++ to a static Java method and brings back its text result.
 * callStatic() checks the signature against the arguments, gets the thread's JNI environment,
 * finds the class through bridgeClass() and its cache classes_, then builds the arguments and
 * makes the call inside a local reference frame. Pending exceptions are cleared along the way,
 * because most JNI functions must not be called while one is pending.
 */
#include "bridge/jni/JniHostCalls.h"

#include "bridge/jni/JniStrings.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace bridge {
namespace {

const char* kTag = "JniFun";
const char* kStringResult = ")Ljava/lang/String;";
const char* kVoidResult = ")V";

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Java values for the arguments, as local references of the current frame; false
// (exception cleared) when the JVM has no memory for a string.
bool makeArguments(JNIEnv* env, const std::vector<HostArg>& args, std::vector<jvalue>& values) {
  values.assign(args.size(), jvalue{});
  for (size_t i = 0; i < args.size(); ++i) {
    if (!args[i].isText) {
      values[i].i = args[i].number;
    } else if (!(values[i].l = newJavaString(env, args[i].text))) {
      clearException(env);
      return false;
    }
  }
  return true;
}

}  // namespace

const char* const kDefaultNativeClass = "org/kivmj/Native";

JniHostCalls::JniHostCalls(JavaVM* vm) : vm_(vm) {}

JniHostCalls::~JniHostCalls() {
  JNIEnv* env = nullptr;
  if (vm_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
    for (auto& entry : classes_) env->DeleteGlobalRef(entry.second);
}

JNIEnv* JniHostCalls::environment() {
  JNIEnv* env = nullptr;
  if (!vm_) return nullptr;
  jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  // Only a detached thread is attached. Another GetEnv error, such as an unsupported version,
  // leaves env null, and the caller sees that null.
  if (status == JNI_EDETACHED && vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    engine::logError(kTag, "JniFun cannot attach the thread to the JVM");
    return nullptr;
  }
  return env;
}

jclass JniHostCalls::bridgeClass(JNIEnv* env) {
  std::string className = engine::Settings::instance().get("JniNativeClass", kDefaultNativeClass);
  auto it = classes_.find(className);
  if (it != classes_.end()) return it->second;
  return lookUpClass(env, className);
}

jclass JniHostCalls::lookUpClass(JNIEnv* env, const std::string& className) {
  jclass local = env->FindClass(className.c_str());
  bool threw = clearException(env);
  if (!local || threw) {
    // A failed lookup is not stored in classes_, so the next call searches and logs again.
    engine::logError(kTag, "JniFun: no class %s", className.c_str());
    return nullptr;
  }
  // FindClass gives a local reference that ends with the current native call; the cache outlives
  // it and needs a global one.
  jclass global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  classes_[className] = global;
  if (className != kDefaultNativeClass) registerNativeCallbacks(env, global);
  return global;
}

bool JniHostCalls::callStatic(const std::string& name, const std::string& signature,
                              const std::vector<HostArg>& args, std::string* returned) {
  bool returnsText = endsWith(signature, kStringResult);
  // The jvalue array carries no types, so the JVM reads it as the signature says. A mismatch must
  // stop here: the signature has to begin with the parameters made from args and end in a String
  // or void result.
  if (!KIV_CHECK(signature.compare(0, jniParameters(args).size(), jniParameters(args)) == 0 &&
                     (returnsText || endsWith(signature, kVoidResult)),
                 "host call arguments do not match " + name + signature))
    return false;
  JNIEnv* env = environment();
  jclass cls = env ? bridgeClass(env) : nullptr;
  if (!cls) return false;
  jmethodID method = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
  bool threw = clearException(env);  // NoSuchMethodError
  if (!method || threw) return false;

  // Room for one reference per argument, plus four for the result and spare: two arguments ask for
  // 6. Once pushed, the frame must be popped on every way out.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != JNI_OK) {
    clearException(env);
    return false;
  }
  std::vector<jvalue> values;
  if (!makeArguments(env, args, values)) {
    env->PopLocalFrame(nullptr);
    return false;
  }
  jobject text = nullptr;
  if (returnsText) text = env->CallStaticObjectMethodA(cls, method, values.data());
  else env->CallStaticVoidMethodA(cls, method, values.data());
  // When the method threw, *returned keeps its old value, yet the result is still true: false
  // means the method could not be called at all. The text has to be converted before the frame is
  // popped, since popping frees its reference.
  if (clearException(env)) engine::logError(kTag, "JniFun: %s threw an exception", name.c_str());
  else if (returned && returnsText) *returned = javaStringToUtf8(env, static_cast<jstring>(text));
  env->PopLocalFrame(nullptr);
  return true;
}

}  // namespace bridge
