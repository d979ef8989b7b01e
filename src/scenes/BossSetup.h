#pragma once

namespace platform {
class Engine;
class GameObject;
class Scene;
}  // namespace platform

namespace quorvel {

class Eventor;
class ObjectPooler;

// Template names of the boss's two bullet kinds; pooled copies are named after them with
// "(Clone)".
inline constexpr const char* kBossBulletTemplate = "Boss Bullet";
inline constexpr const char* kBossSuperBulletTemplate = "Boss Super Bullet";
// Pool group of the boss's bullets.
inline constexpr const char* kBossBulletsPoolGroup = "Boss Bullets";

// Registers the templates of the boss's bullets, "Boss_Bullets" and "Boss_Super_Bullets".
void RegisterBossTemplates(platform::Engine& engine);
// Appends the group "Boss Bullets" to the scene's pool, an entry per bullet kind; the
// containers are new objects of the scene.
void AddBossPools(platform::Scene& scene, ObjectPooler& pooler);
// The first boss, built inactive with its way points and muzzles (the score keeper's
// `bossOne` switches it on); its screams start rains on hazardEventor.
platform::GameObject& BuildBoss(platform::Scene& scene, Eventor& hazardEventor);

}  // namespace quorvel
