#pragma once

#include <string>

namespace platform {
class Material;
}

namespace quorvel {

// The shop's glow pulse: swings a float property of a ghost-lit material between two values on
// real time, so it goes on while the game is paused.
struct PingPongClass {
  std::string matString;  // the property the "GHOST_ON" keyword drives
  float minValue = 0.8f;
  float maxValue = 1.5f;
  float bouncer = 2;  // seconds of one swing from minValue to maxValue

  // Pulses one material; a material without "GHOST_ON" keeps its value.
  void PingPongMaterial(platform::Material& ocelotMaterial) const;
  // The pulse curve: minValue at time 0, maxValue at one duration, minValue again at two.
  [[nodiscard]] static float PingPongBetween(float minValue, float maxValue, float time,
                                             float duration);
};

}  // namespace quorvel
