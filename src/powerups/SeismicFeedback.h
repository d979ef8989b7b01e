#pragma once

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace quorvel {

// A marker of the seismic charge's screen feedback object; it only registers itself.
class SeismicFeedback : public platform::Component {
 public:
  static inline platform::InstanceSlot<SeismicFeedback> Instance;

  void Awake() override { Instance.Set(this); }
};

}  // namespace quorvel
