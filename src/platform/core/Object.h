#pragma once
#include <memory>

namespace od {

// Common base of scene objects and components. Its liveness token lets references notice that
// their target was destroyed instead of dangling.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  bool alive() const { return token_ != nullptr; }
  std::weak_ptr<const void> token() const { return token_; }

 protected:
  // Called when the object is really freed or torn down: every Ref to it reads null from now.
  void kill() { token_.reset(); }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<int>(0);
};

}  // namespace od
