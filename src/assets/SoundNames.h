#pragma once

#include <array>
#include <string_view>

namespace quorvel {

// Every sound name and sound-group name of the game, each written once. Entries are what
// AudioAlchemist plays by name; groups are what it plays at random from or sets the volume of.
namespace SoundNames {

// Ship.
inline constexpr std::string_view kPlayerBullet = "Player Bullet";
inline constexpr std::string_view kTrust = "Trust";
inline constexpr std::string_view kPlayerDeath = "Player Death";
inline constexpr std::string_view kHyperspaceIn = "Hyperspace in";
inline constexpr std::string_view kHyperSpaceOut = "HyperSpace out";

// Music.
inline constexpr std::string_view kGameplay = "Gameplay";
inline constexpr std::string_view kMenu = "Menu";

// Hazards, enemies and the boss.
inline constexpr std::string_view kImpact = "Impact";
inline constexpr std::string_view kRedAsteroidExplosion = "Red Asteroid Explosion";
inline constexpr std::string_view kSmallAsteroidsExplosions = "Small Asteroids Explosions";
inline constexpr std::string_view kUltraAsteroidsExplosions = "Ultra Asteroids Explosions";
inline constexpr std::string_view kHyperAsteroidsExplosions = "Hyper Asteroids Explosions";
inline constexpr std::string_view kPortalerHyperSpace = "Portaler HyperSpace";
inline constexpr std::string_view kBossShoot = "Boss Shoot";
// Members of the "Boss Scream" group.
inline constexpr std::string_view kBossScream1 = "Boss Scream 1";
inline constexpr std::string_view kBossScream2 = "Boss Scream 2";
inline constexpr std::string_view kBossScream3 = "Boss Scream 3";

// Names the scene sets on hazards and enemies (destruction, volley and jump sounds).
inline constexpr std::string_view kBossExplosion = "Boss Explosion";
inline constexpr std::string_view kUfoExplosion = "Ufo Explosion";
inline constexpr std::string_view kSpecialHazardExplosion = "Special Hazard Explosion";
inline constexpr std::string_view kUfoShoot = "Ufo Shoot";
inline constexpr std::string_view kUfoHyperspaceJump = "Ufo Hyperspace Jump";
// Loops for the audio sources that hazards carry themselves (not played by name).
inline constexpr std::string_view kSeekerHum = "Seeker Hum";
inline constexpr std::string_view kSpecialHazardHum = "Special Hazard Hum";

// Power-ups and pick-ups.
inline constexpr std::string_view kMagnet = "Magnet";
inline constexpr std::string_view kSeismic = "Seismic";
inline constexpr std::string_view kShieldOn = "Shield On";
inline constexpr std::string_view kShieldOff = "Shield Off";
inline constexpr std::string_view kSingularityShoot = "Singularity Shoot";
inline constexpr std::string_view kSingularity = "Singularity";
inline constexpr std::string_view kDoubleShoot = "Double Shoot";
inline constexpr std::string_view kBonus = "Bonus";
// Members of the "Stars" group.
inline constexpr std::string_view kStar1 = "Star 1";
inline constexpr std::string_view kStar2 = "Star 2";
inline constexpr std::string_view kStar3 = "Star 3";

// Shop and interface.
inline constexpr std::string_view kUnlockedColor = "Unlocked Color";
inline constexpr std::string_view kUnlockedRadiance = "Unlocked Radiance";
inline constexpr std::string_view kUnlockedSkin = "Unlocked Skin";
inline constexpr std::string_view kUnlockedPower = "Unlocked Power";
inline constexpr std::string_view kHeader = "Header";
inline constexpr std::string_view kOneCoin = "1 Coin";

// Every name above that has a clip, music included.
inline constexpr std::array kAllClips = {
    kPlayerBullet,
    kTrust,
    kPlayerDeath,
    kHyperspaceIn,
    kHyperSpaceOut,
    kGameplay,
    kMenu,
    kImpact,
    kRedAsteroidExplosion,
    kSmallAsteroidsExplosions,
    kUltraAsteroidsExplosions,
    kHyperAsteroidsExplosions,
    kPortalerHyperSpace,
    kBossShoot,
    kBossScream1,
    kBossScream2,
    kBossScream3,
    kBossExplosion,
    kUfoExplosion,
    kSpecialHazardExplosion,
    kUfoShoot,
    kUfoHyperspaceJump,
    kSeekerHum,
    kSpecialHazardHum,
    kMagnet,
    kSeismic,
    kShieldOn,
    kShieldOff,
    kSingularityShoot,
    kSingularity,
    kDoubleShoot,
    kBonus,
    kStar1,
    kStar2,
    kStar3,
    kUnlockedColor,
    kUnlockedRadiance,
    kUnlockedSkin,
    kUnlockedPower,
    kHeader,
    kOneCoin,
};

// The two looping music tracks, in the order they are composed (the menu plays first).
inline constexpr std::array kMusic = {kMenu, kGameplay};

}  // namespace SoundNames

// Sound groups: the units of volume control and of random picks.
namespace SoundGroups {

inline constexpr std::string_view kBossScream = "Boss Scream";
inline constexpr std::string_view kStars = "Stars";
inline constexpr std::string_view kThemes = "Themes";
inline constexpr std::string_view kGui = "GUI";
inline constexpr std::string_view kShop = "Shop";
inline constexpr std::string_view kPowerUps = "Power Ups";
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kAsteroids = "Asteroids";
inline constexpr std::string_view kUfos = "Ufos";
inline constexpr std::string_view kBossShooting = "Boss Shooting";

}  // namespace SoundGroups

}  // namespace quorvel
