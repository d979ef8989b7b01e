#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace quorvel {

// Raises OnImpact when its object touches an object with the given tag.
class BulletColisions : public platform::Component {
 public:
  struct EventArgs {};
  std::string colideWith;
  platform::Event<BulletColisions&, const EventArgs&> OnImpact;

  void OnTriggerEnter2D(platform::Collider2D& other) override;
};

}  // namespace quorvel
