#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fuzzing {

// One reader of outside data, fed one input the way the game meets it (a file in the data
// folder, a JSON text, markup, typed text). A check returns what went wrong beyond a clean
// refusal, empty when nothing did: a record that does not survive its own save, a refused file
// that was not kept, an error line, a value the reader should never produce. Memory faults and
// undefined behaviour are the sanitizers' to catch.
using Check = std::string (*)(std::string_view input);

struct Target {
  const char* name;  // also the corpus folder's name
  Check check;
};

// Every reader, in a fixed order.
[[nodiscard]] std::span<const Target> Targets();
// The target of that name, or nullptr.
[[nodiscard]] const Target* FindTarget(std::string_view name);

}  // namespace fuzzing
