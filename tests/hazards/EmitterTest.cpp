#include "hazards/Emitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HazardFixture.h"
#include "hazards/Eventor.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/FeedbackPlayer.h"

using namespace platform;
using namespace quorvel;

namespace {

// Writes its kind into the journal at each activation: what the spawner placed, in order.
class Arrival : public Component {
 public:
  Arrival(testsupport::Journal& j, PoolObjectType type) : j_(j), type_(type) {}
  void OnEnable() override {
    j_.Add(std::to_string(static_cast<int>(type_)) + "@" + std::to_string(Time::frameCount()));
  }

 private:
  testsupport::Journal& j_;
  PoolObjectType type_;
};

constexpr PoolObjectType kTableKinds[] = {
    PoolObjectType::Red_Asteroid,    PoolObjectType::Ufo,
    PoolObjectType::Seeker,          PoolObjectType::Brutaler,
    PoolObjectType::Portaler,        PoolObjectType::Bonusser,
    PoolObjectType::Burger,          PoolObjectType::Hyper_Asteroid,
    PoolObjectType::Ultra_Asteroids, PoolObjectType::Green_Asteroids};

// A wave machine over inert markers: what keeps a wave alive is only the blocker the test puts
// in the check box. Frames are 1/64 s, so countdowns land on whole frames.
class EmitterTest : public testsupport::EngineFixture {
 public:
  static constexpr int kHazards = 8;

  EmitterTest() {
    Log::SetEcho(false);
    Time::SetTimeScale(1);
    GameObject& poolObject = scene->CreateObject("Pool");
    auto& pooler = poolObject.AddComponent<ObjectPooler>();
    poolObject.AddComponent<Spawner>();
    PoolGroups group;
    for (PoolObjectType type : kTableKinds) {
      const std::string name = "Marker " + std::to_string(static_cast<int>(type));
      engine.RegisterTemplate(
          name, [this, type](GameObject& o) { o.AddComponent<Arrival>(journal, type); });
      PoolInfo info;
      info.type = type;
      info.amount = 30;
      info.template_ = name;
      info.container = &scene->CreateObject(name + "s").transform();
      group.poolInfo.push_back(info);
    }
    pooler.poolGroups.push_back(group);

    score = &scene->CreateObject("Score").AddComponent<ScoreManager>();
    banner = &scene->CreateObject("Banner").AddComponent<Text>();
    feed = &banner->gameObject().AddComponent<FeedbackPlayer>();
    feed->feedbacks = {Feedback::ScalePunch(banner->transform(), {0.2f, 0.2f, 0}, 0.3f)};
    point = &scene->CreateObject("Point").transform();

    blocker = &scene->CreateObject("Blocker");
    blocker->layer = kHazards;
    blocker->AddComponent<BoxCollider2D>().SetTrigger(true);
    // Something off the hazard layer in the box does not count.
    scene->CreateObject("Bystander").AddComponent<BoxCollider2D>().SetTrigger(true);

    GameObject& e = scene->CreateObject("Emitter");
    emitter = &e.AddComponent<Emitter>();
    emitter->timeBtwWaves = 0.5f;
    emitter->wave = 1;
    emitter->waveText = banner;
    emitter->waveFeed = feed;
    emitter->searchCountdown = 0.5f;
    emitter->enemyCounter = &scene->CreateObject("Counter").transform();
    emitter->hazardLayer = LayerMask(1 << kHazards);
    emitter->xRange = 10;
    emitter->yRange = 10;
    emitter->spawnerState = Emitter::SpawnerState::Spawn;
    // Only the red challenge sends anything unless a test opens the others.
    for (ChallengeSelector* c : Records()) *c = OneAtOnce(PoolObjectType::Red_Asteroid, 0);
    emitter->redAsteroid = OneAtOnce(PoolObjectType::Red_Asteroid);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Time::SetTimeScale(1);
    Log::SetEcho(true);
  }

