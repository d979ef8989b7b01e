#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

using EventTriggerType = PointerEventType;

// Scene-wired reactions to pointer events on an element: a list of entries, each an event kind
// (pointer enter, exit, down, up) and a callback. The pointer runs the entries of its event's
// kind in list order; code may run them too, with a fresh PointerEventData.
class EventTrigger : public Component, public PointerHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerEnter;
    Event<PointerEventData&> callback;
  };

  std::vector<Entry> triggers;

  // Appends an entry with one listener.
  Entry& AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> fn);

  [[nodiscard]] bool HandlesPointer(PointerEventType type) const override;
  void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
};

}  // namespace platform
