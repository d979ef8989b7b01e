/*
 * Wraps the starting phase by its floor, so -0.25 starts at 0.75.
 */
#include "platform/audio/Oscillator.h"

namespace platform {

Oscillator::Oscillator(Wave wave, float sampleRate, float phase)
    : wave_(wave), invRate_(1.0 / sampleRate), phase_(phase - std::floor(phase)) {}

}  // namespace platform
