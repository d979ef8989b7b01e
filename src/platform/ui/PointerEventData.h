#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class EventSystem;
class GameObject;

// The kinds of pointer events the interface sends.
enum class PointerEventType : std::uint8_t {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  BeginDrag,
  Drag,
  EndDrag,
};

// The pointer whose event is being handled. Positions are screen pixels from the top-left.
// Code may make a fresh one (for an event system, or none) to invoke handlers by hand.
class PointerEventData {
 public:
  static constexpr int kMousePointerId = -1;

  explicit PointerEventData(EventSystem* eventSystem = nullptr) : eventSystem(eventSystem) {}

  EventSystem* eventSystem;
  int pointerId = kMousePointerId;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  GameObject* pointerEnter = nullptr;  // what the pointer is over
  GameObject* pointerPress = nullptr;  // what took the press
  GameObject* pointerDrag = nullptr;   // what takes the drag
  GameObject* pointerCurrentRaycast = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  bool used = false;

  void Use() { used = true; }
};

// A component that takes pointer events. The event system sends an event to the nearest object,
// from the one under the pointer up through its parents, with a component that handles its
// kind, and there to every such component; enter and exit go to every object of the chain.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  [[nodiscard]] virtual bool HandlesPointer(PointerEventType type) const = 0;
  virtual void OnPointerEvent(PointerEventType type, PointerEventData& data) = 0;
};

}  // namespace platform
