/*
 * Edits one line of text held in text_ and mirrors it into the text component and placeholder.
 * OnSelect starts the edit and OnDeselect ends it; typed text and edit keys count only in between.
 * Changes go through SetText or SetTextWithoutNotify, which apply the limit, and Refresh then
 * updates the shown text, mask and caret.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace platform {
namespace {
constexpr float kCaretBlinkHz = 1.7f;
constexpr const char* kCaret = "|";
}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  Refresh();
}

std::string InputField::Limit(std::string s) const {
  if (characterLimit > 0 && Utf8::Length(s) > characterLimit) s = Utf8::Prefix(s, characterLimit);
  return s;
}

void InputField::SetTextWithoutNotify(std::string t) {
  text_ = Limit(std::move(t));
  Refresh();
}

void InputField::SetText(std::string t) {
  // Limiting comes before the comparison, so extra characters in a full field raise no event.
  t = Limit(std::move(t));
  if (t == text_) return;
  text_ = std::move(t);
  Refresh();
  onValueChanged.Invoke(text_);
}

std::string InputField::DisplayText() const {
  if (contentType != ContentType::Password) return text_;
  std::string masked;
  const int n = Utf8::Length(text_);
  for (int i = 0; i < n; ++i) Utf8::Append(masked, asteriskChar);
  return masked;
}

void InputField::Refresh() {
  if (textComponent) {
    textComponent->richText = false;  // typed text is never markup
    textComponent->text = DisplayText() + (focused_ && caretShown_ ? kCaret : "");
  }
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::Update() {
  if (!focused_) return;
  const float t = Time::unscaledTime() - focusTime_;
  // A blink lasts about 0.59 seconds and shows the caret for its first half; 0.4 seconds after
  // focus the phase is 0.68 and it is hidden.
  const bool show = std::fmod(t * kCaretBlinkHz, 1.0f) < 0.5f;
  if (show != caretShown_) {
    caretShown_ = show;
    Refresh();
  }
}

void InputField::ActivateInputField() {
  scene().System<EventSystem>().SetSelected(this);
}

void InputField::DeactivateInputField() {
  EventSystem* es = scene().FindSystem<EventSystem>();
  // Without a selection to clear, the edit is ended directly; OnDeselect does nothing if none is
  // running.
  if (es && es->selected() == this)
    es->SetSelected(nullptr);
  else
    OnDeselect();
}

void InputField::OnSelect() {
  if (focused_ || readOnly || !IsInteractable() || !isActiveAndEnabled()) return;
  focused_ = true;
  caretShown_ = true;
  focusTime_ = Time::unscaledTime();
  scene().System<EventSystem>().SetTextInputActive(true);
  Refresh();
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared first, so a listener that ends the edit again returns at the check above.
  focused_ = false;
  caretShown_ = false;
  if (EventSystem* es = scene().FindSystem<EventSystem>()) es->SetTextInputActive(false);
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_ || readOnly) return;
  // The whole batch is collected first, so it raises one change event at most. With a limit of 5,
  // "abc" plus "xyz" becomes "abcxy".
  std::string next = text_;
  int length = Utf8::Length(next);
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = Utf8::Next(utf8, pos);
    if (c < 0x20 || c == 0x7F) continue;  // no control characters in a one-line field
    if (characterLimit > 0 && length >= characterLimit) break;
    Utf8::Append(next, c);
    ++length;
  }
  SetText(std::move(next));
}

void InputField::OnEditKey(EditKey key) {
  if (!focused_) return;
  switch (key) {
    case EditKey::Backspace:
      if (!readOnly) SetText(Utf8::DropLast(text_));
      break;
    case EditKey::Enter:
    case EditKey::Escape:
      DeactivateInputField();
      break;
  }
}

}  // namespace platform
