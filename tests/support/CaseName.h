#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

// A test name from a text: letters and digits stay, every other character becomes '_'.
inline std::string Identifier(std::string_view text) {
  std::string n(text);
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// Names each case of a parameterized table by its `name` field, so the test list, ctest and a
// failure show the case rather than its index.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return Identifier(info.param.name);
  }
};

}  // namespace testsupport
