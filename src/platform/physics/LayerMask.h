#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The layer every object starts on, and the one that casts and overlap queries skip by default.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kAllLayers = ~0;
// Every layer but "Ignore Raycast": what a query looks at when the caller names no layers.
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

// The 32 object layers: a name for each index (the scene builders name the ones they use) and
// bit masks made of them. The table lives as long as the program, like the engine's settings.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}    // NOLINT: a mask reads as its bits
  constexpr operator int() const { return value; }  // NOLINT

  // The mask of the named layers; names that no layer bears add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  // The index of the layer with this name, or -1.
  [[nodiscard]] static int NameToLayer(std::string_view name);
  // The name of a layer, empty when it has none (or the index is out of range).
  [[nodiscard]] static std::string LayerToName(int layer);
  // Names a layer; an index outside 0..31 is ignored. An empty name frees the index.
  static void SetLayerName(int layer, std::string name);
  // Back to the built-in names only ("Default", "Ignore Raycast").
  static void ResetLayerNames();
};

}  // namespace platform
