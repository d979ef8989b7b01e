#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Button;
class Canvas;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class Scene;
class Slider;
class Text;
class Toggle;
class Transform;

// Ready-made interface elements in the game's neon look, for scene builders and tests: dark
// translucent boxes framed in a bright line that glows under the pointer, on focus and when
// pressed. Each returns its main component; the element is centred in its parent at the given
// size (change its RectTransform to place it).
class UiFactory {
 public:
  static Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
  static RectTransform& CreateElement(Scene& scene, std::string name, Transform* parent,
                                      Vector2 size = {100, 100});
  static Image& CreateImage(Scene& scene, std::string name, Transform* parent, Vector2 size,
                            Color color = Color::white());
  static Text& CreateText(Scene& scene, std::string name, Transform* parent, Vector2 size,
                          std::string text, float fontSize = 36);
  // A heading whose letters glow in its own colour.
  static Text& CreateTitle(Scene& scene, std::string name, Transform* parent, Vector2 size,
                           std::string text, float fontSize, Color color);
  // Background image with a centred label child named "Text".
  static Button& CreateButton(Scene& scene, std::string name, Transform* parent, Vector2 size,
                              std::string label);
  // Background, "Fill Area"/"Fill" and "Handle Slide Area"/"Handle".
  static Slider& CreateSlider(Scene& scene, std::string name, Transform* parent, Vector2 size);
  // Box with a "Checkmark" and a "Label".
  static Toggle& CreateToggle(Scene& scene, std::string name, Transform* parent, Vector2 size,
                              std::string label);
  // Box with a "Label" caption and an arrow.
  static Dropdown& CreateDropdown(Scene& scene, std::string name, Transform* parent, Vector2 size,
                                  const std::vector<std::string>& options);
  // Box with a "Placeholder" and a "Text".
  static InputField& CreateInputField(Scene& scene, std::string name, Transform* parent,
                                      Vector2 size, std::string placeholder);

  // Gives an image the neon frame of the boxes above (border and glow in canvas units).
  static void Frame(Image& image, Color line = kAccent, float border = kBorder, float glow = kGlow);

  // The default palette.
  static constexpr Color kPanel{0.03f, 0.05f, 0.13f, 0.95f};
  static constexpr Color kAccent{0.20f, 0.85f, 1.00f, 1};
  static constexpr Color kTextColor{0.92f, 0.96f, 1.00f, 1};
  static constexpr Color kDim{0.55f, 0.60f, 0.70f, 1};
  static constexpr float kBorder = 3;
  static constexpr float kGlow = 12;
  static constexpr float kTextGlow = 5;
};

}  // namespace platform
