#pragma once

namespace quorvel {

// The shop's items, by their place on the shop page; also the index of each item's panel record.
enum class Upgrade : int {
  Blue,
  Yellow,
  Green,
  Purple,
  Red,
  White,
  Bloom,
  Saturation,
  Shift,
  Default_Skin,
  Galaga,
  Rocket,
  Tie,
  Magnet,
  LightSpeed,
  Shield,
  Singularity,
  Bomb,
};

inline constexpr int kUpgradeCount = 18;

}  // namespace quorvel
