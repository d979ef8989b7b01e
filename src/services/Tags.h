#pragma once

#include <string_view>

namespace quorvel {

// The object tags by which contacts recognise what they touched, each written once.
namespace Tags {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kBullet = "Bullet";
inline constexpr std::string_view kHazard = "Hazard";
inline constexpr std::string_view kShied = "Shied";
inline constexpr std::string_view kSeismicCharge = "Seismic Charge";
inline constexpr std::string_view kSingularity = "Singularity";
inline constexpr std::string_view kGod = "God";
inline constexpr std::string_view kExplosion = "Explosion";
}  // namespace Tags

}  // namespace quorvel
