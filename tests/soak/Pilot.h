#pragma once

#include <cstdint>
#include <random>

#include "platform/core/LifeToken.h"
#include "platform/core/Math.h"
#include "platform/input/InputTypes.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace soak {

// A scripted player for long headless runs of "MainGame". Before every frame it looks at the
// scene and answers through the inputs a player has: the start and restart buttons are tapped,
// the ship is flown with a virtual stick and pad buttons (steer away from close hazards, else
// turn to the nearest one and fire), every power-up button is pressed now and then, and the
// pause button pauses and resumes the run. Each life it grows careless after a while and flies
// into the nearest hazard, so runs end and restart (the first run soon). Its choices come from its
// own seeded generator, so a seed gives the same play.
class Pilot {
 public:
  // The virtual pad id the pilot holds its stick and buttons on.
  static constexpr int kPad = 11;

  explicit Pilot(std::uint64_t seed) : dice_(seed) {}
  ~Pilot();
  Pilot(const Pilot&) = delete;
  Pilot& operator=(const Pilot&) = delete;

  // Decides this frame's inputs; call it before the frame runs.
  void Fly(platform::Scene& scene);

  [[nodiscard]] int runsStarted() const { return runsStarted_; }
  [[nodiscard]] int restarts() const { return restarts_; }
  [[nodiscard]] int pauses() const { return pauses_; }
  [[nodiscard]] int shots() const { return shots_; }
  [[nodiscard]] int powerUpPresses() const { return powerUpPresses_; }

 private:
  enum class Stage { Menu, Flying, Paused, Over };

  void AtMenu(platform::Scene& scene);
  void InFlight(platform::Scene& scene);
  void WhilePaused();
  void AtGameOver(platform::Scene& scene);
  // Taps the middle of an interface element if it is on screen; true when it was.
  bool Tap(platform::Scene& scene, const char* name);
  // Presses a pad button for this frame only.
  void Press(platform::GamepadButton button);
  void Hold(platform::GamepadButton button, bool down);
  void LetGoOfEverything();
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(dice_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(dice_); }

  std::mt19937_64 dice_;
  const platform::Scene* scene_ = nullptr;  // the scene the stage below belongs to
  // The run manager of that scene: a reload can build the new scene at the old one's address, so
  // the manager's life tells the scenes apart.
  platform::LifeToken sceneLife_;
  Stage stage_ = Stage::Menu;
  int wait_ = 0;  // frames until the next menu tap, resume or power-up press
  int powerUpWait_ = 0;
  int fireCooldown_ = 0;
  int wander_ = 0;         // frames left of a random heading
  int carefulFrames_ = 0;  // frames of this life left before the pilot rams something
  int lives_ = -1;         // the lives count the careful frames were drawn for
  platform::Vector2 wanderHeading_{};
  std::uint32_t pressedThisFrame_ = 0;  // buttons to let go of at the next frame
  int runsStarted_ = 0;
  int restarts_ = 0;
  int pauses_ = 0;
  int shots_ = 0;
  int powerUpPresses_ = 0;
};

}  // namespace soak
