/*
 * Maps a horizontal pointer position or a focus move to a clamped value and shows it through the
 * anchors of the fill and handle. Pointer input becomes a fraction of the track width, then a
 * value, and ends in SetValue, which raises the event. Awake and SetValueWithoutNotify update the
 * visuals without raising it.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::Awake() {
  Selectable::Awake();
  value_ = ClampValue(value_);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // Ordering the bounds allows a reversed range: with minValue 10 and maxValue 0 the value is
  // clamped to 0..10, while the left end still means 10.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = ClampValue(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float c = ClampValue(v);
  // Comparing after the clamp means that SetValue(5) on a 0..1 slider already at 1 raises nothing.
  // The value and visuals are updated before the event, so listeners see the new state.
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range has no fraction, so the handle rests at the left end.
  return minValue == maxValue ? 0.0f : math::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(math::LerpUnclamped(minValue, maxValue, math::Clamp01(t)));
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = t;
  }
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

RectTransform* Slider::Track() const {
  for (RectTransform* r : {handleRect, fillRect})
    if (r && r->transform().parent())
      if (auto* p = r->transform().parent()->gameObject().GetComponent<RectTransform>()) return p;
  return gameObject().GetComponent<RectTransform>();
}

bool Slider::HandlesPointer(PointerEventType type) const {
  return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
         Selectable::HandlesPointer(type);
}

void Slider::FollowPointer(const PointerEventData& data) {
  RectTransform* track = Track();
  if (!track) return;
  const RectF r = track->rect();
  if (r.w <= 0) return;
  const float x = track->ScreenToLocal(data.position).x - grabOffset_;
  // The rectangle's x is minus pivot times width, so subtracting it measures from the left edge.
  // With width 200 and pivot 0.5, a local x of 50 gives (50 + 100) / 200 = 0.75.
  SetNormalizedValue((x - r.x) / r.w);
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (!IsInteractable()) return;
  // Clears the offset of an earlier grab, which would otherwise shift a press on the track.
  grabOffset_ = 0;
  if (handleRect && handleRect->ContainsScreenPoint(data.position)) {
    // Keep where the handle was grabbed, so pressing it does not move it.
    RectTransform* track = Track();
    const RectF h = handleRect->rect();
    const Vector2 centre = handleRect->LocalToCanvas().Apply({h.x + h.w / 2, h.y + h.h / 2});
    // The centre goes through canvas space into the track's space, so scale and rotation are
    // accounted for. A pointer at 60 over a centre at 50 stores 10, and moving it to 80 then aims
    // the centre at 70.
    const Vector2 centreLocal = track->LocalToCanvas().Inverse().Apply(centre);
    grabOffset_ = track->ScreenToLocal(data.position).x - centreLocal.x;
    return;
  }
  FollowPointer(data);
}

void Slider::OnBeginDrag(PointerEventData& data) {
  if (IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) FollowPointer(data);
}

bool Slider::OnMove(NavDirection direction) {
  // Declining vertical moves lets the focus leave the slider.
  if (direction != NavDirection::Left && direction != NavDirection::Right) return false;
  if (!IsInteractable()) return true;
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) / 10.0f;
  SetValue(value() + (direction == NavDirection::Right ? step : -step));
  return true;
}

}  // namespace platform
