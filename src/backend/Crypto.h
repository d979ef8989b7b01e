#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

// The service's few cryptographic helpers, over OpenSSL.
class Crypto {
 public:
  static constexpr int kDefaultIterations = 600000;
  static constexpr int kSaltBytes = 16;
  static constexpr int kHashBytes = 32;
  static constexpr int kTokenBytes = 32;

  // `count` bytes from the system's secure generator; throws std::runtime_error if it fails.
  [[nodiscard]] static std::string RandomBytes(int count);
  // A new session or reset token: 32 random bytes as URL-safe text (64 hex digits).
  [[nodiscard]] static std::string NewToken();
  // PBKDF2-HMAC-SHA256 of the password with the salt, kHashBytes long.
  [[nodiscard]] static std::string Pbkdf2(std::string_view password, std::string_view salt,
                                          int iterations);
  [[nodiscard]] static std::string Sha256(std::string_view data);
  [[nodiscard]] static std::string HmacSha256(std::string_view key, std::string_view data);
  // Equal length and content, in time that does not depend on where they differ.
  [[nodiscard]] static bool ConstantTimeEqual(std::string_view a, std::string_view b);
  [[nodiscard]] static std::string Hex(std::string_view bytes);
  // Bytes of a hex text; false for odd length or a non-hex digit.
  [[nodiscard]] static bool FromHex(std::string_view hex, std::string& bytes);
};

}  // namespace backend
