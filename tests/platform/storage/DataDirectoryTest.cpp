/*
 * Checks how DataDirectory turns an override, three environment variables and a file name into
 * paths, and when it touches the disk. The environment and the override belong to the whole
 * process, so the fixture saves the variables before each test, then restores them and clears the
 * override afterwards. Tests set those inputs first and then call Path, File or Ensure, which work
 * from the state at that moment.
 */
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/storage/TempDir.h"

using namespace platform;

namespace {

constexpr const char* kVariables[] = {"QUORVEL_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Saves the variables the folder is resolved from and puts them back afterwards.
class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // An unset variable is kept apart from an empty one, and the text is copied because a later
      // setenv may invalidate the pointer from getenv.
      saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // SetUp pushes in the order of kVariables, so the index pairs each value with its name;
    // nullopt unsets the variable again.
    for (size_t i = 0; i < saved.size(); ++i) SetVariable(kVariables[i], saved[i]);
    DataDirectory::Set({});
  }
  static void SetVariable(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }

  std::vector<std::optional<std::string>> saved;
};

TEST_F(DataDirectoryTest, ResolvesOverrideThenOwnVariableThenXdgThenHome) {
  using V = std::optional<std::string>;
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    const char* what;
    V override, own, xdg, home;
    std::string expected;
  };
  const Case cases[] = {
      {"override beats all", "/o", "/q", "/x", "/h", "/o"},
      {"own variable beats XDG", {}, "/q/data", "/x", "/h", "/q/data"},
      {"own variable relative to the working folder", {}, "rel/q", "/x", "/h", cwd + "/rel/q"},
      {"empty own variable counts as unset", {}, "", "/x", "/h", "/x/quorvel"},
      {"XDG beats HOME", {}, {}, "/x", "/h", "/x/quorvel"},
      {"relative XDG is ignored", {}, {}, "x", "/h", "/h/.local/share/quorvel"},
      {"empty XDG is ignored", {}, {}, "", "/h", "/h/.local/share/quorvel"},
      {"HOME last", {}, {}, {}, "/h", "/h/.local/share/quorvel"},
      {"override made absolute", "o/p", "/q", {}, "/h", cwd + "/o/p"},
  };
  for (const Case& c : cases) {
    SetVariable("QUORVEL_DATA_DIR", c.own);
    SetVariable("XDG_DATA_HOME", c.xdg);
    SetVariable("HOME", c.home);
    // A row without an override passes an empty string, which also clears the override left by the
    // row before.
    DataDirectory::Set(c.override.value_or(""));
    EXPECT_EQ(DataDirectory::Path(), std::filesystem::path(c.expected)) << c.what;
  }
  // The last row left XDG_DATA_HOME unset and HOME at /h, so HOME is now the one source left.
  SetVariable("QUORVEL_DATA_DIR", {});
  DataDirectory::Set("/o");
  DataDirectory::Set({});
  EXPECT_EQ(DataDirectory::Path(), std::filesystem::path("/h/.local/share/quorvel"))
      << "an empty override goes back to the environment";
}

TEST_F(DataDirectoryTest, FileTakesPlainNamesOnly) {
  DataDirectory::Set("/data");
  EXPECT_EQ(DataDirectory::File("preferences.json"),
            std::filesystem::path("/data/preferences.json"));
  EXPECT_EQ(DataDirectory::File("..hidden"), std::filesystem::path("/data/..hidden"));
  // The explicit length 3 keeps the zero byte inside the last name; without it the string would
  // end after "a", a plain name.
  for (std::string bad :
       {std::string(""), std::string("."), std::string(".."), std::string("a/b"),
        std::string("../up"), std::string("/abs"), std::string("a\\b"), std::string("a\0b", 3)}) {
    EXPECT_FALSE(DataDirectory::IsPlainName(bad)) << bad;
    EXPECT_THROW((void)DataDirectory::File(bad), std::invalid_argument) << bad;
  }
}

TEST_F(DataDirectoryTest, EnsureMakesThePrivateFolderOnlyWhenAsked) {
  storage_test::TempDir tmp;
  // A umask of 0 masks off no permission bits, so the 0700 below has to come from Ensure itself.
  storage_test::ScopedUmask openUmask(0);
  DataDirectory::Set(tmp / "share/quorvel");
  EXPECT_FALSE(std::filesystem::exists(tmp / "share")) << "resolving creates nothing";
  ASSERT_TRUE(DataDirectory::Ensure().ok());
  EXPECT_EQ(storage_test::ModeOf(tmp / "share/quorvel"), 0700u);
  EXPECT_TRUE(DataDirectory::Ensure().ok()) << "an existing folder is fine";
}

}  // namespace
