// Reference-counted base of every engine object (nodes, actions, textures, managers).
// A new object has a count of 1. autorelease() hands that reference to the pool, which
// releases it when it is drained once per frame by the director; whoever wants to keep
// the object retains it (a parent retains its children). The create pattern:
//   T* T::create(args) { auto* p = new T; if (p->init(args)) return p->autorelease(); delete p; return nullptr; }
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++count_; }
  // Deletes the object when the count reaches 0.
  void release();
  // Puts the object in the current pool; returns it for chaining.
  Ref* autoreleaseRef();
  int referenceCount() const { return count_; }

 private:
  int count_ = 1;
};

// Typed autorelease for the create pattern.
template <class T>
T* autorelease(T* object) {
  if (object) object->autoreleaseRef();
  return object;
}

// Constructs T, calls its init(args...), and auto-releases it; null (and the object
// deleted) when init returns false.
template <class T, class... Args>
T* createWith(Args&&... args) {
  T* object = new T();
  if (object->init(std::forward<Args>(args)...)) return autorelease(object);
  delete object;
  return nullptr;
}

class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object) { objects_.push_back(object); }
  // Releases every pooled object once; objects pooled while draining go to the next drain.
  void drain();
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

// Holds a retained reference for its lifetime (a small intrusive smart pointer).
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
  ~RefPtr() { if (p_) p_->release(); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const T* o) const { return p_ == o; }
  bool operator!=(const T* o) const { return p_ != o; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
