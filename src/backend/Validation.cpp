/*
 * Pure checks on single values: each function reads only its argument and constants, so calls may
 * come in any order. Where a length limit applies, the byte size is tested before the content is
 * scanned, which bounds the work on oversized input. Keys and ids are matched against ASCII
 * ranges, free text goes to the platform's UTF-8 test, and the e-mail check also builds a
 * rewritten copy.
 */
#include "backend/Validation.h"

#include <cstdint>

#include "backend/Service.h"
#include "platform/core/Utf8Check.h"

namespace backend {
namespace {

bool IsWordChar(char c, std::string_view extra) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         extra.find(c) != std::string_view::npos;
}

// UTF-8 characters in valid text.
std::size_t CharCount(std::string_view text) {
  // Counts the bytes that start a character by skipping continuation bytes (10xxxxxx). The two
  // bytes C3 A9 count as one: C3 masks to C0, A9 to 80. The result is a character count only if
  // the text is valid UTF-8.
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

bool Validation::IsUtf8(std::string_view s) {
  return platform::IsUtf8(s);
}

std::string Validation::NormalEmail(std::string_view email) {
  if (email.empty() || email.size() > 254 || !IsUtf8(email)) return {};
  auto at = email.find('@');
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos)
    return {};
  std::string_view domain = email.substr(at + 1);
  if (domain.empty() || domain.find('.') == std::string_view::npos || domain.front() == '.' ||
      domain.back() == '.')
    return {};
  std::string normal;
  for (char c : email) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return {};
    if (std::string_view("<>()[]\\,;:\"").find(c) != std::string_view::npos) return {};
    normal.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return normal;
}

std::optional<std::string> Validation::PasswordProblem(std::string_view password) {
  if (password.size() > Service::kMaxPasswordBytes) return kPasswordTooLong;
  if (!IsUtf8(password)) return kPasswordNotText;
  // The upper limit is in bytes, this one in characters, and CharCount relies on the UTF-8 check
  // above. Four two-byte letters fill 8 bytes but count as 4.
  if (CharCount(password) < Service::kMinPasswordChars) return kPasswordTooShort;
  return std::nullopt;
}

bool Validation::IsToken(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool Validation::IsGuestId(std::string_view text) {
  if (text.size() < 16 || text.size() > 128) return false;
  for (char c : text)
    if (!IsWordChar(c, "-_")) return false;
  return true;
}

bool Validation::IsName(std::string_view text) {
  return text.size() <= Service::kMaxNameBytes && IsUtf8(text);
}

bool Validation::IsBoardKey(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!IsWordChar(c, ".-_")) return false;
  return true;
}

bool Validation::IsMemberId(std::string_view text) {
  return text.size() <= Service::kMaxMemberIdBytes && IsUtf8(text);
}

}  // namespace backend
