/*
 * Routes game services calls to one owned client, which is the local one made on first request
 * unless another was installed, or to a borrowed active client that takes precedence in Active().
 * Both pointers live with the achievement definitions in a single function-local state.
 */
#include "platform/gameservices/GameServices.h"

#include "platform/gameservices/LocalGameServices.h"
#include "platform/storage/DataDirectory.h"

namespace platform {

namespace {

// The service's state, made on first use.
struct ServicesState {
  std::unique_ptr<GameServicesClient> client;
  GameServicesClient* active = nullptr;
  std::vector<AchievementDefinition> definitions;
};

ServicesState& State() {
  static ServicesState state;
  return state;
}

}  // namespace

void GameServicesClient::Activate() {
  GameServices::SetActive(this);
}

GameServicesClient& GameServices::Client() {
  ServicesState& s = State();
  if (!s.client) {
    s.client =
        std::make_unique<LocalGameServices>(DataDirectory::File(LocalGameServices::kFileName));
  }
  return *s.client;
}

void GameServices::Install(std::unique_ptr<GameServicesClient> client) {
  ServicesState& s = State();
  // The active pointer may refer to the client that the next line destroys, so it is cleared
  // first.
  s.active = nullptr;
  s.client = std::move(client);
}

GameServicesClient& GameServices::Active() {
  ServicesState& s = State();
  return s.active ? *s.active : Client();
}

void GameServices::SetActive(GameServicesClient* client) {
  State().active = client;
}

void GameServices::Define(std::vector<AchievementDefinition> achievements) {
  State().definitions = std::move(achievements);
}

const std::vector<AchievementDefinition>& GameServices::Definitions() {
  return State().definitions;
}

LocalGameServices* GameServices::Local() {
  // Null when the installed client is of another kind; with none installed, Client() makes the
  // local one.
  return dynamic_cast<LocalGameServices*>(&Client());
}

void GameServices::Reset() {
  State() = ServicesState{};
}

}  // namespace platform
