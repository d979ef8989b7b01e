/*
 * Builds the play field that the hazard tests share. The constructor registers shapes and
 * templates with the engine, then runs BuildField inside one scene build, so components wake only
 * after their fields and cross references are filled in. BuildField keeps pointers to the camera
 * shake, score, multiplier, pooler and spawn place, and the helpers in the header work through
 * them.
 */
#include "hazards/HazardFixture.h"

namespace hazardtest {

HazardFixture::HazardFixture() {
  // A known effects volume; the seeker's hum is later expected to play at this 0.7.
  platform::Preferences::SetFloat(quorvel::PreferenceKeys::kVfx, 0.7f);
  quorvel::shapes::RegisterGameShapes(platform::ShapeLibrary::Default());
  quorvel::RegisterHazardTemplates(engine);
  quorvel::RegisterMainGameTemplates(engine);
  engine.RegisterTemplate(kTestStarTemplate, [](platform::GameObject&) {});
  // Built like a scene: the components wake once their fields are set.
  scene->BeginBuild();
  BuildField();
  scene->EndBuild();
}

void HazardFixture::BuildField() {
  using namespace quorvel;
  namespace N = SoundNames;
  // A bare camera: no post-processing, so the look tests read the plain colours.
  camera = &scene->CreateObject("Main Camera");
  camera->tag = platform::Camera::kMainCameraTag;
  camera->transform().SetPosition({0, 0, -10});
  // Half the view's height: 8.5 gives the 17 units that the look tests divide by to turn world
  // points into pixels.
  camera->AddComponent<platform::Camera>().orthographicSize = 8.5f;
  shake = &AddCameraShake(*camera);

  auto& audio = scene->CreateObject("AudioAlchemist").AddComponent<AudioAlchemist>();
  audio.soundSubjects = {{"Asteroids",
                          {Entry(N::kImpact), Entry(N::kRedAsteroidExplosion),
                           Entry(N::kSmallAsteroidsExplosions), Entry(N::kUltraAsteroidsExplosions),
                           Entry(N::kHyperAsteroidsExplosions), Entry(N::kSpecialHazardExplosion)}},
                         {"Ufos", {Entry(N::kUfoExplosion)}}};

  platform::GameObject& bonusObject = scene->CreateObject("Bonus");
  bonus = &bonusObject.AddComponent<BonusManager>();
  score = &scene->CreateObject("Score").AddComponent<ScoreManager>();
  score->bonus = bonus;
  score->scoreText = &scene->CreateObject("Score Text").AddComponent<platform::Text>();
  score->scoreEffector = &scene->CreateObject("Gain Text").AddComponent<platform::Text>();
  score->currentThreshold = INT_MAX;  // no extra lives in these tests
  score->bossOneUnlocked = true;      // and no boss

  platform::GameObject& pool = scene->CreateObject("Object Pooler");
  pooler = &pool.AddComponent<ObjectPooler>();
  pool.AddComponent<Spawner>();
  AddHazardPools(*scene, *pooler);
  PoolGroups extras;
  // Stars are what yellow rocks and some UFOs drop, so the tests count them to count destructions.
  extras.poolInfo.push_back(PoolEntry(*scene, kTestStarTemplate, PoolObjectType::Yellow_Stars, 40));
  extras.poolInfo.push_back(
      PoolEntry(*scene, kPlayerBulletsTemplate, PoolObjectType::Player_Bullets, 10));
  pooler->poolGroups.push_back(extras);
  // One shared transform that Spawn moves before each request, so it holds the latest spawn point
  // only.
  place = &scene->CreateObject("Place").transform();
}

}  // namespace hazardtest
