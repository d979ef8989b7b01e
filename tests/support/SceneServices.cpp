/*
 * Points the platform's static registrations at one test's objects in the constructor and undoes
 * them in the destructor. Both test the same stored options, so only what was set up is torn down.
 */
#include "support/SceneServices.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gameservices/GameServices.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "services/RecordingServices.h"

namespace testsupport {

SceneServices::SceneServices(const Options& options) : options_(options) {
  mixer.FollowGameClock();
  platform::Mixer::Install(&mixer);
  platform::Log::SetEcho(false);
  platform::Time::SetTimeScale(1);
  if (!options_.data.empty()) {
    platform::DataDirectory::Set(options_.data);
    platform::Preferences::Open(options_.data);
  }
  if (options_.recordServices) {
    auto recorder = std::make_unique<services_test::RecordingServices>();
    // Taken before the move, which empties `recorder`; the pointer doesn't own the client.
    services = recorder.get();
    platform::GameServices::Install(std::move(recorder));
  }
}

SceneServices::~SceneServices() {
  // Runs before the `mixer` member is destroyed, so no pointer to it stays installed.
  platform::Mixer::Install(nullptr);
  if (!options_.data.empty()) {
    platform::Preferences::Close();
    platform::DataDirectory::Set({});
  }
  if (options_.recordServices) platform::GameServices::Reset();
  platform::Time::SetTimeScale(1);
  platform::Log::SetEcho(true);
}

}  // namespace testsupport
