#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BackendChecks.h"

namespace {

// Every kept input of the service's and the client's fuzzers goes through the same check as
// under the fuzzer, against the real service and a real HTTP server.
TEST(BackendFuzzInputsTest, EveryKeptInputPassesItsCheck) {
  const std::filesystem::path root = QUORVEL_FUZZ_CORPUS;
  for (const fuzzing::Target& target : fuzzing::BackendTargets()) {
    const std::filesystem::path folder = root / target.name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      EXPECT_EQ(target.check(input), "") << entry.path();
      any = true;
    }
    EXPECT_TRUE(any) << "no seed for " << target.name;
  }
}

}  // namespace
