#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
struct LogInReply;
}

namespace quorvel {

// What the account screens, the guest upload and the leaderboard share.
namespace OnlineAccount {

inline constexpr std::string_view kLogInError = "error while logging in";
inline constexpr std::string_view kSessionError = "error while starting session";

// A save file that exists but cannot be read ends an upload with this line.
inline constexpr std::string_view kUnreadableSaveLog =
    "The save file could not be read for the upload";

// The leaderboard the game posts to and shows: a key of the backend project's configuration.
inline constexpr std::string_view kLeaderboardKey = "20240517";
// How many entries of the board are fetched.
inline constexpr int kScoreListCount = 1000;

// The info line for a failed log-in with session: the log-in part first, then the session part.
void LogLogInFailure(const platform::LogInReply& reply);

// The file `fileName` of the data folder (a plain file name), as the path the uploads read.
[[nodiscard]] std::filesystem::path DataFile(std::string_view fileName);

// All bytes of a file as they are on disk; nothing when it is missing or cannot be read.
[[nodiscard]] std::optional<std::string> ReadAllBytes(const std::filesystem::path& path);

}  // namespace OnlineAccount

}  // namespace quorvel
