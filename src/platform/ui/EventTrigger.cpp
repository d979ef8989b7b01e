/*
 * Keeps a list of callbacks tagged by pointer event kind and runs the matching ones when an event
 * arrives.
 */
#include "platform/ui/EventTrigger.h"

namespace platform {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type,
                                            std::function<void(PointerEventData&)> fn) {
  // The returned reference points into the vector, so the next AddEntry may invalidate it.
  triggers.push_back({type, {}});
  triggers.back().callback.AddListener(std::move(fn));
  return triggers.back();
}

// Claims these four kinds whether or not an entry exists for them.
bool EventTrigger::HandlesPointer(PointerEventType type) const {
  switch (type) {
    case PointerEventType::PointerEnter:
    case PointerEventType::PointerExit:
    case PointerEventType::PointerDown:
    case PointerEventType::PointerUp:
      return true;
    default:
      return false;
  }
}

void EventTrigger::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  // By index and on a copy: a callback may add entries, which moves the list.
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID != type) continue;
    Event<PointerEventData&> callback = triggers[i].callback;
    callback.Invoke(data);
  }
}

}  // namespace platform
