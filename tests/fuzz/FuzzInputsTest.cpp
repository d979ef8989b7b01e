#include <gtest/gtest.h>

#include "ReaderChecks.h"
#include "support/KeptInputs.h"

namespace {

// Every kept input of every file and text reader passes its reader's check.
TEST(FuzzInputsTest, EveryKeptInputPassesItsReadersCheck) {
  fuzzing::CheckKeptInputs(fuzzing::Targets());
}

}  // namespace
