#pragma once

#include <memory>

namespace wy {

class SceneObject;
[[noreturn]] void fail_missing_reference();

// A reference to a scene object or to one of its components that knows whether the object
// still exists. It goes empty when the object is removed (at the end of the frame it was
// destroyed in, or when its scene is unloaded). A scene field left unset or gone stale is a
// broken scene: using it through -> stops the game with a clear message.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T& target);  // NOLINT(google-explicit-constructor): fields are assigned from objects

  T* get() const { return owner_.expired() ? nullptr : target_; }
  T* operator->() const {
    T* p = get();
    if (p == nullptr) fail_missing_reference();
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  void reset() { *this = Ref(); }

 private:
  std::weak_ptr<SceneObject> owner_;
  T* target_ = nullptr;
};

}  // namespace wy
