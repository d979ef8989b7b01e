#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A push button: a click (press and release over it) raises onClick while it is interactable.
class Button : public Selectable {
 public:
  Event<> onClick;

  [[nodiscard]] bool HandlesPointer(PointerEventType type) const override;
  void OnSubmit() override;

 protected:
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace platform