  // Amount exactly n, interval exactly `every` seconds.
  ChallengeSelector OneAtOnce(PoolObjectType type, int n = 1, float every = 1.0f) {
    ChallengeSelector c;
    c.type = type;
    c.currentMinValue = c.currentMaxValue = c.allowedMinValue = c.allowedMaxValue = n;
    c.minSpawnRate = c.maxSpawnRate = c.minAllowedSpawnRate = every;
    c.maxAllowedDecrement = 0.1f;
    c.spawnPoints = {point};
    return c;
  }
  std::vector<ChallengeSelector*> Records() {
    Emitter& e = *emitter;
    return {&e.redAsteroid, &e.ufos,   &e.seeker,         &e.brutaler,       &e.portaler,
            &e.bonusser,    &e.burger, &e.hyperAsteroids, &e.ultraAsteroids, &e.greenAsteroids};
  }
  void OpenAll(int n = 1, float every = 1.0f) {
    const auto records = Records();
    for (std::size_t i = 0; i < records.size(); ++i)
      *records[i] = OneAtOnce(kTableKinds[i], n, every);
  }
  [[nodiscard]] std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const std::string& line : journal.lines) out.push_back(line.substr(0, line.find('@')));
    return out;
  }

  testsupport::Journal journal;
  ScoreManager* score = nullptr;
  Text* banner = nullptr;
  FeedbackPlayer* feed = nullptr;
  Transform* point = nullptr;
  GameObject* blocker = nullptr;
  Emitter* emitter = nullptr;
};

std::string K(PoolObjectType t) {
  return std::to_string(static_cast<int>(t));
}

TEST_F(EmitterTest, AWaveStartsTheOpenedChallengesInTableOrderInOneFrame) {
  using T = PoolObjectType;
  struct Case {
    int score;
    std::vector<std::string> kinds;
  };
  const Case cases[] = {
      {0, {K(T::Red_Asteroid)}},
      {15000, {K(T::Red_Asteroid), K(T::Ufo), K(T::Brutaler)}},
      {20001, {K(T::Red_Asteroid), K(T::Ufo), K(T::Seeker), K(T::Brutaler), K(T::Bonusser)}},
      {150000,
       {K(T::Red_Asteroid), K(T::Ufo), K(T::Seeker), K(T::Brutaler), K(T::Portaler), K(T::Bonusser),
        K(T::Burger), K(T::Hyper_Asteroid), K(T::Ultra_Asteroids), K(T::Green_Asteroids)}},
  };
  OpenAll();
  Step();  // the first frame: table built, first wave started
  ASSERT_EQ(emitter->hazardDict.size(), 10u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    journal.Clear();
    score->score = c.score;
    emitter->StopAllRoutines();
    emitter->spawnerState = Emitter::SpawnerState::Spawn;
    Step();
    EXPECT_EQ(Kinds(), c.kinds);
    for (const std::string& line : journal.lines)  // every first spawn in this very frame
      EXPECT_EQ(line.substr(line.find('@') + 1), std::to_string(Time::frameCount()));
    EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Searching);
  }
}

TEST_F(EmitterTest, TheMachineFrameByFrame) {
  // Frame 1 starts wave 1; the first check comes after the scene's 0.5 s (frame 33) and finds
  // the blocker; the next check, 3 s later (frame 225), finds the field clear.
  Step();
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Searching);
  EXPECT_FLOAT_EQ(emitter->waveCountdown, 0.5f);
  EXPECT_TRUE(feed->isPlaying());  // the banner shows on the first frame
  Step(31);
  EXPECT_FALSE(feed->isPlaying());
  EXPECT_FLOAT_EQ(emitter->searchCountdown, 1.0f / 64);
  Step();  // frame 33: the first check
  EXPECT_FLOAT_EQ(emitter->searchCountdown, 3.0f);
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Searching);
  blocker->SetActive(false);
  Step(191);
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Searching);
  Step();  // frame 225
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Waiting);
  EXPECT_EQ(emitter->wave, 2);
  EXPECT_EQ(banner->text, "<bounce>Wave 2</wave>");
  EXPECT_TRUE(feed->isPlaying());
  Step();  // one waiting frame
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Countdown);
  EXPECT_FLOAT_EQ(emitter->waveCountdown, 0.5f);
  Step(31);
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Countdown);
  journal.Clear();
  Step();  // frame 258: the pause is over
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Spawn);
  EXPECT_FLOAT_EQ(emitter->waveCountdown, 0.5f);
  EXPECT_TRUE(journal.lines.empty());
  Step();  // frame 259: wave 2 starts
  EXPECT_EQ(Kinds(), std::vector<std::string>{K(PoolObjectType::Red_Asteroid)});
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Searching);

  // The check interval carries over: wave 2's first check is 3 s after its start, not 0.5 s.
  blocker->SetActive(true);
  Step(191);
  EXPECT_FLOAT_EQ(emitter->searchCountdown, 1.0f / 64);
  blocker->SetActive(false);
  Step();
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Waiting);
  EXPECT_EQ(banner->text, "<bounce>Wave 3</wave>");
}

