/*
 * Runs AppOptions::Parse on good and bad command lines. A good line must give options whose fields
 * match the arguments; a bad one must give an empty result and the exact message in `error`, so
 * rewording a message means changing its case here.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

using quorvel::AppOptions;

TEST(AppOptions, GoodCommandLines) {
  std::string error;
  auto o = AppOptions::Parse(
      {"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/q"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 600);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->dataDir, "/tmp/q");
  o = AppOptions::Parse({"--window", "800x600", "--screenshot", "s.png", "--renderer", "software"},
                        error);
  // Stops the test on failure, because the lines below dereference `o`.
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_EQ(o->renderer, platform::RendererChoice::Software);
}

TEST(AppOptions, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // '12x' must be refused as a whole, not read as 12. '10x10' is well formed but below the minimum
  // size, and shares its message with the malformed '800'.
  for (const Case& c : {
           Case{{"--frames"}, "--frames needs a value"},
           Case{{"--frames", "-3"}, "--frames takes a positive whole number, not '-3'"},
           Case{{"--frames", "12x"}, "--frames takes a positive whole number, not '12x'"},
           Case{{"--window", "800"}, "--window takes WIDTHxHEIGHT (at least 160x120), not '800'"},
           Case{{"--window", "10x10"},
                "--window takes WIDTHxHEIGHT (at least 160x120), not '10x10'"},
           Case{{"--renderer", "gpu"}, "--renderer takes auto, software or accelerated, not 'gpu'"},
           Case{{"--headless", "--screenshot", "a.png"},
                "--screenshot needs a window (drop --headless)"},
           Case{{"--nope"}, "unknown option '--nope'"},
       }) {
    // Fresh for each case, so an earlier message cannot satisfy the comparison.
    std::string error;
    EXPECT_FALSE(AppOptions::Parse(c.args, error));
    EXPECT_EQ(error, c.message);
  }
}
