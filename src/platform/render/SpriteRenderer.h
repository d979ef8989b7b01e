#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace platform {

class WorldRenderer;

// Draws a sprite at its object's pose: fills and outlines in color × the shape's own colours,
// under a shared material. Lower sortingOrder draws first; equal orders draw in creation order.
class SpriteRenderer : public Component {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  Sprite sprite;
  Color color = Color::white();
  std::shared_ptr<Material> sharedMaterial;
  int sortingOrder = 0;
  bool flipX = false, flipY = false;

  [[nodiscard]] Material* material() const { return sharedMaterial.get(); }
  [[nodiscard]] std::uint64_t creationIndex() const { return creation_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class WorldRenderer;
  std::uint64_t creation_;
  WorldRenderer* registry_ = nullptr;
  int registryIndex_ = -1;
};

}  // namespace platform
