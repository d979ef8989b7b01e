#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backend {

// Checks of what requests carry. Each answers for one kind of value.
class Validation {
 public:
  static constexpr const char* kPasswordTooShort = "password_too_short";
  static constexpr const char* kPasswordTooLong = "password_too_long";
  static constexpr const char* kPasswordNotText = "password_not_text";

  // The address in the form it is stored under (lower case), or empty when it is not a
  // plausible e-mail address: one '@' with text on both sides, a dot in the domain, no spaces,
  // control characters or characters that mean something in mail headers, at most 254 bytes.
  [[nodiscard]] static std::string NormalEmail(std::string_view email);
  // Why a new password cannot be used, or nullopt when it can (8 characters or more, at most
  // 1024 bytes, UTF-8).
  [[nodiscard]] static std::optional<std::string> PasswordProblem(std::string_view password);
  [[nodiscard]] static bool IsUtf8(std::string_view text);
  // A session or reset token as the service makes them: 64 lower-case hex digits.
  [[nodiscard]] static bool IsToken(std::string_view text);
  // An installation's guest id: 16 to 128 letters, digits, '-' or '_'.
  [[nodiscard]] static bool IsGuestId(std::string_view text);
  // A player file's name or purpose: UTF-8, at most 256 bytes.
  [[nodiscard]] static bool IsName(std::string_view text);
  // A leaderboard key: 1 to 64 letters, digits, '.', '-' or '_'.
  [[nodiscard]] static bool IsBoardKey(std::string_view text);
  // A leaderboard member id: UTF-8, at most 64 bytes (empty allowed).
  [[nodiscard]] static bool IsMemberId(std::string_view text);
};

}  // namespace backend
