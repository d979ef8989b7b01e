#pragma once

#include <string>

namespace platform {

enum class FileStatus { Ok, NotFound, Failed };

// What a file operation came to. `error` names the path and the system's reason in words fit
// for the log; it never holds the file's contents.
struct FileResult {
  FileStatus status = FileStatus::Ok;
  std::string error;

  [[nodiscard]] bool ok() const { return status == FileStatus::Ok; }
  [[nodiscard]] bool notFound() const { return status == FileStatus::NotFound; }
};

}  // namespace platform
