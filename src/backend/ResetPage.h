#pragma once

#include <string>
#include <string_view>

namespace backend {

// The service's own password-reset page: a form for the new password (twice), the outcome
// pages and their style sheet. Every text that comes from outside is escaped; the page runs no
// script and loads nothing but its own style sheet (see kSecurityPolicy).
class ResetPage {
 public:
  static constexpr const char* kPath = "/reset";
  static constexpr const char* kStylePath = "/reset.css";
  static constexpr const char* kSecurityPolicy =
      "default-src 'none'; style-src 'self'; form-action 'self'; frame-ancestors 'none';"
      " base-uri 'none'";
  static constexpr const char* kTitle = "Quorvel password reset";
  static constexpr const char* kInvalidLink = "This reset link is invalid or has expired.";
  static constexpr const char* kTooShort = "The password needs at least 8 characters.";
  static constexpr const char* kTooLong = "The password is too long.";
  static constexpr const char* kMismatch = "The two passwords are not the same.";
  static constexpr const char* kDone =
      "Your password has been changed. Log in with the new one in the game.";

  // The form; `error` (may be empty) is shown above it.
  [[nodiscard]] static std::string Form(std::string_view token, std::string_view error);
  // A page with one message and no form.
  [[nodiscard]] static std::string Message(std::string_view heading, std::string_view text);
  [[nodiscard]] static std::string Style();
  [[nodiscard]] static std::string Escape(std::string_view text);
};

}  // namespace backend
