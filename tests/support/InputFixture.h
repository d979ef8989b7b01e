#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/input/GenericGamepad.h"
#include "platform/input/InputAction.h"
#include "platform/input/Keyboard.h"
#include "support/EngineFixture.h"

namespace testsupport {

// An engine fixture whose input devices start with nothing connected and nothing held.
class InputFixture : public EngineFixture {
 public:
  InputFixture() { ResetDevices(); }
  ~InputFixture() override { ResetDevices(); }

  static void ResetDevices() {
    platform::GenericGamepad::Reset();
    platform::Keyboard::Reset();
  }
};

inline const char* PhaseName(platform::InputActionPhase phase) {
  switch (phase) {
    case platform::InputActionPhase::Disabled:
      return "disabled";
    case platform::InputActionPhase::Waiting:
      return "waiting";
    case platform::InputActionPhase::Started:
      return "started";
    case platform::InputActionPhase::Performed:
      return "performed";
    case platform::InputActionPhase::Canceled:
      return "canceled";
  }
  return "?";
}

// "Fire performed 1" or "Rotation started (0.6,-0.8)": the action, the phase and the value.
inline std::string Describe(const platform::InputAction::CallbackContext& c) {
  char value[64];
  try {
    platform::Vector2 v = c.ReadValue<platform::Vector2>();
    std::snprintf(value, sizeof value, "(%.3g,%.3g)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
  } catch (const std::invalid_argument&) {
    std::snprintf(value, sizeof value, "%.3g", static_cast<double>(c.ReadValue<float>()));
  }
  return c.action().name() + " " + PhaseName(c.phase()) + " " + value;
}

// Writes every phase of the action into the journal.
inline void WatchAllPhases(platform::InputAction& action, Journal& journal) {
  auto write = [&journal](const platform::InputAction::CallbackContext& c) {
    journal.Add(Describe(c));
  };
  action.started.AddListener(write);
  action.performed.AddListener(write);
  action.canceled.AddListener(write);
}

}  // namespace testsupport
