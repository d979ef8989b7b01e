#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace platform {
namespace {

// Set-aside names tried before giving up ("NAME.unreadable-1" .. "-N").
constexpr int kMaxAsideNames = 10000;

std::atomic<bool>& RenameFailure() {
  static std::atomic<bool> fail{false};
  return fail;
}

std::atomic<bool>& MoveAsideFailure() {
  static std::atomic<bool> fail{false};
  return fail;
}

std::string Reason(int error) {
  return std::generic_category().message(error);
}

FileResult Failed(std::string what, const std::filesystem::path& path, int error) {
  return {FileStatus::Failed, what + " " + path.string() + ": " + Reason(error)};
}

FileResult Failed(std::string what, const std::filesystem::path& path, std::string_view reason) {
  return {FileStatus::Failed, what + " " + path.string() + ": " + std::string(reason)};
}

// Closes a descriptor when it goes out of scope (unless released).
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  // Closes now and reports close's own error (which can be a deferred write error).
  int Close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// The folder a path lives in, "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Makes a rename or a new file in `folder` durable. Best effort: some file systems refuse to
// sync a folder, and the file itself is already in place by then.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

template <class Buffer>
FileResult ReadAll(const std::filesystem::path& path, Buffer& out) {
  out.clear();
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    int e = errno;
    // ENOTDIR: a file stands where a folder on the way should be, so there is no such file.
    if (e == ENOENT || e == ENOTDIR) return {FileStatus::NotFound, "no file " + path.string()};
    return Failed("could not open", path, e);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Failed("could not inspect", path, errno);
  if (!S_ISREG(st.st_mode)) return Failed("could not read", path, "not a regular file");
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char chunk[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      out.clear();
      return Failed("could not read", path, e);
    }
    if (n == 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  return {};
}

// Creates a fresh temporary file next to `target`, with `mode` from the start.
int CreateTemporary(const std::filesystem::path& target, unsigned mode,
                    std::filesystem::path& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = FolderOf(target);
  const std::string stem = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder / (stem + "-" + std::to_string(++counter));
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    static_cast<mode_t>(mode));
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

FileResult WriteAtomically(const std::filesystem::path& path, const char* data, size_t size,
                           unsigned mode) {
  if (path.filename().empty()) return Failed("could not write", path, "not a file name");
  const std::filesystem::path folder = FolderOf(path);
  if (FileResult made = AtomicFile::CreateDirectories(folder); !made.ok()) return made;

  std::filesystem::path tempPath;
  FileDescriptor fd(CreateTemporary(path, mode, tempPath));
  if (fd.get() < 0) return Failed("could not create a temporary file in", folder, errno);

  // From here on, any failure removes the temporary file and leaves the target alone.
  auto abandon = [&](FileResult result) {
    if (fd.get() >= 0) fd.Close();
    ::unlink(tempPath.c_str());
    return result;
  };
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd.get(), data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(Failed("could not write", path, errno));
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd.get()) != 0) return abandon(Failed("could not flush", path, errno));
  if (int e = fd.Close(); e != 0) return abandon(Failed("could not write", path, e));
  if (RenameFailure().load())
    return abandon(Failed("could not replace", path, "rename failed (simulated)"));
  if (::rename(tempPath.c_str(), path.c_str()) != 0)
    return abandon(Failed("could not replace", path, errno));
  SyncFolder(folder);
  return {};
}

}  // namespace

FileResult AtomicFile::ReadText(const std::filesystem::path& path, std::string& text) {
  return ReadAll(path, text);
}

FileResult AtomicFile::ReadBytes(const std::filesystem::path& path,
                                 std::vector<std::uint8_t>& bytes) {
  return ReadAll(path, bytes);
}

FileResult AtomicFile::Write(const std::filesystem::path& path, std::string_view text,
                             unsigned mode) {
  return WriteAtomically(path, text.data(), text.size(), mode);
}

FileResult AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             unsigned mode) {
  return WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), mode);
}

FileResult AtomicFile::MoveAside(const std::filesystem::path& path, std::string_view suffix,
                                 std::filesystem::path* movedTo, unsigned mode) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    int e = errno;
    if (e == ENOENT) return {FileStatus::NotFound, "no file " + path.string()};
    return Failed("could not inspect", path, e);
  }
  if (MoveAsideFailure().load()) return Failed("could not move aside", path, "simulated failure");
  // lstat said regular file, so chmod cannot follow a link to somewhere else.
  if (S_ISREG(st.st_mode) && ::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0)
    return Failed("could not restrict", path, errno);
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    std::filesystem::path aside = path;
    aside += "." + std::string(suffix) + "-" + std::to_string(n);
    // A hard link fails when the name is taken, so an earlier set-aside file is never replaced.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      if (::unlink(path.c_str()) != 0) {
        int e = errno;
        ::unlink(aside.c_str());
        return Failed("could not move aside", path, e);
      }
    } else if (errno == EEXIST) {
      continue;
    } else {
      // No hard links here (a folder, or a file system without them): look, then rename.
      struct stat taken {};
      if (::lstat(aside.c_str(), &taken) == 0) continue;
      if (errno != ENOENT) return Failed("could not inspect", aside, errno);
      if (::rename(path.c_str(), aside.c_str()) != 0)
        return Failed("could not move aside", path, errno);
    }
    SyncFolder(FolderOf(path));
    if (movedTo) *movedTo = aside;
    return {};
  }
  return Failed("could not move aside", path, "every set-aside name is taken");
}

FileResult AtomicFile::CreateDirectories(const std::filesystem::path& directory, unsigned mode) {
  std::filesystem::path dir = directory;
  if (!dir.empty() && !dir.has_filename()) dir = dir.parent_path();  // "a/b/" -> "a/b"
  if (dir.empty()) return {};
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {};
    return Failed("could not create the folder", dir, "a file of that name is in the way");
  }
  if (errno != ENOENT) return Failed("could not inspect", dir, errno);
  std::filesystem::path parent = dir.parent_path();
  if (!parent.empty() && parent != dir) {
    if (FileResult made = CreateDirectories(parent, mode); !made.ok()) return made;
  }
  if (::mkdir(dir.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
    return Failed("could not create the folder", dir, errno);
  return {};
}

void AtomicFile::FailRenamesForTest(bool fail) {
  RenameFailure().store(fail);
}

void AtomicFile::FailMoveAsideForTest(bool fail) {
  MoveAsideFailure().store(fail);
}

}  // namespace platform