TEST_F(EmitterTest, TheWaveEndDropsOwedSpawnsButNotTheRain) {
  emitter->redAsteroid = OneAtOnce(PoolObjectType::Red_Asteroid, 5, 0.25f);
  auto& eventor = scene->CreateObject("Eventor").AddComponent<Eventor>();
  eventor.blueAsteroids = OneAtOnce(PoolObjectType::Green_Asteroids, 4, 0.25f);
  emitter->timeBtwWaves = 5;  // no next wave within the test
  blocker->SetActive(false);
  Step();
  eventor.TriggerAsteroidsRain();
  EXPECT_EQ(Kinds(), (std::vector<std::string>{K(PoolObjectType::Red_Asteroid),
                                               K(PoolObjectType::Green_Asteroids)}));
  Step(32);  // the clear check at 0.5 s ends the wave before the red challenge's third spawn
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Waiting);
  EXPECT_EQ(emitter->runningRoutineCount(), 0);
  journal.Clear();
  Step(64);
  // The two owed red rocks never come; the rain, owned by its Eventor, sends its last one.
  EXPECT_EQ(Kinds(), std::vector<std::string>{K(PoolObjectType::Green_Asteroids)});
}

TEST_F(EmitterTest, NothingAdvancesWhilePaused) {
  emitter->redAsteroid = OneAtOnce(PoolObjectType::Red_Asteroid, 5, 0.25f);
  Step();
  Time::SetTimeScale(0);
  journal.Clear();
  Step(400);
  EXPECT_FLOAT_EQ(emitter->searchCountdown, 0.5f);
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Searching);
  EXPECT_TRUE(journal.lines.empty());

  emitter->spawnerState = Emitter::SpawnerState::Countdown;
  Step(400);
  EXPECT_EQ(emitter->spawnerState, Emitter::SpawnerState::Countdown);
  EXPECT_FLOAT_EQ(emitter->waveCountdown, 0.5f);
  EXPECT_TRUE(journal.lines.empty());
  Time::SetTimeScale(1);
  Step(16);
  EXPECT_EQ(journal.lines.size(), 1u);  // the routine's wait resumes on scaled time
}

TEST_F(EmitterTest, AChallengeWithoutSpawnPointsIsSkippedWithOneError) {
  OpenAll();
  emitter->ufos.spawnPoints.clear();
  emitter->ufos = OneAtOnce(PoolObjectType::Ufo, 2);
  emitter->ufos.allowedMinValue = emitter->ufos.allowedMaxValue = 3;
  emitter->ufos.spawnPoints.clear();
  score->score = 5000;
  Step();
  EXPECT_EQ(Kinds(), std::vector<std::string>{K(PoolObjectType::Red_Asteroid)});
  EXPECT_EQ(Log::CountContaining(ChallengeSelector::kNoSpawnPoints), 1);
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 1);
  // It still drew and tightened, like every run.
  EXPECT_EQ(emitter->ufos.currentMinValue, 3);
  Step(200);
  EXPECT_EQ(Log::CountContaining(ChallengeSelector::kNoSpawnPoints), 1);
}

}  // namespace
