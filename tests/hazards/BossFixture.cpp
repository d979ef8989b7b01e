/*
 * Builds the scene the boss tests share: sounds, score keeping, achievements and a pool of boss
 * bullets. The constructor leaves the scene build open, so a derived fixture can add its objects
 * before calling Built(), which ends the build and runs the first frame.
 */
#include "hazards/BossFixture.h"

namespace bosstest {

BossFixture::BossFixture() {
  namespace N = quorvel::SoundNames;
  // The empty setup adds no components, so a bullet has nothing of its own to move it.
  engine.RegisterTemplate(kShot, [](platform::GameObject&) {});
  // Built like a scene: the components wake once their fields are set (see Built).
  scene->BeginBuild();

  auto& audio = scene->CreateObject("AudioAlchemist").AddComponent<quorvel::AudioAlchemist>();
  audio.soundSubjects = {
      {"Boss", {Entry(N::kBossShoot), Entry(N::kBossExplosion)}},
      {std::string(quorvel::SoundGroups::kBossScream),
       {Entry(N::kBossScream1), Entry(N::kBossScream2), Entry(N::kBossScream3)}}};

  bonus = &scene->CreateObject("Bonus").AddComponent<quorvel::BonusManager>();
  score = &scene->CreateObject("Score").AddComponent<quorvel::ScoreManager>();
  score->bonus = bonus;
  score->scoreText = &scene->CreateObject("Score Text").AddComponent<platform::Text>();
  score->scoreEffector = &scene->CreateObject("Gain Text").AddComponent<platform::Text>();
  score->currentThreshold = 1 << 30;  // no extra lives
  score->bossOneUnlocked = true;      // and no boss of the score keeper's
  scene->CreateObject("Trophies").AddComponent<quorvel::TrophyManager>();

  platform::GameObject& pool = scene->CreateObject("Pool");
  pooler = &pool.AddComponent<quorvel::ObjectPooler>();
  pool.AddComponent<quorvel::Spawner>();
  quorvel::PoolInfo info =
      quorvel::PoolEntry(*scene, kShot, quorvel::PoolObjectType::Boss_Bullets, 64);
  // Shots() walks this container's children, so a bullet is counted while it is active and still
  // parented here.
  shots = info.container.get();
  pooler->poolGroups.push_back({quorvel::kBossBulletsPoolGroup, {info}});
}

}  // namespace bosstest
