#include <gtest/gtest.h>

#include "BackendChecks.h"
#include "support/KeptInputs.h"

namespace {

// Every kept input of the service's and the client's fuzzers goes through the same check as
// under the fuzzer, against the real service and a real HTTP server.
TEST(BackendFuzzInputsTest, EveryKeptInputPassesItsCheck) {
  fuzzing::CheckKeptInputs(fuzzing::BackendTargets());
}

}  // namespace
