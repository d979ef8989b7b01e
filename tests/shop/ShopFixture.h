/*
 * Builds a complete shop for tests and gives them shortcuts to look at it. A test calls Open with
 * a star count or a full record; this writes the save file, builds the game objects and the shop,
 * and runs one frame. BuildShop creates the components, links them to each other and keeps plain
 * pointers to the parts that tests check, which are null until Open has run. The helpers then read
 * the state back through those pointers, the shop catalogue and the sounds now playing.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "assets/SoundNames.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Typewriter.h"
#include "progress/ProgressFixture.h"
#include "services/AudioAlchemist.h"
#include "shop/Customizer.h"
#include "shop/GUIPainter.h"
#include "shop/ShopCatalogue.h"
#include "shop/UpgradeSelector.h"
#include "shop/UpgradeUnlocker.h"
#include "support/SoundProbe.h"

namespace shoptest {

// The shop on a real profile and save file: the painter with its 15 icons (each on a locked
// material), the detail panel with its texts, typewriters, button, badge and sliders, the
// unlocker with its 25 bursts and four skins, a colour-set applier on a one-sprite ship, and
// the sound player with the shop's sounds.
class ShopFixture : public progress_test::ProgressFixture {
 public:
  ShopFixture() {
    // Sounds run on the game clock, so they advance with the stepped frames and not with real
    // time, and a test can tell exactly when one ends.
    mixer.FollowGameClock();
    platform::Mixer::Install(&mixer);
  }
  void TearDown() override {
    ProgressFixture::TearDown();
    // The installed mixer is a member of this fixture, so it has to be taken out before the
    // fixture is destroyed. The base class tears down first, while it is still in place.
    platform::Mixer::Install(nullptr);
  }

  // Builds everything with the profile's file holding `stars` (and nothing owned), runs the
  // first frame.
  void Open(int stars = 0) {
    // Only the star count is set; the other fields keep the defaults of the record.
    quorvel::GameData record;
    record.stars = stars;
    Open(record);
  }
  void Open(const quorvel::GameData& record) {
    // The file is written before any object exists, so a load during the build or the first frame
    // already finds it. Call Open once per test: a second call would append another four skins,
    // and ActiveSkin would count both groups.
    WriteRecord(record);
    scene->BeginBuild();
    BuildGame(*scene);
    BuildShop();
    scene->EndBuild();
    Step();
  }

  platform::Image& Icon(quorvel::Upgrade u) {
    // The catalogue is searched by the number of the upgrade, and the entry names a field of the
    // painter through a pointer to member. The upgrade must be in the catalogue and have an icon,
    // since some entries have none.
    const quorvel::ShopCatalogue::Item* item = quorvel::ShopCatalogue::Find(static_cast<int>(u));
    return *(painter->*item->icon);
  }
  const std::shared_ptr<platform::Material>& UnlockedMat(quorvel::Upgrade u) {
    const quorvel::ShopCatalogue::Item* item = quorvel::ShopCatalogue::Find(static_cast<int>(u));
    // Returns a reference to the painter's own field, so it shows later changes and must not
    // outlive the painter.
    return painter->*item->unlockedMat;
  }
  static bool Sounding(std::string_view name) { return testsupport::SoundPlaying(name); }
  // Whether any of the shop's purchase sounds is playing.
  static bool AnyShopSound() {
    namespace N = quorvel::SoundNames;
    // The header sound is registered in BuildShop too but left out here, because it does not stand
    // for a purchase.
    for (auto n : {N::kUnlockedColor, N::kUnlockedRadiance, N::kUnlockedSkin, N::kUnlockedPower})
      if (Sounding(n)) return true;
    return false;
  }
  [[nodiscard]] int ActiveSkin() const {
    // -1 means that no skin is on. The first active one sets its index, and a further one turns
    // the result into -2, which then stays: with skins 0 and 2 on, the value goes from -1 to 0 to
    // -2.
    int active = -1;
    for (std::size_t i = 0; i < skins.size(); ++i)
      if (skins[i]->activeSelf()) active = active == -1 ? static_cast<int>(i) : -2;
    return active;  // -2: more than one
  }

  platform::Mixer mixer;
  quorvel::GUIPainter* painter = nullptr;
  quorvel::UpgradeSelector* selector = nullptr;
  quorvel::UpgradeUnlocker* unlocker = nullptr;
  quorvel::Customizer* customizer = nullptr;
  // One material shared by all the icons, so comparing an icon's material with this pointer tells
  // whether it is still locked.
  std::shared_ptr<platform::Material> locked = platform::Material::Create("Locked");
  platform::SpriteRenderer* hull = nullptr;
  platform::Text *name = nullptr, *description = nullptr, *buttonText = nullptr;
  platform::Text* stars = nullptr;
  platform::Text* price = nullptr;
  platform::Typewriter *nameType = nullptr, *descriptionType = nullptr, *buttonType = nullptr;
  platform::GameObject *button = nullptr, *badge = nullptr;
  std::array<platform::Slider*, 3> sliders{};
  std::vector<platform::GameObject*> skins;

 private:
  // Makes a particle system that stays still until something plays it, so one found playing was
  // started by the shop. It does not loop, and it runs on unscaled time, so a time scale of 0 does
  // not hold it.
  platform::ParticleSystem& Quiet(const std::string& n) {
    auto& ps = scene->CreateObject(n).AddComponent<platform::ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.useUnscaledTime = true;
    ps.bursts = {{0, 1}};
    return ps;
  }
  platform::Text& NewText(const std::string& n) {
    return scene->CreateObject(n).AddComponent<platform::Text>();
  }
  // Puts the typewriter on the same object as its text. At 1000 characters per second a frame of
  // 1/64 s covers about 15 characters, so the short texts used here are complete almost at once,
  // also while the game is paused.
  platform::Typewriter& Typed(platform::Text& t) {
    auto& w = t.gameObject().AddComponent<platform::Typewriter>();
    w.text = &t;
    w.useUnscaledTime = true;
    w.charactersPerSecond = 1000;
    return w;
  }

  // Creates the parts in the order in which they are needed: painter, customizer, selector,
  // unlocker. The selector and the unlocker point to each other, so both must exist before they
  // are linked. Everything is set before the first frame runs in Open.
  void BuildShop() {
    using namespace platform;
    using namespace quorvel;
    namespace N = SoundNames;
    auto& audio = scene->CreateObject("Audio").AddComponent<AudioAlchemist>();
    // The entries carry the names that the shop itself uses; Sounding looks for these same names.
    audio.soundSubjects = {
        {"Shop",
         {testsupport::ToneEntry(N::kUnlockedColor), testsupport::ToneEntry(N::kUnlockedRadiance),
          testsupport::ToneEntry(N::kUnlockedSkin), testsupport::ToneEntry(N::kUnlockedPower),
          testsupport::ToneEntry(N::kHeader)}}};

    GameObject& shop = scene->CreateObject("Shop");
    painter = &shop.AddComponent<GUIPainter>();
    painter->saveManager = profile;
    for (const ShopCatalogue::Item& item : ShopCatalogue::Items()) {
      // Some catalogue entries have no icon; for them there is no painter field to fill.
      if (!item.icon) continue;
      Image& icon = scene->CreateObject("Icon").AddComponent<Image>();
      icon.material = locked;
      painter->*item.icon = &icon;
      // Created only while the field is still empty, so entries that name the same field share one
      // material, called after the price of the first.
      if (!(painter->*item.unlockedMat))
        painter->*item.unlockedMat = Material::Create("Unlocked " + std::to_string(item.price));
    }

    customizer = &scene->CreateObject("Customizer").AddComponent<Customizer>();
    ColorSet* sets[] = {&customizer->blue,   &customizer->yellow, &customizer->green,
                        &customizer->purple, &customizer->red,    &customizer->white};
    int n = 0;
    for (ColorSet* set : sets) {
      // The counter goes up inside the name, so the colour below uses the next value: the first
      // set is Ship 0 with a red of 0.1, the last Ship 5 with 0.6. Each set can thus be told apart
      // by material and by colour.
      set->materialShip = Material::Create("Ship " + std::to_string(n++));
      set->spriteColor = Color(0.1f * static_cast<float>(n), 0.5f, 0.5f, 1);
    }
    hull = &scene->CreateObject("Hull").AddComponent<SpriteRenderer>();
    customizer->playerSprites = {hull};
    customizer->coreMaterial = Material::Create("Core");
    customizer->tieParticleMat = Material::Create("Tie");
    // The customizer gets four holders without children, so applying a set shows on the hull, the
    // texts and the single sprites alone.
    for (auto* holder : {&customizer->bulletsHolder, &customizer->magnetHolder,
                         &customizer->singuralityHolder, &customizer->singuralityIgnitionHolder})
      *holder = &scene->CreateObject("Holder").transform();
    customizer->scoreColor = &NewText("Score");
    customizer->scoreColorAquired = &NewText("Gain");
    customizer->bonusColor = &NewText("Bonus");
    customizer->bonusShootImg = &scene->CreateObject("Double").AddComponent<Image>();
    customizer->shieldSprite = &scene->CreateObject("Shield").AddComponent<SpriteRenderer>();

    selector = &shop.AddComponent<UpgradeSelector>();
    // Painter, selector and unlocker sit on the same object.
    unlocker = &shop.AddComponent<UpgradeUnlocker>();
    selector->upgradeUnlocker = unlocker;
    selector->saveManager = profile;
    name = &NewText("Name");
    description = &NewText("Description");
    selector->upgradeNameUI = name;
    selector->upgradeDescriptionUI = description;
    selector->upgradeIcon = &scene->CreateObject("Big Icon").AddComponent<Image>();
    nameType = &Typed(*name);
    descriptionType = &Typed(*description);
    button = &scene->CreateObject("Action");
    buttonText = &button->AddComponent<Text>();
    // A known starting text, which makes it visible whether the selector has written to the
    // button.
    buttonText->text = "Before";
    buttonType = &Typed(*buttonText);
    selector->nameEffect = nameType;
    selector->descriptionEffect = descriptionType;
    selector->purchaseEffect = buttonType;
    selector->buttonPurchlock = button;
    selector->buttonPurchlockText = buttonText;
    badge = &scene->CreateObject("Badge");
    price = &NewText("Price");
    selector->starsAmount = badge;
    selector->starsToUnlock = price;
    // The loop variable is a reference, so the slider is stored in the fixture's array and the
    // same pointer goes to the selector.
    for (auto& s : sliders) {
      s = &scene->CreateObject("Slider").AddComponent<Slider>();
      selector->ambianceSliders.push_back(s);
    }
    // One description per upgrade, with the number of the upgrade as its index. Name, text and
    // colour are all made from that number: entry 7 is Item 7 with a red of 0.07, so a wrong index
    // shows in each of them.
    for (int i = 0; i < kUpgradeCount; ++i)
      selector->upgradesUIConstructor.push_back(
          {.upgradeName = "Item " + std::to_string(i),
           .upgradeIconSprite = {},
           .upgradeDescription = "About item " + std::to_string(i),
           .textColor = Color(0.01f * static_cast<float>(i), 1, 1, 1),
           .iconMaterial = nullptr});

    unlocker->saveManager = profile;
    unlocker->guiPainter = painter;
    unlocker->customizer = customizer;
    // Closes the circle with the selector, which was given the unlocker above.
    unlocker->selector = selector;
    stars = &NewText("Stars");
    unlocker->currentStars = stars;
    // Walks through the burst fields by pointer to member and gives each its own system. They are
    // all named Burst, so find one through its field and not by name. A burst field added to the
    // unlocker has to be added here as well, or this fixture leaves it unset.
    for (ParticleSystem* UpgradeUnlocker::*fx : {&UpgradeUnlocker::yellowParticleUnlocked,
                                                 &UpgradeUnlocker::greenParticleUnlocked,
                                                 &UpgradeUnlocker::purpleParticleUnlocked,
                                                 &UpgradeUnlocker::redParticleUnlocked,
                                                 &UpgradeUnlocker::whiteParticleUnlocked,
                                                 &UpgradeUnlocker::blueApplied,
                                                 &UpgradeUnlocker::yellowApplied,
                                                 &UpgradeUnlocker::greenApplied,
                                                 &UpgradeUnlocker::purpleApplied,
                                                 &UpgradeUnlocker::redApplied,
                                                 &UpgradeUnlocker::whiteApplied,
                                                 &UpgradeUnlocker::saturationParticleUnlocked,
                                                 &UpgradeUnlocker::hueParticleUnlocked,
                                                 &UpgradeUnlocker::galagaUnlocked,
                                                 &UpgradeUnlocker::rocketUnlocked,
                                                 &UpgradeUnlocker::tieUnlocked,
                                                 &UpgradeUnlocker::magnetUnlocked,
                                                 &UpgradeUnlocker::lightSpeedUnlocked,
                                                 &UpgradeUnlocker::shieldUnlocked,
                                                 &UpgradeUnlocker::singularityUnlocked,
                                                 &UpgradeUnlocker::bombUnlocked,
                                                 &UpgradeUnlocker::defaultApplied,
                                                 &UpgradeUnlocker::galagaApplied,
                                                 &UpgradeUnlocker::rocketApplied,
                                                 &UpgradeUnlocker::tieApplied})
      unlocker->*fx = &Quiet("Burst");
    // The order sets the index that ActiveSkin reports: 0 for Default, 1 for Galaga, 2 for Rocket
    // and 3 for Tie. The unlocker gets the same objects in the same order.
    for (const char* s : {"Default", "Galaga", "Rocket", "Tie"}) {
      skins.push_back(&scene->CreateObject(s));
      unlocker->playerSkins.push_back(skins.back());
    }
    // Starts at 1 to leave the default skin on, so that exactly one skin is active when the shop
    // opens.
    for (std::size_t i = 1; i < skins.size(); ++i) skins[i]->SetActive(false);
  }
};

}  // namespace shoptest
