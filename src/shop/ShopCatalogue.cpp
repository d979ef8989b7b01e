/*
 * Holds the shop's items as one constant table and hands it out whole or row by row. A row's
 * member pointers name a profile query, painter members and unlocker particle systems, which
 * callers bind to their own objects, as in `this->*item->appliedFx`. The free rows have a null
 * query, so IsOwned reports them as owned without asking the profile. Rows must stay in the order
 * of Upgrade, because Find goes by position and never compares the row's `upgrade` field.
 */
#include "shop/ShopCatalogue.h"

#include "assets/SoundNames.h"
#include "shop/GUIPainter.h"
#include "shop/UpgradeUnlocker.h"

namespace quorvel {

namespace {

using K = ShopCatalogue::Kind;
using P = GUIPainter;
using U = UpgradeUnlocker;
using S = SaveManager;
namespace N = SoundNames;

// clang-format off
const std::array<ShopCatalogue::Item, kUpgradeCount> kItems{{
  {Upgrade::Blue, K::Colour, 0, {}, {}, nullptr, nullptr, nullptr, nullptr, &U::blueApplied, {}, 0, -1},
  {Upgrade::Yellow, K::Colour, 50, ShopCatalogue::kPrice50, S::kYellowKey, &S::CanTintYellow,
   &P::yellowIcon, &P::yellowMat, &U::yellowParticleUnlocked, &U::yellowApplied, N::kUnlockedColor, 1, -1},
  {Upgrade::Green, K::Colour, 50, ShopCatalogue::kPrice50, S::kGreenKey, &S::CanTintGreen,
   &P::greenIcon, &P::greenMat, &U::greenParticleUnlocked, &U::greenApplied, N::kUnlockedColor, 2, -1},
  {Upgrade::Purple, K::Colour, 50, ShopCatalogue::kPrice50, S::kPurpleKey, &S::CanTintPurple,
   &P::purpleIcon, &P::purpleMat, &U::purpleParticleUnlocked, &U::purpleApplied, N::kUnlockedColor, 3, -1},
  {Upgrade::Red, K::Colour, 50, ShopCatalogue::kPrice50, S::kRedKey, &S::CanTintRed,
   &P::redIcon, &P::redMat, &U::redParticleUnlocked, &U::redApplied, N::kUnlockedColor, 4, -1},
  {Upgrade::White, K::Colour, 50, ShopCatalogue::kPrice50, S::kWhiteKey, &S::CanTintWhite,
   &P::whiteIcon, &P::whiteMat, &U::whiteParticleUnlocked, &U::whiteApplied, N::kUnlockedColor, 5, -1},
  {Upgrade::Bloom, K::Ambiance, 0, {}, {}, nullptr, nullptr, nullptr, nullptr, nullptr, {}, -1, -1},
  {Upgrade::Saturation, K::Ambiance, 100, ShopCatalogue::kPrice100, S::kBlackWhiteKey, &S::CanBlackWhite,
   &P::saturationIcon, &P::saturationMat, &U::saturationParticleUnlocked, nullptr, N::kUnlockedRadiance, -1, -1},
  {Upgrade::Shift, K::Ambiance, 100, ShopCatalogue::kPrice100, S::kHueShiftKey, &S::CanHueShift,
   &P::hueIcon, &P::hueMat, &U::hueParticleUnlocked, nullptr, N::kUnlockedRadiance, -1, -1},
  {Upgrade::Default_Skin, K::Skin, 0, {}, {}, nullptr, nullptr, nullptr, nullptr, &U::defaultApplied, {}, -1, 0},
  {Upgrade::Galaga, K::Skin, 150, ShopCatalogue::kPrice150, S::kGalagaKey, &S::CanGalaga,
   &P::galagaIcon, &P::skinsMat, &U::galagaUnlocked, &U::galagaApplied, N::kUnlockedSkin, -1, 1},
  {Upgrade::Rocket, K::Skin, 150, ShopCatalogue::kPrice150, S::kRocketKey, &S::CanRocket,
   &P::rocketIcon, &P::skinsMat, &U::rocketUnlocked, &U::rocketApplied, N::kUnlockedSkin, -1, 2},
  {Upgrade::Tie, K::Skin, 150, ShopCatalogue::kPrice150, S::kTieKey, &S::CanTie,
   &P::tieIcon, &P::skinsMat, &U::tieUnlocked, &U::tieApplied, N::kUnlockedSkin, -1, 3},
  {Upgrade::Magnet, K::PowerUp, 50, ShopCatalogue::kPrice50, S::kMagnetKey, &S::CanMagnet,
   &P::magnetIcon, &P::magnetMat, &U::magnetUnlocked, nullptr, N::kUnlockedPower, -1, -1},
  {Upgrade::LightSpeed, K::PowerUp, 200, ShopCatalogue::kPrice200, S::kLightspeedKey, &S::CanLightSpeed,
   &P::lightSpeedIcon, &P::lightspeedMat, &U::lightSpeedUnlocked, nullptr, N::kUnlockedPower, -1, -1},
  {Upgrade::Shield, K::PowerUp, 200, ShopCatalogue::kPrice200, S::kShieldKey, &S::CanShield,
   &P::shieldIcon, &P::shieldMat, &U::shieldUnlocked, nullptr, N::kUnlockedPower, -1, -1},
  {Upgrade::Singularity, K::PowerUp, 200, ShopCatalogue::kPrice200, S::kSingularityKey, &S::CanSingularity,
   &P::singularityIcon, &P::singularityMat, &U::singularityUnlocked, nullptr, N::kUnlockedPower, -1, -1},
  {Upgrade::Bomb, K::PowerUp, 200, ShopCatalogue::kPrice200, S::kBeamKey, &S::CanBeam,
   &P::bombIcon, &P::bombMat, &U::bombUnlocked, nullptr, N::kUnlockedPower, -1, -1},
}};
// clang-format on

}  // namespace

// The span views the static table, so no rows are copied and it stays valid as long as the program
// runs. Element i describes the item whose enum value is i.
std::span<const ShopCatalogue::Item> ShopCatalogue::Items() {
  return kItems;
}

// Accepts an unchecked number: 10 gives the Galaga row with price 150 and skinIndex 1, while -1
// and 18 give nullptr, so test the result before using it.
const ShopCatalogue::Item* ShopCatalogue::Find(int upgrade) {
  // Indexing a std::array checks no bounds, and the cast below would turn a negative number into a
  // huge index.
  if (upgrade < 0 || upgrade >= kUpgradeCount) return nullptr;
  // The caller gets a pointer into the table and owns nothing. A new item needs a higher
  // kUpgradeCount and a row at its enum position. With too few rows the table still compiles, but
  // the missing ones are zeroed and count as free, owned colours.
  return &kItems[static_cast<std::size_t>(upgrade)];
}

}  // namespace quorvel
