#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Transform;

// One timed effect of a feedback player, starting `delay` seconds after Play and lasting
// `duration` seconds.
struct Feedback {
  enum class Kind { ScalePunch, Alpha, Shake };
  Kind kind = Kind::ScalePunch;
  float delay = 0;
  float duration = 0.3f;
  // ScalePunch: the target's scale swells by `punch` and settles back to where it was.
  Transform* target = nullptr;
  Vector3 punch{0.2f, 0.2f, 0};
  // Alpha: setAlpha receives from → to over the duration.
  std::function<void(float)> setAlpha;
  float fromAlpha = 0, toAlpha = 1;
  // Shake: one camera shake of this magnitude and roughness through the scene's CameraShake.
  float magnitude = 1, roughness = 4;

  [[nodiscard]] static Feedback ScalePunch(Transform& target, Vector3 punch, float duration,
                                           float delay = 0);
  [[nodiscard]] static Feedback Alpha(std::function<void(float)> setAlpha, float from, float to,
                                      float duration, float delay = 0);
  [[nodiscard]] static Feedback Shake(float magnitude, float roughness, float duration,
                                      float delay = 0);
};

// A small list of timed screen and interface effects played together. Play restarts the list;
// with nothing configured it does nothing.
class FeedbackPlayer : public Component {
 public:
  std::vector<Feedback> feedbacks;
  bool useUnscaledTime = false;

  void Play();
  // Ends every effect at once; punched scales go back to where they were.
  void Stop();
  [[nodiscard]] bool isPlaying() const { return playing_; }
  // How many times Play ran since the player was made.
  [[nodiscard]] int playCount() const { return playCount_; }

  // Advances by dt seconds (Update does this each frame).
  void Advance(float dt);

  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  struct Running {
    bool started = false, done = false;
    Vector3 baseScale;
  };
  void Step(Feedback& f, Running& r, bool finish);

  std::vector<Running> running_;
  std::vector<Vector3> bases_;  // kept between plays, so a play allocates nothing
  float elapsed_ = 0;
  bool playing_ = false;
  int playCount_ = 0;
};

}  // namespace platform
