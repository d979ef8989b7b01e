#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/ui/internal/CanvasLayout.h"

namespace platform {

class UiRenderContext;

// Something an interface element draws: an image or a text. Its colour is multiplied by the
// tint its control gives it (hover, press, disabled) and by the canvas groups above it. With
// raycastTarget off the pointer passes through it.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Optional shared look: "_Color" tints, "_Alpha" multiplies, "FLICKER_ON" blinks, "GHOST_ON"
  // pulses, as for world sprites.
  std::shared_ptr<Material> material;

  Graphic();
  ~Graphic() override;

  void SetAlpha(float a) { color.a = a; }
  // Set by the control that owns this graphic (Selectable transitions, toggle marks).
  void SetTint(Color tint) { tint_ = tint; }
  [[nodiscard]] Color tint() const { return tint_; }
  // How strongly its control lights it up (0 at rest, 1 focused or pressed); images with a
  // glow draw it by this.
  void SetHighlight(float h) { highlight_ = h; }
  [[nodiscard]] float highlight() const { return highlight_; }

  // The colour vertices get, before per-part colours: colour × tint × material, alpha × groups.
  [[nodiscard]] Color DrawColor(const UiNode& node, float unscaledTime) const;

  virtual void Render(UiRenderContext& ctx, const UiNode& node) = 0;
  // Whether a point in the element's own space hits this graphic (its rectangle by default).
  [[nodiscard]] virtual bool HitTest(Vector2 local, const UiNode& node) const;

 private:
  Color tint_ = Color::white();
  float highlight_ = 0;
};

}  // namespace platform
