// The host calls: the one way the client reaches the host application's bridge class
// `Native`. A call names a static method and its JNI signature and passes plain texts
// (UTF-8) and ints; a method may return a text. Two forms implement it: the JNI form
// (bridge/jni, the phone's Java side) and the desktop form (bridge/desktop, kivmj).
// JniFun is the only caller. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace bridge {

// One argument of a host call: a text or an int.
struct HostArg {
  bool isText = true;
  std::string text;
  int number = 0;

  static HostArg ofText(const std::string& t) { return HostArg{true, t, 0}; }
  static HostArg ofInt(int n) { return HostArg{false, std::string(), n}; }
};

// The JNI parameter list that `args` stands for, e.g. "(Ljava/lang/String;I)".
std::string jniParameters(const std::vector<HostArg>& args);

class HostCalls {
 public:
  virtual ~HostCalls() = default;
  // Calls the static method `name` with JNI signature `signature`. Returns false when
  // the host has no such method (nothing was called). When the signature returns a
  // string and `returned` is not null, it receives the text (UTF-8).
  virtual bool callStatic(const std::string& name, const std::string& signature, const std::vector<HostArg>& args,
                          std::string* returned) = 0;
};

}  // namespace bridge
