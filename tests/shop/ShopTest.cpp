/*
 * Drives the shop's panel the way a player would: a pick on the selector, then a press of the
 * unlocker, after which the effects are checked in the profile, the save file, the preferences and
 * the interface objects. The selection passes from selector to unlocker, so a pick has to come
 * before the press that acts on it. A press on an unowned item buys it if the stars suffice, and a
 * press on an owned one applies it. Time scale is global state, so tests that stop it set it back
 * to 1 at their end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Time.h"
#include "platform/input/Keyboard.h"
#include "platform/storage/Preferences.h"
#include "progress/PreferenceKeys.h"
#include "shop/ShopFixture.h"
#include "shop/Upgrade.h"

using namespace platform;
using namespace quorvel;

namespace {

using U = Upgrade;
using G = GameData;
using Fx = ParticleSystem* UpgradeUnlocker::*;
namespace N = SoundNames;

class ShopTest : public shoptest::ShopFixture {
 public:
  // The action button pressed on an item, as the panel would select it.
  void Press(U item) {
    // The pick comes first because it sets the unlocker's current item; pressing without it would
    // act on whatever was selected before.
    selector->PickUpgrade(static_cast<int>(item));
    unlocker->UnlcokerFunc();
  }
};

// Every item: its price, the member of the save file its purchase sets, what pressing the
// button again applies, and the feedback of the purchase.
TEST_F(ShopTest, TheCatalogueBuysAndAppliesEveryItem) {
  struct Row {
    U item;
    int price;
    bool G::*saved;  // nullptr: free
    int radiance;    // "Radiance" stored by applying, or -1
    int skin;        // the skin left alone active by applying, or -1
    // Pointer to a member of the unlocker. Free rows hold nullptr here, and it is dereferenced
    // only inside the branch that checks r.saved.
    Fx bought;       // burst of the purchase
    std::string_view sound;
  };
  // clang-format off
  const Row rows[] = {
    {U::Blue, 0, nullptr, 0, -1, nullptr, {}},
    {U::Yellow, 50, &G::yellow, 1, -1, &UpgradeUnlocker::yellowParticleUnlocked, N::kUnlockedColor},
    {U::Green, 50, &G::green, 2, -1, &UpgradeUnlocker::greenParticleUnlocked, N::kUnlockedColor},
    {U::Purple, 50, &G::purple, 3, -1, &UpgradeUnlocker::purpleParticleUnlocked, N::kUnlockedColor},
    {U::Red, 50, &G::red, 4, -1, &UpgradeUnlocker::redParticleUnlocked, N::kUnlockedColor},
    {U::White, 50, &G::white, 5, -1, &UpgradeUnlocker::whiteParticleUnlocked, N::kUnlockedColor},
    {U::Bloom, 0, nullptr, -1, -1, nullptr, {}},
    {U::Saturation, 100, &G::saturation, -1, -1, &UpgradeUnlocker::saturationParticleUnlocked, N::kUnlockedRadiance},
    {U::Shift, 100, &G::hueShift, -1, -1, &UpgradeUnlocker::hueParticleUnlocked, N::kUnlockedRadiance},
    {U::Default_Skin, 0, nullptr, -1, 0, nullptr, {}},
    {U::Galaga, 150, &G::galaga, -1, 1, &UpgradeUnlocker::galagaUnlocked, N::kUnlockedSkin},
    {U::Rocket, 150, &G::rocket, -1, 2, &UpgradeUnlocker::rocketUnlocked, N::kUnlockedSkin},
    {U::Tie, 150, &G::tie, -1, 3, &UpgradeUnlocker::tieUnlocked, N::kUnlockedSkin},
    {U::Magnet, 50, &G::magnet, -1, -1, &UpgradeUnlocker::magnetUnlocked, N::kUnlockedPower},
    {U::LightSpeed, 200, &G::lightSpeed, -1, -1, &UpgradeUnlocker::lightSpeedUnlocked, N::kUnlockedPower},
    {U::Shield, 200, &G::shield, -1, -1, &UpgradeUnlocker::shieldUnlocked, N::kUnlockedPower},
    {U::Singularity, 200, &G::singularity, -1, -1, &UpgradeUnlocker::singularityUnlocked, N::kUnlockedPower},
    {U::Bomb, 200, &G::beam, -1, -1, &UpgradeUnlocker::bombUnlocked, N::kUnlockedPower},
  };
  // clang-format on
  Open(5000);
  // The rows share one profile, so purchases and applied looks accumulate in table order. All
  // prices add up to 1750, so the 5000 stars never run short.
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.item));
    const ShopCatalogue::Item& item = *ShopCatalogue::Find(static_cast<int>(r.item));
    testsupport::HushSounds();
    // 99 lies outside the 0 to 5 the table expects, so a write to the preference shows up, and so
    // does the lack of one.
    Preferences::SetInt(PreferenceKeys::kRadiance, 99);
    // Read before any purchase, so that before - r.price holds after both presses; for a free item
    // the price is 0 and the balance must stay as it was.
    const int before = profile->Stars();
    if (r.saved) {
      // Buying: paid, flagged in the file, the icon lit, the burst and the sound.
      EXPECT_FALSE(ShopCatalogue::IsOwned(item, *profile));
      Press(r.item);
      EXPECT_EQ(profile->Stars(), before - r.price);
      EXPECT_EQ(stars->text, std::to_string(before - r.price));
      // ASSERT rather than EXPECT, because the next lines dereference the optional.
      ASSERT_TRUE(FileRecord().has_value());
      EXPECT_TRUE((*FileRecord()).*r.saved);
      EXPECT_EQ(FileRecord()->stars, before - r.price);
      EXPECT_TRUE(ShopCatalogue::IsOwned(item, *profile));
      EXPECT_EQ(Icon(r.item).material, UnlockedMat(r.item));
      // The parentheses are needed: ->* binds more loosely than ->, so without them isPlaying
      // would be looked up on r.bought itself.
      EXPECT_TRUE((unlocker->*r.bought)->isPlaying());
      EXPECT_TRUE(Sounding(r.sound));
      EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kRadiance), 99) << "buying applies nothing";
    }
    // Pressing again (or at once for a free item): applying, never paying.
    const int skinBefore = ActiveSkin();
    // Hushed a second time, or the sound of the purchase just made would fail the check that
    // applying is silent.
    testsupport::HushSounds();
    Press(r.item);
    EXPECT_EQ(profile->Stars(), before - r.price);
    EXPECT_FALSE(AnyShopSound());
    // Green must turn the 99 into 2, while Magnet, whose radiance is -1, must leave the 99 alone.
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kRadiance), r.radiance >= 0 ? r.radiance : 99);
    // An item that is no skin keeps the active one: after Tie has made skin 3 active, the Magnet
    // row still expects 3.
    EXPECT_EQ(ActiveSkin(), r.skin >= 0 ? r.skin : skinBefore);
  }
  // White is the last row with a radiance, so the hull must have kept its material through the
  // skins and powers applied after it.
  EXPECT_EQ(hull->sharedMaterial, customizer->white.materialShip) << "the last set applied";
}

TEST_F(ShopTest, FortyNineStarsBuyNothingAndFiftyBuyYellow) {
  Open(49);
  // The whole file is kept as text, so a refused purchase that rewrote any part of it differently
  // would be noticed.
  const std::string fileBefore = progress_test::Slurp(SaveFile());
  const Color scoreColour = customizer->scoreColor->color;
  selector->PickUpgrade(static_cast<int>(U::Yellow));
  unlocker->UnlcokerFunc();
  EXPECT_FALSE(profile->CanTintYellow());
  EXPECT_EQ(profile->Stars(), 49);
  EXPECT_EQ(buttonText->text, "Obtain");
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(stars->text, "");
  EXPECT_EQ(Icon(U::Yellow).material, locked);
  EXPECT_FALSE(unlocker->yellowParticleUnlocked->isPlaying());
  EXPECT_FALSE(AnyShopSound());
  EXPECT_EQ(progress_test::Slurp(SaveFile()), fileBefore);

  // Only the balance changes; nothing is picked again, so the second press acts on the Yellow
  // still selected. 50 - 50 leaves 0, which the label must show as "0" rather than stay empty.
  profile->stars = 50;
  unlocker->UnlcokerFunc();
  EXPECT_TRUE(profile->CanTintYellow());
  EXPECT_EQ(profile->Stars(), 0);
  EXPECT_EQ(buttonText->text, "Apply");
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(stars->text, "0");
  EXPECT_EQ(Icon(U::Yellow).material, UnlockedMat(U::Yellow));
  EXPECT_TRUE(unlocker->yellowParticleUnlocked->isPlaying());
  EXPECT_TRUE(Sounding(N::kUnlockedColor));
  EXPECT_EQ(customizer->scoreColor->color, scoreColour) << "bought, not yet applied";
}

// The panel per item, owned or not: button, its text, badge, price and the slider shown.
TEST_F(ShopTest, ThePanelShowsEachItemsState) {
  struct Row {
    U item;
    bool owned;
    bool button;
    const char* text;  // nullptr: left as it was
    bool badge;
    const char* price;
    // Index into sliders. With -1 the comparison i == r.slider fails for 0, 1 and 2, so all three
    // must be hidden.
    int slider;
  };
  // clang-format off
  const Row rows[] = {
    {U::Blue, true, true, "Apply", false, nullptr, -1},
    {U::Default_Skin, true, true, "Apply", false, nullptr, -1},
    {U::Bloom, true, false, nullptr, false, nullptr, 0},
    {U::Yellow, false, true, "Obtain", true, "50", -1},
    {U::White, true, true, "Apply", false, nullptr, -1},
    {U::Saturation, false, true, "Obtain", true, "100", -1},
    {U::Saturation, true, false, nullptr, false, nullptr, 1},
    {U::Shift, true, false, nullptr, false, nullptr, 2},
    {U::Rocket, false, true, "Obtain", true, "150", -1},
    {U::Tie, true, true, "Apply", false, nullptr, -1},
    {U::Magnet, false, true, "Obtain", true, "50", -1},
    {U::Magnet, true, false, nullptr, false, nullptr, -1},
    {U::Bomb, false, true, "Obtain", true, "200", -1},
    {U::Singularity, true, false, nullptr, false, nullptr, -1},
  };
  // clang-format on
  Open();
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.item));
    const ShopCatalogue::Item& item = *ShopCatalogue::Find(static_cast<int>(r.item));
    // A blank record for each row, so that items granted to earlier rows do not count as owned
    // here.
    profile->LoadData(GameData{});
    if (r.owned && !item.key.empty()) profile->SkillActivator(std::string(item.key));
    // The text, price and sliders are put in a state the selection must either change or leave.
    // "Earlier" surviving proves the text was not touched, and sliders that all start shown prove
    // that the selection hides the others.
    buttonText->text = "Earlier";
    price->text = "";
    for (Slider* s : sliders) s->gameObject().SetActive(true);
    selector->PickUpgrade(static_cast<int>(r.item));
    EXPECT_EQ(button->activeSelf(), r.button);
    EXPECT_EQ(buttonText->text, r.text ? r.text : "Earlier");
    EXPECT_EQ(badge->activeSelf(), r.badge);
    EXPECT_EQ(price->text, r.price ? r.price : "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sliders[i]->gameObject().activeSelf(), i == r.slider);
    EXPECT_EQ(name->text, "Item " + std::to_string(static_cast<int>(r.item)));
    EXPECT_EQ(unlocker->upgrades, r.item);
  }
}

// The 100 stars are exactly the price. There is no second pick after the purchase, so the press
// itself has to refresh the panel.
TEST_F(ShopTest, RightAfterSaturationIsBoughtItsSliderStandsInTheButtonsPlace) {
  Open(100);
  selector->PickUpgrade(static_cast<int>(U::Saturation));
  unlocker->UnlcokerFunc();
  EXPECT_TRUE(sliders[1]->gameObject().activeSelf());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(ShopTest, PicksOutsideTheCatalogueChangeNothing) {
  Open();
  selector->PickUpgrade(static_cast<int>(U::Rocket));
  // 18 equals the number of rows in the catalogue table above, and -1 lies below zero. Both must
  // leave the earlier Rocket selection and its pending routine in place.
  for (int pick : {18, -1}) {
    SCOPED_TRACE(pick);
    selector->PickUpgrade(pick);
    EXPECT_EQ(selector->selectedUpgrade, U::Rocket);
    EXPECT_EQ(unlocker->upgrades, U::Rocket);
    EXPECT_EQ(selector->runningRoutineCount(), 1) << "the text effect still waits";
  }
}

// The texts replay 0.1 s of real time after a selection; a second selection within that time
// drops the first one's replay. Neither waits on the time scale.
TEST_F(ShopTest, TextsReplayOnceAfterTheLastOfTwoQuickSelections) {
  Open();
  // With scaled time stopped, a wait counted in scaled time would never end and the final check
  // would fail.
  Time::SetTimeScale(0);
  nameType->charactersPerSecond = 1;  // a replay stays visible for seconds
  // Ends any typing in progress, so isTyping can turn true again only through a replay.
  nameType->Finish();
  const auto restarted = [&] { return nameType->isTyping(); };
  selector->PickUpgrade(static_cast<int>(U::Yellow));
  // The picks fall at 0 and 0.0625 s. At 0.125 s the first replay would be due but the second has
  // waited only 0.0625 s, so typing then would mean the first was not dropped. At 0.1875 s the
  // second has waited 0.125 s and must have run.
  StepSeconds(0.0625);
  selector->PickUpgrade(static_cast<int>(U::Green));
  StepSeconds(0.0625);  // 0.125 s after the first
  EXPECT_FALSE(restarted());
  StepSeconds(0.0625);  // past 0.1 s after the second
  EXPECT_TRUE(restarted());
  EXPECT_EQ(name->text, "Item 2");
  Time::SetTimeScale(1);
}

TEST_F(ShopTest, TheFreezeKeyStopsTimeOnlyWithPulsedMaterials) {
  Open();
  // Down for one frame and up for the next, so that each call counts as a new press.
  auto pressSpace = [&] {
    Keyboard::SetKey(Key::Space, true);
    Step();
    Keyboard::SetKey(Key::Space, false);
    Step();
  };
  pressSpace();
  EXPECT_EQ(Time::timeScale(), 1.0f) << "no pulsed material, no freeze";
  selector->pingPongMats = {Material::Create("Pulsed")};
  pressSpace();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  pressSpace();
  EXPECT_EQ(Time::timeScale(), 0.0f) << "and the panel never sets it back";
  Time::SetTimeScale(1);
}

TEST_F(ShopTest, OwnedIconsLightUpAtFourTenthsOfASecond) {
  GameData record;
  record.galaga = record.tie = record.beam = record.purple = record.hueShift = true;
  Open(record);
  // 0.375 s falls just short of 0.4 s, and the further 0.0625 s makes 0.4375 s, just past it.
  StepSeconds(0.375);
  EXPECT_EQ(Icon(U::Galaga).material, locked) << "not yet";
  StepSeconds(0.0625);
  for (U owned : {U::Galaga, U::Tie, U::Bomb, U::Purple, U::Shift})
    EXPECT_EQ(Icon(owned).material, UnlockedMat(owned)) << static_cast<int>(owned);
  EXPECT_EQ(UnlockedMat(U::Galaga), UnlockedMat(U::Tie)) << "the skins share one";
  // Items missing from the record must still be locked after the same delay, so lighting every
  // icon would not pass.
  for (U lockedItem : {U::Rocket, U::Yellow, U::Saturation, U::Magnet, U::Singularity})
    EXPECT_EQ(Icon(lockedItem).material, locked) << static_cast<int>(lockedItem);
}

// A game that stops between the payment and the unlock must not find a file that has lost the
// stars but not given the item: the file holds the state before the purchase, or after it.
TEST_F(ShopTest, APurchaseReachesTheFileWholeOrNotAtAll) {
  class Watcher : public services_test::RecordingServices {
   public:
    explicit Watcher(ShopTest& t) : t_(t) {}
    // Reads the file at the moment the achievement is reported, then hands the call on to the base
    // class so that it is still recorded. A later report would overwrite the snapshot.
    void ReportProgress(std::string_view id, double progress, LifeToken owner,
                        std::function<void(bool)> done) override {
      midway = t_.FileRecord();  // the unlock is under way: its achievement goes out
      RecordingServices::ReportProgress(id, progress, std::move(owner), std::move(done));
    }
    std::optional<GameData> midway;

   private:
    ShopTest& t_;
  };
  Open(150);
  auto watcher = std::make_unique<Watcher>(*this);
  // Install takes ownership, so this plain pointer is kept to read the snapshot afterwards; it is
  // valid only while the watcher stays installed.
  Watcher* w = watcher.get();
  GameServices::Install(std::move(watcher));
  selector->PickUpgrade(static_cast<int>(U::Galaga));
  unlocker->UnlcokerFunc();
  // Without a report during the purchase there would be no snapshot, and the checks below would
  // have nothing to read.
  ASSERT_TRUE(w->midway.has_value());
  // Payment saved on its own would show here as 0 stars without the skin. Afterwards both halves
  // must be in the file: 150 - 150 = 0 stars, and galaga set.
  EXPECT_EQ(w->midway->stars, 150) << "midway the file still holds the state before";
  EXPECT_FALSE(w->midway->galaga);
  EXPECT_EQ(FileRecord()->stars, 0);
  EXPECT_TRUE(FileRecord()->galaga);
}

}  // namespace
