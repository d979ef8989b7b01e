/*
 * Translates between layer names, indexes and bit masks using a table held by the current engine's
 * registry. Lookups and renames fetch it through Names(), so they act on whichever engine is
 * current at the time of the call.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/EngineRegistry.h"

namespace platform {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable BuiltInNames() {
  NameTable t;
  t[kDefaultLayer] = "Default";
  t[kIgnoreRaycastLayer] = "Ignore Raycast";
  return t;
}

// The current engine's layer names.
struct LayerNames {
  NameTable names = BuiltInNames();
};
NameTable& Names() {
  return EngineRegistry::Current().Get<LayerNames>().names;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    // The unsigned shift keeps layer 31 from overflowing an int. Layers 0 and 2 together give 1 |
    // 4 = 5.
    if (layer >= 0) mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty names, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const NameTable& t = Names();
  // When two layers share a name, the lowest index wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() {
  Names() = BuiltInNames();
}

}  // namespace platform
