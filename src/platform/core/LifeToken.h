#pragma once

#include <memory>

namespace platform {

// A weak view of a component's life. Async callbacks hold one instead of a bare `this`, and are
// dropped once the component is gone.
class LifeToken {
 public:
  LifeToken() = default;
  explicit LifeToken(std::weak_ptr<const bool> life) : life_(std::move(life)) {}
  [[nodiscard]] bool alive() const { return !life_.expired(); }

 private:
  std::weak_ptr<const bool> life_;
};

}  // namespace platform
