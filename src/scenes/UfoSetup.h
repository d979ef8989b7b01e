#pragma once

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace quorvel {

class ObjectPooler;

// Template names of the UFOs, their bullets and the pick-ups; pooled copies are named after them
// with "(Clone)" (the bullets' names are the ones the bullet contact rules compare).
inline constexpr const char* kUfoTemplate = "Ufo";
inline constexpr const char* kSeekerTemplate = "Seeker";
inline constexpr const char* kPortalerTemplate = "Portaler";
inline constexpr const char* kBurgerTemplate = "Burger";
inline constexpr const char* kBrutalerTemplate = "Brutaler";
inline constexpr const char* kBonusserTemplate = "Bonusser";
inline constexpr const char* kUfoBulletTemplate = "Ufo Bullet";
inline constexpr const char* kPortalerBulletTemplate = "Portaler Bullet";
inline constexpr const char* kBurgerBulletTemplate = "Burget Bullet";
inline constexpr const char* kYellowStarTemplate = "Yellow Star";
inline constexpr const char* kBonusStarTemplate = "Bonus Star";
inline constexpr const char* kDoubleShootTemplate = "Double Shoot";

// Pool group names.
inline constexpr const char* kUfosPoolGroup = "Ufos";
inline constexpr const char* kEnemyBulletsPoolGroup = "Enemy Bullets";
inline constexpr const char* kPickupsPoolGroup = "Pick-ups";

// Registers the templates of the six UFO kinds and of their three bullet kinds (and their
// pictures).
void RegisterUfoTemplates(platform::Engine& engine);
// Registers the templates of the star, the bonus star and the double-shot pick-up (and their
// pictures).
void RegisterPickupTemplates(platform::Engine& engine);

// Appends the groups "Ufos" and "Enemy Bullets" to the scene's pool, an entry per kind, sized so
// a run never grows them; the containers are new objects of the scene.
void AddUfoPools(platform::Scene& scene, ObjectPooler& pooler);
// Appends the group "Pick-ups" to the scene's pool, likewise.
void AddPickupPools(platform::Scene& scene, ObjectPooler& pooler);

}  // namespace quorvel
