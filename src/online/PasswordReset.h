#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace quorvel {

// The reset screen: asks the backend to mail a password-reset link to the typed address and
// tells the outcome in the narrator text.
class PasswordReset : public platform::Component {
 public:
  static constexpr std::string_view kSentText = "We send a passowrd email to: ";
  static constexpr std::string_view kFailedText = "oh no, something happened";

  platform::Ref<platform::Text> zelkText;
  platform::Ref<platform::InputField> inputPasswordField;  // holds the e-mail address

  void ResetPassword();
};

}  // namespace quorvel
