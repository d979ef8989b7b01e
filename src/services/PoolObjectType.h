#pragma once

#include <cstdint>

namespace quorvel {

// Every kind of pooled object. The values are fixed: scenes and saved tuning name kinds by them.
enum class PoolObjectType : std::int32_t {
  Ultra_Asteroids = 0,
  Hyper_Asteroid = 1,
  Red_Asteroid = 2,
  Orange_Asteroid = 3,
  Yellow_Asteroid = 4,
  Ufo = 5,
  Seeker = 6,
  Portaler = 7,
  Burger = 8,
  Brutaler = 9,
  Ufo_Bullets = 10,
  Portaler_Bullets = 11,
  Burger_Bullets = 12,
  Player_Bullets = 13,
  Yellow_Stars = 14,
  Magnet = 15,
  Singularity = 16,
  Charge = 17,
  SingularityIgnite = 18,
  Boss_Bullets = 19,
  asteroids_rain = 20,
  Bonus_Star = 21,
  Double_Shoots = 22,
  Bonusser = 23,
  Green_Asteroids = 24,
  Blue_Asteroids = 25,
  Boss_Super_Bullets = 26,
};

}  // namespace quorvel
