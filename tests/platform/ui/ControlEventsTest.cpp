#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "UiFixture.h"
#include "platform/app/EventPump.h"
#include "platform/input/GenericGamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/InputFixture.h"

namespace platform {
namespace {

using testsupport::UiFixture;

// Value-changed events: raised when code sets a different value, once per listener (also for
// listeners added later), never for the same value.
TEST_F(UiFixture, SliderRaisesForEveryDifferentValueOncePerListener) {
  Slider& s = UiFactory::CreateSlider(*scene, "Slider", root(), {400, 40});
  s.minValue = -10;
  s.maxValue = 10;
  std::vector<float> a, b;
  s.onValueChanged.AddListener([&](float v) { a.push_back(v); });
  s.SetValue(2.5f);
  s.SetValue(2.5f);
  s.onValueChanged.AddListener([&](float v) { b.push_back(v); });  // added at run time
  s.SetValue(99);                                                  // clamped to 10
  s.SetValue(10);
  s.SetValueWithoutNotify(-3);
  s.wholeNumbers = true;
  s.SetValue(-3.4f);  // rounds to -3: the same value
  s.SetValue(-3.6f);
  EXPECT_EQ(a, (std::vector<float>{2.5f, 10, -4}));
  EXPECT_EQ(b, (std::vector<float>{10, -4}));
  EXPECT_FLOAT_EQ(s.value(), -4);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.3f);
  // The fill and handle follow.
  EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.3f);
  EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.3f);
}

TEST_F(UiFixture, ToggleAndDropdownRaiseOnlyOnChange) {
  Toggle& t = UiFactory::CreateToggle(*scene, "Toggle", root(), {300, 50}, "Swipe");
  std::vector<bool> toggles;
  t.onValueChanged.AddListener([&](bool on) { toggles.push_back(on); });
  t.SetIsOn(true);  // already on
  t.SetIsOn(false);
  t.SetIsOn(false);
  t.onValueChanged.AddListener([&](bool on) { toggles.push_back(on); });
  t.SetIsOn(true);
  EXPECT_EQ(toggles, (std::vector<bool>{false, true, true}));
  EXPECT_FLOAT_EQ(t.graphic->tint().a, 1);
  t.SetIsOnWithoutNotify(false);
  EXPECT_FLOAT_EQ(t.graphic->tint().a, 0);
  EXPECT_EQ(toggles.size(), 3u);

  Dropdown& d =
      UiFactory::CreateDropdown(*scene, "Nebula", root(), {300, 60}, {"Blue", "Red", "None"});
  std::vector<int> values;
  d.onValueChanged.AddListener([&](int v) { values.push_back(v); });
  d.SetValue(0);
  d.SetValue(2);
  d.SetValue(7);  // clamped to 2: no change
  d.SetValue(-1);
  EXPECT_EQ(values, (std::vector<int>{2, 0}));
  EXPECT_EQ(d.captionText->text, "Blue");
  d.SetValueWithoutNotify(1);
  EXPECT_EQ(d.captionText->text, "Red");
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(UiFixture, OneFailingListenerDoesNotStopTheOthers) {
  Slider& s = UiFactory::CreateSlider(*scene, "Slider", root(), {400, 40});
  int after = 0;
  s.onValueChanged.AddListener([](float) { throw std::runtime_error("broken listener"); });
  s.onValueChanged.AddListener([&](float) { ++after; });
  s.SetValue(0.5f);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Log::CountContaining("broken listener"), 1);
}

