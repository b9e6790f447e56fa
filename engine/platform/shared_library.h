// A shared library opened when first needed (dlopen) instead of linked, for back ends
// that many runs never use: each linked library and everything it pulls in is loaded and
// bound at every start. The library stays loaded for the process (libraries with exit
// handlers, TLS among them, must not be unloaded). Symbols are bound into typed function
// pointers; a missing library or symbol is an error text, never a crash.
#pragma once

#include <initializer_list>
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens the first of `names` (file names the dynamic loader searches for) that loads.
  explicit SharedLibrary(std::initializer_list<const char*> names);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool isOpen() const { return handle_ != nullptr; }
  // Why the library or the last symbol asked for is missing.
  const std::string& error() const { return error_; }

  // Binds `function` to the symbol; false (and `function` null) when it is missing.
  template <class Function>
  bool bind(Function*& function, const char* symbol) {
    function = reinterpret_cast<Function*>(find(symbol));
    return function != nullptr;
  }

 private:
  void* find(const char* symbol);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
