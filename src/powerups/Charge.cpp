/*
 * Drives a pooled blast from one growing number, range. Each Update enlarges the picture, queries
 * the circle it covers, destroys the asteroids and UFOs newly found there and sets the fade.
 * Passing rangeMax resets that state and returns the object, so the next use starts from zero.
 */
#include "powerups/Charge.h"

#include <algorithm>

#include "assets/SoundNames.h"
#include "hazards/AsteroidHealth.h"
#include "hazards/UfosHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/FeedbackPlayer.h"
#include "platform/render/SpriteRenderer.h"
#include "powerups/GrowingRing.h"
#include "powerups/PowerUpFeedbacks.h"
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/PoolObjectType.h"

namespace quorvel {

using namespace platform;

namespace {
constexpr Vector3 kRestScale{0.1f, 0.1f, 1};
constexpr std::size_t kExpectedHits = 256;  // room kept so a busy field allocates nothing
}  // namespace

void Charge::Awake() {
  const GrowingRing::Picture picture = GrowingRing::Find(transform(), "the seismic charge");
  magnetTransform = picture.transform;
  pulseRenderer = picture.renderer;
  // The colour's red, green and blue are kept from here on; Update rewrites only the alpha.
  pulseColor = pulseRenderer->color;
  hazards.clear();
  hazards.reserve(kExpectedHits);
  reached_.reserve(kExpectedHits);
}

void Charge::OnEnable() {
  // Runs on every enabling, so a charge reused from the pool plays its effect and sound again.
  if (chargeFeedback) chargeFeedback->Play();
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kSeismic);
}

void Charge::ReturnMagnetPool() {
  ObjectPooler::Instance.Call(&ObjectPooler::ReturnObjectOfType, gameObject(),
                              PoolObjectType::Charge);
  PowerUpFeedbacks::Instance.Call(&PowerUpFeedbacks::RestorePause);
}

// One frame of the blast. The frame that ends the ring runs through to the end at the pool's
// parking spot with a size of zero, where its query of radius zero finds nothing.
void Charge::Update() {
  range += rangeSpeed * Time::deltaTime();
  if (range > rangeMax) {
    range = 0;
    // Forgetting the colliders lets the next blast from this pooled object hit them again.
    hazards.clear();
    gameObject().SetActive(false);
    primaryCharge->SetLocalScale(kRestScale);
    ReturnMagnetPool();
  }
  magnetTransform->SetLocalScale({range, range, 0});
  const Vector3 at = transform().position();
  // range serves as a diameter: at 6 the picture is scaled by 6 and the query radius is 3.
  Physics2D::OverlapCircleNonAlloc({at.x, at.y}, range * 0.5f, reached_);
  for (Collider2D* c : reached_) {
    if (!c || std::find(hazards.begin(), hazards.end(), c) != hazards.end()) continue;
    // Recorded before the component lookup, so a collider that is neither asteroid nor UFO is also
    // looked up just once per blast.
    hazards.push_back(c);
    GameObject& o = c->gameObject();
    if (auto* asteroid = o.GetComponent<AsteroidHealth>())
      asteroid->DestroyedByCharge();
    else if (auto* ufo = o.GetComponent<UfosHealth>())
      ufo->DestroyedByCharge();
  }
  // On the ending frame range is already 0, which gives an alpha of 1 while fadeRange does not
  // exceed rangeMax, so the picture is left opaque for its next use.
  pulseColor.a = GrowingRing::FadeAlpha(range, rangeMax, fadeRange);
  pulseRenderer->color = pulseColor;
}

}  // namespace quorvel
