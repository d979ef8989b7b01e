// One libFuzzer program per reader: the build names the reader in QUORVEL_FUZZ_TARGET. Anything
// the reader's check reports beyond a clean refusal stops the run with the reason, so libFuzzer
// keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BackendChecks.h"
#include "ReaderChecks.h"

namespace {
const fuzzing::Target& Reader() {
  static const fuzzing::Target* target = [] {
    const fuzzing::Target* t = fuzzing::FindTarget(QUORVEL_FUZZ_TARGET);
    if (!t) t = fuzzing::FindBackendTarget(QUORVEL_FUZZ_TARGET);
    if (!t) {
      std::fprintf(stderr, "no reader named %s\n", QUORVEL_FUZZ_TARGET);
      std::abort();
    }
    return t;
  }();
  return *target;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string problem = Reader().check(input);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", Reader().name, problem.c_str());
    std::abort();
  }
  return 0;
}
