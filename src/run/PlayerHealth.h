#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace quorvel {

class PlayerHyperspace;
class PlayerRotation;
class PlayerShoot;
class PlayerSpeed;

// The ship's lives and its death: explode, vanish, lose a life and the multiplier, come back
// flickering at the centre after 4 s, become hittable again 4 s later. The last life switches
// the game-over board on instead. Also the owner of the ship's dead flag.
class PlayerHealth : public platform::Component {
 public:
  enum class PlayerState { Live = 0, Death = 1 };

  // Seconds of scaled time from the hit to the respawn, and from the respawn to being hittable.
  static constexpr float kHiddenTime = 4.0f;
  static constexpr float kFlickerTime = 4.0f;
  // No life is granted beyond this many.
  static constexpr int kMaxLives = 5;

  // Scene references and values.
  std::vector<platform::GameObject*> lives;             // the life icons, in order
  int live = 0;                                         // lives at the start
  platform::Ref<platform::GameObject> gameoverManager;  // the game-over board's object
  int maxLives = 0;                                     // the current number of lives
  // The ship's four working components; the death only switches them off and on.
  platform::Ref<PlayerShoot> shoot;
  platform::Ref<PlayerSpeed> speed;
  platform::Ref<PlayerRotation> rotation;
  platform::Ref<PlayerHyperspace> hyperspace;
  platform::Ref<platform::GameObject> playerHolder;       // the ship's root, moved at the respawn
  std::vector<platform::Collider2D*> colliders;           // the ship's hit colliders
  std::vector<platform::SpriteRenderer*> sprites;         // what draws the ship
  std::vector<std::shared_ptr<platform::Material>> mats;  // carry the flicker keyword
  platform::Ref<platform::ParticleSystem> vfxDestroyed;   // the explosion
  bool untouchable = false;                               // set at the first death, never cleared

  PlayerState state = PlayerState::Live;
  bool internalDeath = false;  // the dead flag

  // Grants one life, up to kMaxLives.
  void NewLife();
  // Runs the death as if the ship had been hit.
  void TriggerRespawn();
  // The dead flag: true from the first step of a death until the respawn has finished, and for
  // good after the last life.
  [[nodiscard]] bool GetState() const { return internalDeath; }

  // The death routine; the hit colliders start it on this component.
  platform::Routine Death();

  void OnEnable() override;
  void Start() override;

 private:
  void RefreshLifeIcons();
  void SetFlicker(bool on);
  // Switches the gun, the thrust, the turning and the jump off or on.
  void SetControls(bool on);
};

}  // namespace quorvel
