#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

namespace quorvel {

class Gamepad;
class PlayerHealth;
class SaveManager;

// The ship's hyperspace jump: a kick along the nose with a trail, the ship vanishes, reappears
// at a random point of the field and becomes touchable again shortly after. Also owns the
// hidden test and the jump's used flag that the other ship components read.
class PlayerHyperspace : public platform::Component {
 public:
  PlayerHyperspace();
  ~PlayerHyperspace() override;

  platform::Ref<SaveManager> saveManager;
  std::vector<PlayerHealth*> health;
  float impulseForce = 0;
  float timeBeforeEntering = 0;
  float hyperspaceTime = 0;
  float hyperspaceXCoordinates = 0;
  float hyperspaceYCoordinates = 0;
  platform::Ref<platform::Rigidbody2D> rb;
  std::vector<platform::Collider2D*> col;
  platform::Ref<platform::ParticleSystem> hyperTrailVFX;
  std::vector<platform::ParticleSystem*> hyperEnteredVFX;
  platform::Ref<platform::GameObject> hyperSpaceSpecialCollider;
  // The renderers that draw the ship; all off means hidden in hyperspace.
  std::vector<platform::SpriteRenderer*> sr;
  // The jump has been used and not re-armed yet.
  bool triggerHyperspace = false;
  std::unique_ptr<Gamepad> gamepad;

  // Starts a jump unless the ship is dead or the jump is used.
  void HyperSpace();
  // True while none of the ship's renderers is on (an empty list counts as hidden).
  [[nodiscard]] bool GetHyperSpaceState() const;
  // Re-arms the jump.
  void ActiveHyperSpace() { triggerHyperspace = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine Jump();
};

}  // namespace quorvel
