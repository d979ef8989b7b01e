#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "ReaderChecks.h"

namespace fuzzing {

// Runs every kept input of each target (the seed files and each input a fuzzing run found at
// fault) through the same check as under the fuzzer, so a fixed reader stays fixed.
inline void CheckKeptInputs(std::span<const Target> targets) {
  const std::filesystem::path root = QUORVEL_FUZZ_CORPUS;
  for (const Target& target : targets) {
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

}  // namespace fuzzing
