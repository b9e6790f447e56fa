// A host bridge stand-in for the plaza tests: records every host call as
// "name 'text' number ..." and runs an optional reaction per method name (for example
// the desktop WeChat logon when LoginWX is called).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bridge/HostCalls.h"

namespace plazatest {

class FakeHost : public bridge::HostCalls {
 public:
  FakeHost(std::vector<std::string>* seen, std::map<std::string, std::function<void()>> reactions = {})
      : seen_(seen), reactions_(std::move(reactions)) {}

  bool callStatic(const std::string& name, const std::string&, const std::vector<bridge::HostArg>& args,
                  std::string* returned) override {
    std::string line = name;
    for (const bridge::HostArg& a : args) line += " " + (a.isText ? "'" + a.text + "'" : std::to_string(a.number));
    seen_->push_back(line);
    if (returned) returned->clear();
    auto it = reactions_.find(name);
    if (it != reactions_.end() && it->second) it->second();
    return true;
  }

 private:
  std::vector<std::string>* seen_;
  std::map<std::string, std::function<void()>> reactions_;
};

inline int countCalls(const std::vector<std::string>& seen, const std::string& name) {
  int n = 0;
  for (const std::string& line : seen)
    if (line == name || line.rfind(name + " ", 0) == 0) ++n;
  return n;
}

}  // namespace plazatest
