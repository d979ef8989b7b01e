#pragma once

#include <span>

#include "ReaderChecks.h"

namespace fuzzing {

// The service's request bodies and the game client's reply parsing, over real HTTP on the
// loopback: the service runs in-process on its SQLite store, the client talks to a small server
// that answers with the input.
[[nodiscard]] std::span<const Target> BackendTargets();
[[nodiscard]] const Target* FindBackendTarget(std::string_view name);

}  // namespace fuzzing