class InputFieldTest : public UiFixture {
 public:
  InputFieldTest() {
    field = &UiFactory::CreateInputField(*scene, "Name", root(), {500, 60}, "Your name");
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
  }
  InputField* field;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingThroughFocusEndsWithOneEndEdit) {
  events->TextInput("ignored");  // nothing focused
  events->Tap(Centre(*field));
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(events->textInputActive());
  events->TextInput("Zo");
  events->TextInput("\xC3\xAB");
  events->PressEditKey(EditKey::Backspace);
  events->TextInput("e\n");  // control characters are dropped
  EXPECT_EQ(field->text(), "Zoe");
  EXPECT_EQ(changes, (std::vector<std::string>{"Zo", "Zo\xC3\xAB", "Zo", "Zoe"}));
  EXPECT_TRUE(ends.empty());
  EXPECT_FALSE(field->placeholder->enabled());
  events->PressEditKey(EditKey::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(events->textInputActive());
  EXPECT_EQ(ends, (std::vector<std::string>{"Zoe"}));
  EXPECT_EQ(field->textComponent->text, "Zoe");
  events->TextInput("x");  // focus is gone
  EXPECT_EQ(field->text(), "Zoe");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
  events->Tap(Centre(*field));
  events->TextInput("a");
  events->Tap({5, 5});
  EXPECT_EQ(ends, (std::vector<std::string>{"a"}));
  events->Tap({5, 5});
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, PasswordMaskAndCharacterLimit) {
  field->contentType = InputField::ContentType::Password;
  field->characterLimit = 4;
  events->Tap(Centre(*field));
  events->TextInput("s3cr\xE2\x9C\x93t");
  EXPECT_EQ(field->text(), "s3cr");
  EXPECT_EQ(field->DisplayText(), "****");
  EXPECT_EQ(field->textComponent->text.substr(0, 4), "****");
  EXPECT_EQ(field->textComponent->text.find("s3"), std::string::npos);
  field->SetText("toolongtext");
  EXPECT_EQ(field->text(), "tool");
  EXPECT_EQ(changes.back(), "tool");
  // Text set by code raises the change once, and only when different.
  const std::size_t n = changes.size();
  field->SetText("tool");
  EXPECT_EQ(changes.size(), n);
  // The shown text is never read as markup.
  field->contentType = InputField::ContentType::Standard;
  field->characterLimit = 0;
  field->SetText("<b>x");
  EXPECT_FALSE(field->textComponent->richText);
}

TEST_F(InputFieldTest, ReadOnlyOrSwitchedOffFieldsTakeNoText) {
  field->readOnly = true;
  events->Tap(Centre(*field));
  EXPECT_FALSE(field->isFocused());
  events->TextInput("x");
  EXPECT_EQ(field->text(), "");

  field->readOnly = false;
  events->Tap(Centre(*field));
  events->TextInput("Ann");
  field->SetEnabled(false);  // the name panel locks a saved name like this
  EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
  events->Tap(Centre(*field));
  EXPECT_FALSE(field->isFocused());
  field->SetText("Bob");  // code still sets it
  EXPECT_EQ(field->textComponent->text, "Bob");
}

TEST_F(InputFieldTest, SdlTextEventsReachTheFocusedField) {
  events->Tap(Centre(*field));
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "hi");
  EventPump::Dispatch(e);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RETURN;
  EventPump::Dispatch(key);
  EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
}

// While a field takes text, the keys are the field's: the keyboard pad gives the game no stick
// and no buttons, a key held when the field took focus is let go, and the Escape that ends the
// typing (which the field's event system may see before the keyboard does) is not a pause.
TEST_F(InputFieldTest, KeysTypedIntoAFieldNeverReachTheGame) {
  testsupport::InputFixture::ResetDevices();
  Keyboard::SetKey(Key::W, true);
  ASSERT_GT(GenericGamepad::leftStick().y, 0.5f);
  events->Tap(Centre(*field));
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(GenericGamepad::leftStick().y, 0.0f) << "a held key is let go";

  const std::uint64_t fires = GenericGamepad::PressCount(GamepadButton::West);
  const std::uint64_t pauses = GenericGamepad::PressCount(GamepadButton::Start);
  for (Key key : {Key::D, Key::Space, Key::E, Key::P}) {
    Keyboard::SetKey(key, true);
    EXPECT_FALSE(Keyboard::GetKey(key));
    EXPECT_FALSE(Keyboard::GetKeyDown(key));
  }
  EXPECT_EQ(GenericGamepad::leftStick(), Vector2{});
  EXPECT_EQ(GenericGamepad::PressCount(GamepadButton::West), fires);

  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  escape.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  EventPump::Dispatch(escape);  // the field first: it ends the edit
  EXPECT_FALSE(field->isFocused());
  Keyboard::SetKey(Key::Escape, true);  // then the keyboard sees the same press
  EXPECT_EQ(GenericGamepad::PressCount(GamepadButton::Start), pauses);

  // Released keys belong to the game again.
  for (Key key : {Key::W, Key::D, Key::Space, Key::E, Key::P, Key::Escape})
    Keyboard::SetKey(key, false);
  Keyboard::SetKey(Key::Escape, true);
  EXPECT_EQ(GenericGamepad::PressCount(GamepadButton::Start), pauses + 1);
  Keyboard::SetKey(Key::D, true);
  EXPECT_GT(GenericGamepad::leftStick().x, 0.5f);
  testsupport::InputFixture::ResetDevices();
}

}  // namespace
}  // namespace platform
