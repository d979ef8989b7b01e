/*
 * Builds the scene that the pick-up tests run in and links its parts by hand through raw pointers.
 * The score, bonus, sound and pool services are created between BeginBuild() and EndBuild(), and
 * the ship and the spawn marker follow. No pool groups are added here: a test names its entries
 * with AddPool() and then calls Open(), whose first frame fills them.
 */
#include "powerups/PickupTestField.h"

namespace pickuptest {

PickupTestField::PickupTestField() {
  using platform::GameObject;
  namespace N = quorvel::SoundNames;
  namespace G = quorvel::SoundGroups;

  scene->BeginBuild();
  auto& audio = scene->CreateObject("AudioAlchemist").AddComponent<quorvel::AudioAlchemist>();
  audio.soundSubjects = {
      {std::string(G::kStars), {Entry(N::kStar1), Entry(N::kStar2), Entry(N::kStar3)}},
      {std::string(G::kPowerUps),
       {Entry(N::kBonus), Entry(N::kDoubleShoot), Entry(N::kMagnet), Entry(N::kShieldOn),
        Entry(N::kShieldOff), Entry(N::kSeismic), Entry(N::kSingularity),
        Entry(N::kSingularityShoot)}},
      {std::string(G::kUfos),
       {Entry(N::kUfoShoot), Entry(N::kUfoExplosion), Entry(N::kUfoHyperspaceJump),
        Entry(N::kPortalerHyperSpace)}},
  };
  profile = &scene->CreateObject("Profile").AddComponent<quorvel::SaveManager>();

  GameObject& bonusObject = scene->CreateObject("Bonus");
  auto& burst = bonusObject.AddComponent<platform::ParticleSystem>();
  // Kept still at creation, so a burst found playing in a test was started by a later call.
  burst.playOnAwake = false;
  bonus = &bonusObject.AddComponent<quorvel::BonusManager>();
  bonus->ps = &burst;
  bonus->mementoText = &scene->CreateObject("Memento").AddComponent<platform::Text>();
  doubleHolder = &scene->CreateObject("DoubleHolder");
  doubleHolder->SetActive(false);
  doubleMeter = &scene->CreateObject("DoubleMeter").AddComponent<platform::Image>();
  bonus->doubleHolder = doubleHolder;
  bonus->doubleImg = doubleMeter;
  bonus->duration = 5;
  // The ship's gun, only for its shot type: kept on an inactive object, so it never runs.
  GameObject& gunObject = scene->CreateObject("Gun");
  gunObject.SetActive(false);
  gun = &gunObject.AddComponent<quorvel::PlayerShoot>();
  bonus->shoot = gun;

  score = &scene->CreateObject("Score").AddComponent<quorvel::ScoreManager>();
  score->bonus = bonus;
  score->saveManager = profile;
  score->scoreText = &scene->CreateObject("ScoreText").AddComponent<platform::Text>();
  score->scoreEffector = &scene->CreateObject("GainText").AddComponent<platform::Text>();
  score->fadeRoutine = 1;
  score->currentThreshold = 1 << 30;  // no extra lives in these tests

  GameObject& pool = scene->CreateObject("Object Pooler");
  pooler = &pool.AddComponent<quorvel::ObjectPooler>();
  pool.AddComponent<quorvel::Spawner>();
  scene->EndBuild();

  ship = &scene->CreateObject("Player");
  ship->tag = std::string(quorvel::Tags::kPlayer);
  // Moved before the body and collider are added, so the first physics step already finds the ship
  // at (200, 200), away from the field.
  ship->transform().SetPosition(kFarAway);
  ship->AddComponent<platform::Rigidbody2D>();
  auto& hull = ship->AddComponent<platform::CircleCollider2D>();
  hull.SetRadius(0.42f);
  hull.SetTrigger(true);
  // Spawn() moves this one marker on each call, so it holds the place of the latest spawn only.
  spot = &scene->CreateObject("Spot").transform();
}

// Appends to the first group with this name, or starts a new group when none matches. Types are
// not checked for duplicates: a second entry of the same type is kept, but Idle() reports only the
// first one it finds.
void PickupTestField::AddPool(quorvel::PoolObjectType type, const std::string& templateName,
                              int amount, const std::string& group) {
  quorvel::PoolInfo info = quorvel::PoolEntry(*scene, templateName, type, amount);
  for (auto& g : pooler->poolGroups) {
    if (g.groupName == group) {
      g.poolInfo.push_back(info);
      return;
    }
  }
  pooler->poolGroups.push_back({group, {info}});
}

}  // namespace pickuptest
