/*
 * Stores named floats, colours and keywords, and keeps a folded copy of the few that drawing
 * reads. Setters and keyword switches call Refresh, which rebuilds look_, and Shade works from
 * look_ alone without searching for names. A new way of changing the stores must call Refresh too,
 * or drawings keep the old look.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// V is deduced as const in the getters, so one helper serves both reading and writing.
template <class V>
auto FindNamed(V& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}

}  // namespace

void Material::SetFloat(std::string_view property, float value) {
  auto it = FindNamed(floats_, property);
  if (it == floats_.end())
    floats_.push_back({std::string(property), value});
  else
    it->value = value;
  if (property == kAlpha) Refresh();
}

float Material::GetFloat(std::string_view property) const {
  auto it = FindNamed(floats_, property);
  return it == floats_.end() ? 0.0f : it->value;
}

void Material::SetColor(std::string_view property, Color value) {
  auto it = FindNamed(colors_, property);
  if (it == colors_.end())
    colors_.push_back({std::string(property), value});
  else
    it->value = value;
  if (property == kColor || property == kHitEffectColor) Refresh();
}

Color Material::GetColor(std::string_view property) const {
  auto it = FindNamed(colors_, property);
  return it == colors_.end() ? Color::clear() : it->value;
}

bool Material::HasFloat(std::string_view property) const {
  return FindNamed(floats_, property) != floats_.end();
}

bool Material::HasColor(std::string_view property) const {
  return FindNamed(colors_, property) != colors_.end();
}

namespace {

// The keywords the renderers read live in bits, so switching them (the ship's blink, every
// respawn) never touches the list of other names.
std::uint8_t InterpretedBit(std::string_view keyword) {
  // Zero means the name belongs in the ordinary list. Another interpreted keyword needs a bit of
  // its own here and a line in Refresh.
  if (keyword == Material::kFlickerOn) return 1;
  if (keyword == Material::kGhostOn) return 2;
  return 0;
}

}  // namespace

// Enabling a keyword twice changes nothing more: its bit is already set, or its name is found and
// not added again.
void Material::EnableKeyword(std::string_view keyword) {
  if (const std::uint8_t bit = InterpretedBit(keyword))
    interpretedKeywords_ |= bit;
  else if (!IsKeywordEnabled(keyword))
    keywords_.emplace_back(keyword);
  Refresh();
}

void Material::DisableKeyword(std::string_view keyword) {
  if (const std::uint8_t bit = InterpretedBit(keyword))
    interpretedKeywords_ &= static_cast<std::uint8_t>(~bit);
  else
    std::erase(keywords_, keyword);
  Refresh();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  if (const std::uint8_t bit = InterpretedBit(keyword)) return (interpretedKeywords_ & bit) != 0;
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::Refresh() {
  // Missing tint and alpha need defaults here, because the getters' fallbacks of clear and 0 would
  // hide the drawing. The hit colour can use the clear fallback, as alpha 0 means no flash.
  look_.tint = HasColor(kColor) ? GetColor(kColor) : Color::white();
  look_.hit = GetColor(kHitEffectColor);
  look_.alpha = HasFloat(kAlpha) ? GetFloat(kAlpha) : 1.0f;
  look_.flicker = IsKeywordEnabled(kFlickerOn);
  look_.ghost = IsKeywordEnabled(kGhostOn);
}

Color Material::Shade(Color base, float unscaledTime) const {
  Color c = base * look_.tint;
  const float h = math::Clamp01(look_.hit.a);
  // The hit colour's alpha is the blend: 0.25 moves each channel a quarter of the way, and the
  // drawing's own alpha is left alone.
  if (h > 0) {
    c.r += (look_.hit.r - c.r) * h;
    c.g += (look_.hit.g - c.g) * h;
    c.b += (look_.hit.b - c.b) * h;
  }
  c.a *= look_.alpha;
  // At 12 blinks a second, each shows the drawing for about 42 ms and then hides it for as long.
  if (look_.flicker && math::Repeat(unscaledTime * kFlickerHz, 1.0f) >= 0.5f) c.a = 0;
  // The factor swings between 0.3 and 0.8, so a ghost is never fully hidden or fully solid.
  if (look_.ghost) c.a *= 0.55f + 0.25f * std::sin(2.0f * kPi * kGhostHz * unscaledTime);
  return c;
}

}  // namespace platform
