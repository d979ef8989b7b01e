#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

// A horizontal value slider (left = minValue). The value is clamped to the range and rounded
// with wholeNumbers; any change to a different value, by the pointer or by code, raises
// onValueChanged once per listener, and listeners may be added at any time. Pressing the track
// jumps the value there and dragging follows the pointer; pressing the handle drags it without
// a jump. The fill rectangle's right anchor and the handle's anchors follow the value.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Event<float> onValueChanged;

  [[nodiscard]] float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  [[nodiscard]] float normalizedValue() const;
  void SetNormalizedValue(float t);

  void Awake() override;
  [[nodiscard]] bool HandlesPointer(PointerEventType type) const override;
  // Left and right step the value by a tenth of the range (one for whole numbers).
  bool OnMove(NavDirection direction) override;

 protected:
  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  [[nodiscard]] float ClampValue(float v) const;
  // The rectangle the pointer position is measured in: the handle's or the fill's parent, else
  // the slider's own.
  [[nodiscard]] RectTransform* Track() const;
  void FollowPointer(const PointerEventData& data);
  void UpdateVisuals();

  float value_ = 0;
  float grabOffset_ = 0;  // own-space x offset of the pointer from the handle centre
};

}  // namespace platform
