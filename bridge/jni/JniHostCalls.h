// The JNI form of the host calls: looks up the static methods of the host's bridge
// class (name from the deployment setting "JniNativeClass", default
// "org/kivmj/Native") and calls them with the engine thread's JNI environment
// (attached on first use). Classes are kept as global references by name; every
// local reference a call creates is released before it returns. A Java exception
// thrown by a host method is logged and cleared. For a class other than the default,
// the native methods are registered explicitly (the exported symbols only match the
// default class). Depends on jni.h, bridge_core and engine/platform/settings.h.
#pragma once

#include <jni.h>

#include <map>
#include <string>

#include "bridge/HostCalls.h"

namespace bridge {

extern const char* const kDefaultNativeClass;

class JniHostCalls : public HostCalls {
 public:
  explicit JniHostCalls(JavaVM* vm);
  ~JniHostCalls() override;

  bool callStatic(const std::string& name, const std::string& signature, const std::vector<HostArg>& args,
                  std::string* returned) override;

  // The configured class (looked up and registered once); null when missing.
  jclass bridgeClass(JNIEnv* env);
  // The calling thread's environment, attaching the thread when needed.
  JNIEnv* environment();

 private:
  jclass lookUpClass(JNIEnv* env, const std::string& className);

  JavaVM* vm_;
  std::map<std::string, jclass> classes_;  // global references
};

// Registers the five native methods on `cls` one by one (a class may lack some).
void registerNativeCallbacks(JNIEnv* env, jclass cls);

}  // namespace bridge
