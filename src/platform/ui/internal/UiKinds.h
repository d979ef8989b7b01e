#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class RectTransform;
class Selectable;

// What the interface's walks need to know of a component: which of its own classes it is.
// The answer depends on the component's dynamic type only, so it is worked out with
// dynamic_cast once per type and kept in a table keyed by the type's identity; the walks that
// run every frame (layout, drawing, hits, canvas group checks) then look a type up instead of
// casting, which on this toolchain compares type names as strings for every miss.
namespace uikind {

using Kinds = std::uint8_t;
inline constexpr Kinds kRectTransform = 1 << 0;
inline constexpr Kinds kCanvasGroup = 1 << 1;
inline constexpr Kinds kRectMask = 1 << 2;
inline constexpr Kinds kGraphic = 1 << 3;
inline constexpr Kinds kCanvas = 1 << 4;
inline constexpr Kinds kSelectable = 1 << 5;

// The interface classes component is (a combination of the flags above, 0 for none).
[[nodiscard]] Kinds Of(const Component& component);

// Counts the makes and frees of the components the layout looks for (rectangles, groups,
// masks, graphics). While it stands still every object has the same of them as before: they
// never move between objects, and a new object in a freed one's place has none.
[[nodiscard]] std::uint64_t LayoutGeneration();
void NoteLayoutChange();

template <class T>
inline constexpr Kinds kFlagOf = 0;
template <>
inline constexpr Kinds kFlagOf<RectTransform> = kRectTransform;
template <>
inline constexpr Kinds kFlagOf<CanvasGroup> = kCanvasGroup;
template <>
inline constexpr Kinds kFlagOf<RectMask> = kRectMask;
template <>
inline constexpr Kinds kFlagOf<Graphic> = kGraphic;
template <>
inline constexpr Kinds kFlagOf<Canvas> = kCanvas;
template <>
inline constexpr Kinds kFlagOf<Selectable> = kSelectable;

// component as a T, or nullptr: what dynamic_cast<T*> gives, without the cast. T must be one of
// the classes above; it is complete wherever this is used.
template <class T>
[[nodiscard]] T* As(Component* component) {
  static_assert(kFlagOf<T> != 0);
  return component && (Of(*component) & kFlagOf<T>) ? static_cast<T*>(component) : nullptr;
}
template <class T>
[[nodiscard]] const T* As(const Component* component) {
  return As<T>(const_cast<Component*>(component));
}

// What GameObject::GetComponent<T> gives (the first T not destroyed), without casts.
template <class T>
[[nodiscard]] T* First(const GameObject& object) {
  for (const auto& c : object.components())
    if (T* t = As<T>(c.get()); t && !c->destroyed()) return t;
  return nullptr;
}

}  // namespace uikind
}  // namespace platform
