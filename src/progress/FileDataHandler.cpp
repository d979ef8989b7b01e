/*
 * Moves the save record between memory and disk. Load reads the bytes, decodes them to UTF-8,
 * unscrambles them when that is switched on and hands the text to GameData::FromJson; Save goes
 * from ToJson through the same scrambling to an atomic write. The two share fileUnreadable_: a
 * Load that refuses the file sets it, and the next Save then moves that file aside before writing.
 * Scrambling works on UTF-16 units, hence the strict converters in both directions.
 */
#include "progress/FileDataHandler.h"

#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace quorvel {

namespace {

using platform::AtomicFile;
using platform::Log;

// UTF-8 to UTF-16 units, strictly: overlong forms, encoded surrogates and values past
// U+10FFFF are refused.
std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // Throws on every call, so the code after a bad() is reached only when the check before it
  // passed.
  auto bad = [] { throw std::invalid_argument("text is not valid UTF-8"); };
  for (size_t i = 0; i < text.size();) {
    auto b0 = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    size_t len = 0;
    if (b0 < 0x80) {
      cp = b0;
      len = 1;
    } else if ((b0 & 0xE0) == 0xC0) {
      cp = b0 & 0x1F;
      len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
      cp = b0 & 0x0F;
      len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
      cp = b0 & 0x07;
      len = 4;
    } else {
      bad();
    }
    // Must come before the loop below, which would otherwise read past the end when the text stops
    // in the middle of a sequence.
    if (i + len > text.size()) bad();
    for (size_t k = 1; k < len; ++k) {
      auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) bad();
      cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point that needs each length, indexed by len; slot 0 is filler. The bytes C0
    // 80 decode to 0, below the 0x80 that a two-byte form must reach, so they are refused.
    static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) bad();
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      // U+1F600 becomes 0xF600 here; its upper bits, 0x3D, give D83D and its low ten bits, 0x200,
      // give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
    i += len;
  }
  return out;
}

// Expects a code point up to U+10FFFF that is not a surrogate and checks neither; ToUtf8
// guarantees both. U+00E9 takes the two-byte branch and comes out as C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// UTF-16 units back to UTF-8; a surrogate half without its partner is refused.
std::string ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) {
        throw std::invalid_argument("unpaired surrogate in UTF-16 text");
      }
      // The ++i consumes the second half, so the loop continues after the pair. D83D DE00 gives
      // 0x10000 + 0xF400 + 0x200 = U+1F600.
      u = 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      throw std::invalid_argument("unpaired surrogate in UTF-16 text");
    }
    AppendUtf8(out, u);
  }
  return out;
}

// The file's bytes as UTF-8 text. A byte-order mark at the start decides the encoding (UTF-8,
// or UTF-16 in either byte order); without one the bytes are taken as UTF-8.
std::string DecodeFileText(std::string bytes) {
  auto startsWith = [&](std::string_view mark) { return bytes.starts_with(mark); };
  if (startsWith("\xEF\xBB\xBF")) return bytes.substr(3);
  bool little = startsWith("\xFF\xFE");
  if (little || startsWith("\xFE\xFF")) {
    // The mark takes two bytes itself, so a file of whole units has an even total size.
    if (bytes.size() % 2 != 0) throw std::invalid_argument("odd length UTF-16 file");
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      // After the mark FF FE the bytes 7B 00 are low then high and give U+007B; after FE FF the
      // same character is stored as 00 7B.
      auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
      auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
      units.push_back(static_cast<char16_t>(hi << 8 | lo));
    }
    return ToUtf8(units);
  }
  return bytes;
}

bool IsAsciiLetters(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

}  // namespace

FileDataHandler::FileDataHandler(std::string dataDirPath, std::string dataFileName,
                                 bool useEncryption, std::string encryptionCode)
    : dataDirPath_(std::move(dataDirPath)),
      dataFileName_(std::move(dataFileName)),
      useEncryption_(useEncryption),
      encryptionCode_(std::move(encryptionCode)) {
  // Tests the member, since the parameter has already been moved from. An empty key is refused
  // too, but with scrambling off any key is accepted.
  if (useEncryption_ && !IsAsciiLetters(encryptionCode_)) {
    throw std::invalid_argument("the save file key must be ASCII letters");
  }
}

std::string FileDataHandler::GetFilePath() const {
  // The path operator adds the separator where needed; an absolute file name would replace the
  // folder altogether.
  return (std::filesystem::path(dataDirPath_) / dataFileName_).string();
}

// Letters lie below 0x80, so the XOR changes only the low seven bits of a unit: surrogate halves
// stay in their ranges and ToUtf8 accepts the result. With the key "A", '{' (0x7B ^ 0x41) becomes
// ':' (0x3A). Key positions count UTF-16 units, so a character outside the basic plane uses two of
// them.
std::string FileDataHandler::EncryptionDecrypt(std::string_view data) const {
  if (encryptionCode_.empty()) return std::string(data);
  std::u16string units = ToUtf16(data);
  const size_t keyLength = encryptionCode_.size();
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(units[i] ^
                                     static_cast<unsigned char>(encryptionCode_[i % keyLength]));
  }
  return ToUtf8(units);
}

std::optional<GameData> FileDataHandler::Load() {
  const std::filesystem::path path = GetFilePath();
  std::error_code ec;
  // The error_code overload does not throw for a failed check; that counts as no file, and
  // fileUnreadable_ keeps its value.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::string whyNot;
  try {
    std::string bytes;
    if (platform::FileResult read = AtomicFile::ReadText(path, bytes); !read.ok()) {
      throw std::runtime_error(read.error);
    }
    std::string text = DecodeFileText(std::move(bytes));
    if (useEncryption_) text = EncryptionDecrypt(text);
    if (std::optional<GameData> data = GameData::FromJson(text, &whyNot)) {
      fileUnreadable_ = false;
      return data;
    }
  } catch (const std::exception& e) {
    // Our own readers' messages name the fault, never the file's text.
    whyNot = e.what();
  }
  fileUnreadable_ = true;
  Log::Info(kLoadErrorLog);
  Log::Info(std::string(kLoadReasonLog) + whyNot);
  return std::nullopt;
}

void FileDataHandler::Save(const GameData& data) {
  const std::filesystem::path path = GetFilePath();
  try {
    // Has to happen before the write, which would replace the refused file under the same name.
    if (fileUnreadable_) KeepUnreadableFile(path);
    std::string text = data.ToJson();
    if (useEncryption_) text = EncryptionDecrypt(text);
    if (!AtomicFile::Write(path, text).ok()) throw std::runtime_error("write failed");
  } catch (const std::exception&) {
    Log::Error(kSaveErrorLog);
  }
}

void FileDataHandler::KeepUnreadableFile(const std::filesystem::path& path) {
  // Tried once: when the file cannot be kept, this save replaces it all the same. It held
  // nothing that a good save does not keep, and refusing would stop every save of the scene.
  fileUnreadable_ = false;
  std::filesystem::path keptAs;
  platform::FileResult moved = AtomicFile::MoveAside(path, kSetAsideSuffix, &keptAs);
  if (moved.ok()) {
    Log::Warning("The unreadable save file was kept as " + keptAs.filename().string());
  } else if (!moved.notFound()) {
    Log::Warning("The unreadable save file could not be kept (" + moved.error +
                 "); this save replaces it");
  }
}

}  // namespace quorvel
