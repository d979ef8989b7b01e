#include "platform/storage/Preferences.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"

namespace platform {
namespace {

// Owns the process-wide store; its destructor gives the store its last write at exit.
struct PreferencesHolder {
  // The last write may log, so the log must outlive us: touching it here makes its statics
  // older than this one, and statics die youngest first.
  PreferencesHolder() { (void)Log::CountLevel(LogLevel::Error); }
  std::unique_ptr<PreferenceStore> store;
};

PreferencesHolder& Holder() {
  static PreferencesHolder holder;
  return holder;
}

}  // namespace

void Preferences::Flush() {
  if (PreferenceStore* store = Holder().store.get()) store->Flush();
}

void Preferences::Close() {
  Holder().store.reset();
}

void Preferences::Open(const std::filesystem::path& directory) {
  PreferencesHolder& holder = Holder();
  holder.store.reset();
  holder.store = std::make_unique<PreferenceStore>(directory / kFileName);
}

PreferenceStore& Preferences::Store() {
  PreferencesHolder& holder = Holder();
  if (!holder.store)
    holder.store = std::make_unique<PreferenceStore>(DataDirectory::File(kFileName));
  return *holder.store;
}

}  // namespace platform
