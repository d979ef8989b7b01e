#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/PoolObjectType.h"

namespace platform {
class ParticleSystem;
class Transform;
}  // namespace platform

namespace quorvel {

class Gamepad;
class PlayerHyperspace;

// The ship's gun: one shot per press or a stream while held, a cooldown between shots, one
// bullet from the single muzzle or two from the double muzzles.
class PlayerShoot : public platform::Component {
 public:
  enum class FireState { Manual = 0, Automatic = 1 };
  enum class ShootType { Single = 0, Double = 1 };

  PlayerShoot();
  ~PlayerShoot() override;

  FireState state = FireState::Manual;
  platform::Ref<PlayerHyperspace> hyperSpace;
  ShootType shootType = ShootType::Single;
  PoolObjectType bulletType = PoolObjectType::Player_Bullets;
  // Seconds of cooling counted so far, and the cooling period.
  float fireRate = 0;
  float fireRateInternal = 0;
  platform::Ref<platform::Transform> bulletPosition;
  std::vector<platform::Transform*> doublePosition;
  platform::Ref<platform::ParticleSystem> bulletSingleCore;
  bool cooldown = false;
  // The hold-fire latch of automatic fire.
  bool automatic = false;
  std::unique_ptr<Gamepad> gamepad;

  void ChangeFireTypeAutomatic() { state = FireState::Automatic; }
  void ChangeFireTypeManual() { state = FireState::Manual; }
  void SetDoubleShoot() { shootType = ShootType::Double; }
  void SetSingleShoot() { shootType = ShootType::Single; }
  // The fire press: one shot in manual mode, the start of the stream in automatic mode;
  // nothing during a jump.
  void Fire();
  // The fire release: ends the automatic stream.
  void CancelFire();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void FireBullet();
};

}  // namespace quorvel
