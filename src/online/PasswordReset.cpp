#include "online/PasswordReset.h"

#include <string>

#include "platform/backend/GameBackend.h"

namespace quorvel {

void PasswordReset::ResetPassword() {
  platform::GameBackend::Current().RequestPasswordReset(
      inputPasswordField->text(), lifeToken(), [this](const platform::BackendReply& reply) {
        // The field's text as it is now, edits made meanwhile included.
        zelkText->text = reply.success ? std::string(kSentText) + inputPasswordField->text()
                                       : std::string(kFailedText);
      });
}

}  // namespace quorvel
