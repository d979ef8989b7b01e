#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class Text;

// A one-line text entry. Pressing it focuses it (when interactable and not read-only): typed
// text arrives through SDL text input, Backspace deletes, Enter or Escape or focus elsewhere
// ends the edit and raises onEndEdit with the text. Every change of the text, typed or set by
// code, raises onValueChanged. characterLimit (0: none) caps the characters. A password field
// shows one asteriskChar per character. The text component shows the text as plain characters
// (tags are not interpreted), with a blinking caret while focused; the placeholder shows while
// the text is empty.
class InputField : public Selectable {
 public:
  enum class ContentType : std::uint8_t { Standard, Password };

  Text* textComponent = nullptr;
  Graphic* placeholder = nullptr;
  ContentType contentType = ContentType::Standard;
  char32_t asteriskChar = U'*';
  int characterLimit = 0;
  bool readOnly = false;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  [[nodiscard]] const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  [[nodiscard]] bool isFocused() const { return focused_; }
  // Focuses the field from code (as a press would) / ends the edit.
  void ActivateInputField();
  void DeactivateInputField();
  // What the text component shows, without the caret.
  [[nodiscard]] std::string DisplayText() const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnEditKey(EditKey key) override;

 private:
  [[nodiscard]] std::string Limit(std::string s) const;
  void Refresh();
  bool focused_ = false;
  bool caretShown_ = false;
  float focusTime_ = 0;
  std::string text_;
};

}  // namespace platform
