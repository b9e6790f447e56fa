// Process-wide singletons. A class T that derives from DuboSingleton<T> registers
// itself when constructed and unregisters when destroyed; Instance() creates one with
// the default constructor when none is registered. DuboSingletonBase<T> is the same
// registry for an abstract base T: the concrete object registers itself under the
// base, so code reaches "the one game manager" without knowing its class.
// Words: registered instance = the object Instance()/InstanceBase() returns.
// Limits: main thread only; a second construction is reported and replaces the
// registration. Depends on engine/core/log.h for the failed-assertion report.
#pragma once

#include "engine/core/log.h"

template <class T>
class DuboSingleton {
 public:
  DuboSingleton() {
    if (registered_) ::engine::reportAssert("DuboSingleton", "DuboSingleton", __LINE__);
    registered_ = this;
  }
  // Only the registered object clears the registration, so destroying a replaced
  // duplicate never unregisters the live one.
  ~DuboSingleton() {
    if (registered_ == this) registered_ = nullptr;
  }
  DuboSingleton(const DuboSingleton&) = delete;
  DuboSingleton& operator=(const DuboSingleton&) = delete;

  // The registered instance; creates one when there is none. Never null.
  static T* Instance() {
    if (!registered_) new T();
    return static_cast<T*>(registered_);
  }
  // The registered instance or null; never creates.
  static T* pInstance() { return registered_ ? static_cast<T*>(registered_) : nullptr; }

 private:
  // Kept as the base pointer: during T's construction the object is not a T yet.
  static inline DuboSingleton* registered_ = nullptr;
};

template <class T>
class DuboSingletonBase {
 public:
  DuboSingletonBase() {
    if (registered_) ::engine::reportAssert("DuboSingletonBase", "DuboSingletonBase", __LINE__);
    registered_ = this;
  }
  ~DuboSingletonBase() {
    if (registered_ == this) registered_ = nullptr;
  }
  DuboSingletonBase(const DuboSingletonBase&) = delete;
  DuboSingletonBase& operator=(const DuboSingletonBase&) = delete;

  // The registered instance; reported and null when there is none (T is abstract).
  static T* InstanceBase() {
    if (!registered_) {
      ::engine::reportAssert("InstanceBase", "InstanceBase", __LINE__);
      return nullptr;
    }
    return static_cast<T*>(registered_);
  }
  // The registered instance or null, without a report.
  static T* pInstanceBase() { return registered_ ? static_cast<T*>(registered_) : nullptr; }

 private:
  static inline DuboSingletonBase* registered_ = nullptr;
};
