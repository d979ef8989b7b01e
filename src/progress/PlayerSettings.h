#pragma once

#include "platform/core/Component.h"

namespace quorvel {

// Writes the default of every missing settings key when activated, so a first start (or the
// first start after the settings were emptied) reads sensible values everywhere. It must run
// before the components that read settings at their own activation: scenes give the type
// kExecutionOrder in the execution-order table.
class PlayerSettings : public platform::Component {
 public:
  static constexpr int kExecutionOrder = -100;

  void OnEnable() override { LoadKeys(); }

  // Writes the default of each missing key, in table order; existing values are kept as
  // they are.
  void LoadKeys();
};

}  // namespace quorvel
