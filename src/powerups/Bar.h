#pragma once

namespace quorvel {

// A power-up's charge meter: fills with scaled time up to a full charge of 100, and a firing
// spends a whole charge.
struct Bar {
  static constexpr int POWERUP_MAX = 100;

  float powerUpAmount = 0;       // the current charge, kept within 0..POWERUP_MAX
  float powerUpRegenAmount = 0;  // charge gained per second of scaled time

  // Adds this frame's regeneration and keeps the charge within 0..POWERUP_MAX.
  void Update();
  // Spends `amount` when at least that much is charged; otherwise changes nothing.
  void UsePowerUp(int amount);
  // The charge as a share of a full meter.
  [[nodiscard]] float NormalizeBar() const;
};

}  // namespace quorvel
