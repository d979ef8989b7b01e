/*
 * Runs a list of timed effects against one shared clock. Play records the scales to settle back
 * to, resets the state of each effect and takes a first step of zero seconds; Update then moves
 * the clock, and Step applies each effect whose delay has passed until it is done. running_
 * matches feedbacks by index, so the loops check both sizes in case the public list changed after
 * Play.
 */
#include "platform/render/FeedbackPlayer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/internal/Guard.h"
#include "platform/render/CameraShake.h"

namespace platform {

Feedback Feedback::ScalePunch(Transform& target, Vector3 punch, float duration, float delay) {
  Feedback f;
  f.kind = Kind::ScalePunch;
  f.target = &target;
  f.punch = punch;
  f.duration = duration;
  f.delay = delay;
  return f;
}

Feedback Feedback::Alpha(std::function<void(float)> setAlpha, float from, float to, float duration,
                         float delay) {
  Feedback f;
  f.kind = Kind::Alpha;
  f.setAlpha = std::move(setAlpha);
  f.fromAlpha = from;
  f.toAlpha = to;
  f.duration = duration;
  f.delay = delay;
  return f;
}

Feedback Feedback::Shake(float magnitude, float roughness, float duration, float delay) {
  Feedback f;
  f.kind = Kind::Shake;
  f.magnitude = magnitude;
  f.roughness = roughness;
  f.duration = duration;
  f.delay = delay;
  return f;
}

void FeedbackPlayer::Play() {
  if (feedbacks.empty()) return;
  ++playCount_;
  // A punch still running keeps its original scale as the one to settle back to.
  std::vector<Vector3>& bases = bases_;
  bases.assign(feedbacks.size(), Vector3{});
  for (std::size_t i = 0; i < feedbacks.size(); ++i)
    if (i < running_.size() && running_[i].started && !running_[i].done)
      bases[i] = running_[i].baseScale;
    else if (feedbacks[i].target)
      bases[i] = feedbacks[i].target->localScale();
  // The bases are collected before this line because it wipes the running state they are read
  // from.
  running_.assign(feedbacks.size(), {});
  for (std::size_t i = 0; i < feedbacks.size(); ++i) running_[i].baseScale = bases[i];
  elapsed_ = 0;
  playing_ = true;
  // Effects without a delay take their first step inside Play, so one with zero duration as well
  // has already finished when Play returns.
  Advance(0);
}

// Only punches under way are put back. An alpha effect stays at the last value it sent, and a
// shake already handed to the camera runs on.
void FeedbackPlayer::Stop() {
  for (std::size_t i = 0; i < running_.size() && i < feedbacks.size(); ++i) {
    Running& r = running_[i];
    if (r.started && !r.done && feedbacks[i].kind == Feedback::Kind::ScalePunch &&
        feedbacks[i].target)
      feedbacks[i].target->SetLocalScale(r.baseScale);
    r.done = true;
  }
  playing_ = false;
}

void FeedbackPlayer::Step(Feedback& f, Running& r, bool finish) {
  // A zero duration jumps straight to the end and avoids the division. The clamp makes a late
  // frame land on t 1.
  const float t =
      finish || f.duration <= 0 ? 1.0f : math::Clamp01((elapsed_ - f.delay) / f.duration);
  switch (f.kind) {
    case Feedback::Kind::ScalePunch:
      if (f.target) {
        // One swell out and back, with a small overshoot on the way down.
        const float bump =
            std::sin(kPi * t) * (1.0f - 0.3f * t) + 0.15f * std::sin(2 * kPi * t) * t;
        // Halfway through, the bump is 0.85 of the punch. At the end it is set to exactly 0, since
        // the float sine of pi is not quite zero and would leave the scale slightly off its base.
        f.target->SetLocalScale(r.baseScale + f.punch * (t >= 1 ? 0.0f : bump));
      }
      break;
    case Feedback::Kind::Alpha:
      if (f.setAlpha) f.setAlpha(f.fromAlpha + (f.toAlpha - f.fromAlpha) * t);
      break;
    case Feedback::Kind::Shake:
      // The shake is handed over once, on the first step, with a tenth of the duration to fade in
      // and the rest to fade out.
      if (!r.started) {
        auto shakers = scene().FindObjectsOfType<CameraShake>();
        if (!shakers.empty())
          shakers.front()->ShakeOnce(f.magnitude, f.roughness, f.duration * 0.1f,
                                     f.duration * 0.9f);
      }
      break;
  }
  r.started = true;
  if (t >= 1) r.done = true;
}

void FeedbackPlayer::Advance(float dt) {
  if (!playing_) return;
  elapsed_ += dt;
  bool all = true;
  for (std::size_t i = 0; i < feedbacks.size() && i < running_.size(); ++i) {
    Running& r = running_[i];
    if (r.done) continue;
    if (elapsed_ >= feedbacks[i].delay &&
        !RunGuarded(*this, "Feedback", [&] { Step(feedbacks[i], r, false); }))
      r.done = true;  // a broken effect is dropped, not retried every frame
    all = all && r.done;
  }
  if (all) playing_ = false;
}

void FeedbackPlayer::Update() {
  Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace platform
