/*
 * Builds the shop page in code from constant tables: rows of item tiles on the left, a detail
 * panel on the right, and particle bursts out in the world. An item's Upgrade value is the key
 * throughout, as it indexes the item table, the returned tile array and the selector's lists. A
 * tile click sends that value to the selector, which holds the panel's widgets; the action button
 * calls the unlocker, which reaches the selector, the painter and the bursts through pointers set
 * here. The three components are created first and their widgets are handed over once made, so the
 * page is ready for use only when the build function returns.
 */
#include "scenes/ShopSetup.h"

#include <memory>
#include <string>

#include "assets/GameShapes.h"
#include "assets/Shapes.h"
#include "assets/ShopShapes.h"
#include "menus/SwipeMenuLocators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneKit.h"
#include "shop/GUIPainter.h"
#include "shop/ShopCatalogue.h"
#include "shop/Upgrade.h"
#include "shop/UpgradeSelector.h"
#include "shop/UpgradeUnlocker.h"

namespace quorvel {

using namespace platform;

namespace {

// One shop item as the player sees it: tile, icon and the panel's texts.
struct ShopItemSpec {
  // The table is indexed by the numeric Upgrade value and not searched by this field, so the rows
  // must stand in the enum's order starting at zero. A row out of place would give a tile another
  // item's name, icon and colour.
  Upgrade item;
  // Shown as the panel's title, and also built into the names of the tile object and the item's
  // materials.
  const char* name;
  const char* description;
  const char* icon;
  Color color;  // the icon's colour and the panel's text colour
};

// clang-format off
constexpr std::array<ShopItemSpec, kUpgradeCount> kShopItems{{
  {.item = Upgrade::Blue, .name = "CYAN", .description = "The cold cyan glow every pilot starts with. Always yours.", .icon = shapes::kSwatch, .color = Color::Hex(0x3cf2ff)},
  {.item = Upgrade::Yellow, .name = "SOLAR", .description = "Gold trails and bullets that burn like solar flares.", .icon = shapes::kSwatch, .color = Color::Hex(0xffe45c)},
  {.item = Upgrade::Green, .name = "TOXIC", .description = "Acid-green neon for pilots who want to be seen.", .icon = shapes::kSwatch, .color = Color::Hex(0x5cff8a)},
  {.item = Upgrade::Purple, .name = "NEBULA", .description = "Deep violet light pulled from the heart of a nebula.", .icon = shapes::kSwatch, .color = Color::Hex(0xc77dff)},
  {.item = Upgrade::Red, .name = "CRIMSON", .description = "Red hull lights and bullets hot as a dying star.", .icon = shapes::kSwatch, .color = Color::Hex(0xff4f6a)},
  {.item = Upgrade::White, .name = "PLASMA", .description = "Pure white light: clean, bright and hard to miss.", .icon = shapes::kSwatch, .color = Color::Hex(0xf2f6ff)},
  {.item = Upgrade::Bloom, .name = "GLOW", .description = "Let bright lights bleed into a soft haze. Slide to taste.", .icon = shapes::kBloomIcon, .color = Color::Hex(0xfff2b0)},
  {.item = Upgrade::Saturation, .name = "SATURATION", .description = "Drain the colour out of space, or push it past neon.", .icon = shapes::kSaturationIcon, .color = Color::Hex(0xd0d8e8)},
  {.item = Upgrade::Shift, .name = "HUE SHIFT", .description = "Turn every colour of the field around the colour wheel.", .icon = shapes::kHueIcon, .color = Color::Hex(0xffffff)},
  {.item = Upgrade::Default_Skin, .name = "DART", .description = "The swept-wing dart you first flew. Always yours.", .icon = shapes::kShip, .color = Color::Hex(0x9fe8ff)},
  {.item = Upgrade::Galaga, .name = "CLAW", .description = "A broad fighter with forward claws and a split tail.", .icon = shapes::kShipGalaga, .color = Color::Hex(0x9fe8ff)},
  {.item = Upgrade::Rocket, .name = "ROCKET", .description = "A tall three-finned rocket with a round porthole.", .icon = shapes::kShipRocket, .color = Color::Hex(0x9fe8ff)},
  {.item = Upgrade::Tie, .name = "TWIN WING", .description = "A round cockpit slung between two tall hex wings.", .icon = shapes::kShipTie, .color = Color::Hex(0x9fe8ff)},
  {.item = Upgrade::Magnet, .name = "MAGNET", .description = "Stops the ship and drops a ring that pulls in every star it reaches.", .icon = shapes::kMagnetIcon, .color = Color::Hex(0xff8a8a)},
  {.item = Upgrade::LightSpeed, .name = "LIGHT SPEED", .description = "Your hyperspace jumps leave a wake that wrecks whatever it meets.", .icon = shapes::kLightSpeedIcon, .color = Color::Hex(0x8affff)},
  {.item = Upgrade::Shield, .name = "SHIELD", .description = "A force field that shrugs off every hit for a few seconds.", .icon = shapes::kShieldIcon, .color = Color::Hex(0x7db4ff)},
  {.item = Upgrade::Singularity, .name = "SINGULARITY", .description = "Fires a spark that collapses into a black hole and eats rocks.", .icon = shapes::kSingularityIcon, .color = Color::Hex(0xc77dff)},
  {.item = Upgrade::Bomb, .name = "SEISMIC CHARGE", .description = "Drops a charge whose blast ring flattens rocks and saucers.", .icon = shapes::kSeismicIcon, .color = Color::Hex(0xffb45c)},
}};
// clang-format on

// The tile rows of the page, by kind: heading, first item and count.
struct ShopRow {
  // Serves as both the heading's visible text and its object name.
  const char* heading;
  // A row covers count consecutive Upgrade values from here: AMBIANCE starts at Bloom, index 6,
  // and takes 6, 7 and 8.
  Upgrade first;
  int count;
  // The height of the tiles' centres; the heading goes headingLift above it, so COLOURS has its
  // tiles at 290 and its heading at 382.
  float y;
};
// The counts add up to 6 + 3 + 4 + 5 = 18, one tile for each item. An item that no row covers
// would get no tile and leave a null entry in the returned array.
constexpr std::array<ShopRow, 4> kShopRows{{
    {.heading = "COLOURS", .first = Upgrade::Blue, .count = 6, .y = 290},
    {.heading = "AMBIANCE", .first = Upgrade::Bloom, .count = 3, .y = 90},
    {.heading = "SKINS", .first = Upgrade::Default_Skin, .count = 4, .y = -110},
    {.heading = "POWER-UPS", .first = Upgrade::Magnet, .count = 5, .y = -310},
}};

// Positions are offsets from the centre of the parent. Those from nameAt to badgeAt are measured
// inside the panel, while the tiles, the panel itself and the star total are measured on the page.
struct ShopLayout {
  float tilesLeft;  // the first tile's centre
  float tileStep;
  Vector2 tileSize;
  Vector2 iconSize;
  float headingLift;  // a row's heading above its tiles
  float hoverScale;   // a tile under the pointer
  // With a width of 760 the panel spans x from 180 to 940. The sixth tile of a row is centred at
  // -860 + 5 * 150 = -110 and ends at -48, so a longer row soon runs into the panel.
  Vector2 panelAt;
  Vector2 panelSize;
  Color panelColor;  // see-through, so the purchase bursts behind it show
  Vector2 nameAt, nameSize;
  float nameFont;
  Vector2 iconAt, bigIconSize;
  Vector2 descriptionAt, descriptionSize;
  float descriptionFont;
  Vector2 actionAt, actionSize;
  // The same spot as the action button, so a slider and the button would overlap if both were
  // shown.
  Vector2 sliderAt, sliderSize;
  Vector2 badgeAt, badgeSize;
  Vector2 starsAt, starsSize;
  Color starColor;
  float lettersPerSecond;
};
constexpr ShopLayout kShopLayout{
    .tilesLeft = -860,
    .tileStep = 150,
    .tileSize = {124, 124},
    .iconSize = {92, 92},
    .headingLift = 92,
    .hoverScale = 1.12f,
    .panelAt = {560, -10},
    .panelSize = {760, 820},
    .panelColor = Color(0.10f, 0.12f, 0.22f, 0.55f),
    .nameAt = {0, 330},
    .nameSize = {700, 80},
    .nameFont = 58,
    .iconAt = {0, 170},
    .bigIconSize = {210, 210},
    .descriptionAt = {0, -10},
    .descriptionSize = {660, 150},
    .descriptionFont = 34,
    .actionAt = {0, -200},
    .actionSize = {340, 100},
    .sliderAt = {0, -200},
    .sliderSize = {560, 56},
    .badgeAt = {0, -320},
    .badgeSize = {240, 76},
    .starsAt = {-560, -430},
    .starsSize = {300, 76},
    .starColor = Color::Hex(0xffe45c),
    .lettersPerSecond = 45,
};

// The ambiance sliders' ranges, in the post-processing's units.
struct SliderRange {
  const char* name;
  float min, max;
};
// The order must match Bloom, Saturation, Shift in the item table and the indices documented for
// ShopPage::ambianceSliders, because the sliders are told apart by position alone.
constexpr std::array<SliderRange, 3> kAmbianceSliders{{
    {.name = "Bloom Slider", .min = 0, .max = 2},
    {.name = "Saturation Slider", .min = -100, .max = 100},
    {.name = "Hue Slider", .min = -180, .max = 180},
}};

// The locked look every paid tile starts with, and the panel icon's glow pulse.
constexpr Color kLockedTint{0.32f, 0.34f, 0.42f, 0.75f};
// The lower limit stays well above zero so that the pulse dims the icon without making it vanish.
constexpr float kGlowMin = 0.6f;
constexpr float kGlowMax = 1.0f;
constexpr float kGlowSwing = 1.5f;

// The purchase and apply bursts: which field, its colour. They play in the field behind the
// panel's big icon, on real time (the menu may be the pause screen).
struct FeedbackSpec {
  // A pointer to member, so that one loop can fill all of the unlocker's burst fields. A new burst
  // needs a field there and a row here.
  ParticleSystem* UpgradeUnlocker::*field;
  const char* name;
  Color color;
};
using U = UpgradeUnlocker;
// clang-format off
const std::array<FeedbackSpec, 25> kFeedbacks{{
  {&U::yellowParticleUnlocked, "yellowParticleUnlocked", Color::Hex(0xffe45c)},
  {&U::greenParticleUnlocked, "greenParticleUnlocked", Color::Hex(0x5cff8a)},
  {&U::purpleParticleUnlocked, "purpleParticleUnlocked", Color::Hex(0xc77dff)},
  {&U::redParticleUnlocked, "redParticleUnlocked", Color::Hex(0xff4f6a)},
  {&U::whiteParticleUnlocked, "whiteParticleUnlocked", Color::Hex(0xf2f6ff)},
  {&U::blueApplied, "blueApplied", Color::Hex(0x3cf2ff)},
  {&U::yellowApplied, "yellowApplied", Color::Hex(0xffe45c)},
  {&U::greenApplied, "greenApplied", Color::Hex(0x5cff8a)},
  {&U::purpleApplied, "purpleApplied", Color::Hex(0xc77dff)},
  {&U::redApplied, "redApplied", Color::Hex(0xff4f6a)},
  {&U::whiteApplied, "whiteApplied", Color::Hex(0xf2f6ff)},
  {&U::saturationParticleUnlocked, "saturationParticleUnlocked", Color::Hex(0xd0d8e8)},
  {&U::hueParticleUnlocked, "hueParticleUnlocked", Color::Hex(0xff5cf0)},
  {&U::galagaUnlocked, "galagaUnlocked", Color::Hex(0x9fe8ff)},
  {&U::rocketUnlocked, "rocketUnlocked", Color::Hex(0x9fe8ff)},
  {&U::tieUnlocked, "tieUnlocked", Color::Hex(0x9fe8ff)},
  {&U::magnetUnlocked, "magnetUnlocked", Color::Hex(0xff8a8a)},
  {&U::lightSpeedUnlocked, "lightSpeedUnlocked", Color::Hex(0x8affff)},
  {&U::shieldUnlocked, "shieldUnlocked", Color::Hex(0x7db4ff)},
  {&U::singularityUnlocked, "singularityUnlocked", Color::Hex(0xc77dff)},
  {&U::bombUnlocked, "bombUnlocked", Color::Hex(0xffb45c)},
  {&U::defaultApplied, "defaultApplied", Color::Hex(0x9fe8ff)},
  {&U::galagaApplied, "galagaApplied", Color::Hex(0x9fe8ff)},
  {&U::rocketApplied, "rocketApplied", Color::Hex(0x9fe8ff)},
  {&U::tieApplied, "tieApplied", Color::Hex(0x9fe8ff)},
}};
// clang-format on
// Where they burst (world units: behind the panel's big icon on a 16:9 screen) and how.
constexpr Vector3 kBurstAt{8.8f, 1.3f, 0};
constexpr BurstSpec kBurst{.count = 60, .speed = 6, .life = 1.1f, .size = 0.22f};

// Centres the element's anchor on its parent, then sets offset and size. The component's object
// must already have a RectTransform, since the lookup is used unchecked.
RectTransform& PlaceIn(Component& c, Vector2 at, Vector2 size) {
  auto* rt = c.gameObject().GetComponent<RectTransform>();
  rt->Place({0.5f, 0.5f}, at, size);
  return *rt;
}

// The text starts empty; headings are filled in by the caller, the panel's texts later on.
Text& PanelText(Scene& s, Transform& parent, const char* name, Vector2 at, Vector2 size,
                float font) {
  Text& t = UiFactory::CreateText(s, name, &parent, size, "", font);
  PlaceIn(t, at, size);
  return t;
}

Typewriter& AddTypewriter(Text& t) {
  auto& w = t.gameObject().AddComponent<Typewriter>();
  w.text = &t;
  w.charactersPerSecond = kShopLayout.lettersPerSecond;
  // Letters must keep appearing while game time is stopped, as the menu can be open over a paused
  // game.
  w.useUnscaledTime = true;
  return w;
}

// A star with a number beside it.
Text& StarCount(Scene& s, Transform& parent, const char* name, Vector2 at, Vector2 size) {
  // The box is split into a square star on the left and the number in the rest. For the 240 by 76
  // badge the star is centred at -120 + 38 = -82 and ends at -44; the number is centred at 38 with
  // width 164, so it runs from -44 to 120.
  RectTransform& box = UiFactory::CreateElement(s, name, &parent, size);
  box.Place({0.5f, 0.5f}, at, size);
  Image& star =
      UiFactory::CreateImage(s, "Star", &box.transform(), {size.y, size.y}, kShopLayout.starColor);
  star.sprite = Sprite::Named(shapes::kStar);
  star.raycastTarget = false;
  PlaceIn(star, {-size.x / 2 + size.y / 2, 0}, {size.y, size.y});
  Text& t = PanelText(s, box.transform(), "Amount", {size.y / 2, 0}, {size.x - size.y, size.y},
                      size.y * 0.7f);
  t.color = kShopLayout.starColor;
  // The caller gets the number, not the box; the box is its direct parent, which the page builder
  // relies on to hide the whole badge.
  return t;
}

std::shared_ptr<Material> Tinted(const std::string& name, Color tint) {
  auto m = Material::Create(name);
  m->SetColor(Material::kColor, tint);
  return m;
}

// The painter's unlocked materials, one per paid item (the three skins share one).
void GiveUnlockedMaterials(GUIPainter& p) {
  for (const ShopCatalogue::Item& item : ShopCatalogue::Items()) {
    // Items without a material slot in the painter are skipped.
    if (!item.unlockedMat) continue;
    std::shared_ptr<Material>& slot = p.*item.unlockedMat;
    // Skins point at the same slot, so the first one creates the material and the others find it
    // filled. That is why it is named "Skins" and not after one item.
    if (!slot) {
      const char* name = item.kind == ShopCatalogue::Kind::Skin
                             ? "Skins"
                             : kShopItems[static_cast<std::size_t>(item.upgrade)].name;
      // The tint is white and not the item's colour because the tile's Image already carries that
      // colour.
      slot = Tinted(std::string("Shop Owned ") + name, Color::white());
    }
  }
}

}  // namespace

// Listeners capture the components by reference. That holds after this function returns because
// the components live on the scene's objects, not in these locals.
ShopPage BuildShopPage(Scene& s, RectTransform& page, const ShopLinks& links) {
  const ShopLayout& L = kShopLayout;
  ShopPage r;
  Transform& root = page.transform();
  GameObject& shop = s.CreateObject("Shop", &root);
  shop.AddComponent<RectTransform>().Stretch();

  auto& painter = shop.AddComponent<GUIPainter>();
  painter.saveManager = links.profile;
  GiveUnlockedMaterials(painter);
  auto& unlocker = shop.AddComponent<UpgradeUnlocker>();
  auto& selector = shop.AddComponent<UpgradeSelector>();
  r.painter = &painter;
  r.unlocker = &unlocker;
  r.selector = &selector;
  // One material is shared by all the locked tiles, so changing its colour would change them all;
  // a single tile changes its look by being given a different material.
  const auto locked = Tinted("Shop Locked", kLockedTint);

  // The tiles, row by row.
  for (const ShopRow& row : kShopRows) {
    // The heading is centred at -860 + 2.5 * 150 = -485, the middle of a six-tile row, and shorter
    // rows use the same box so that the headings line up.
    Text& heading = PanelText(s, shop.transform(), row.heading,
                              {L.tilesLeft + 2.5f * L.tileStep, row.y + L.headingLift},
                              {6 * L.tileStep, 50}, 36);
    heading.text = row.heading;
    heading.color = UiFactory::kDim;
    for (int i = 0; i < row.count; ++i) {
      // For the third skin this is 9 + 2 = 11, the Rocket's place in the item table.
      const int value = static_cast<int>(row.first) + i;
      const ShopItemSpec& spec = kShopItems[static_cast<std::size_t>(value)];
      Button& tile = UiFactory::CreateButton(s, std::string("Item ") + spec.name, &shop.transform(),
                                             L.tileSize, "");
      PlaceIn(tile, {L.tilesLeft + static_cast<float>(i) * L.tileStep, row.y}, L.tileSize);
      Image& icon = UiFactory::CreateImage(s, "Icon", &tile.transform(), L.iconSize, spec.color);
      icon.sprite = Sprite::Named(spec.icon);
      // The icon covers most of the tile, so it must let the pointer through to the button
      // beneath.
      icon.raycastTarget = false;
      // The result is dereferenced at once, so the catalogue must list each value that the rows
      // cover.
      const ShopCatalogue::Item& item = *ShopCatalogue::Find(value);
      // Only items with an icon slot in the painter start locked, and the painter is given the
      // icon so it can change the look later. The rest show their own colour from the start.
      if (item.icon) {
        icon.material = locked;
        painter.*item.icon = &icon;
      }
      // The value is captured by copy, since it is a local of this loop pass and the click comes
      // much later.
      tile.onClick.AddListener([&selector, value] { selector.PickUpgrade(value); });
      auto& hover = tile.gameObject().AddComponent<EventTrigger>();
      Transform* t = &tile.transform();
      const float grow = L.hoverScale;
      hover.AddEntry(EventTriggerType::PointerEnter, [t, grow](PointerEventData&) {
        // Sets an absolute scale, so repeated enters do not add up. A tile grows from 124 to about
        // 139 wide, which still clears its neighbour 150 away.
        t->SetLocalScale({grow, grow, 1});
      });
      hover.AddEntry(EventTriggerType::PointerExit, [t](PointerEventData&) {
        t->SetLocalScale({1, 1, 1});
      });
      // Stored by item value, not by place in the row, so callers can look a tile up by Upgrade.
      r.items[static_cast<std::size_t>(value)] = &tile;
    }
  }

  // The detail panel.
  Image& panel =
      UiFactory::CreateImage(s, "Detail Panel", &shop.transform(), L.panelSize, L.panelColor);
  PlaceIn(panel, L.panelAt, L.panelSize);
  Transform& p = panel.transform();
  Text& name = PanelText(s, p, "Upgrade Name", L.nameAt, L.nameSize, L.nameFont);
  Image& bigIcon = UiFactory::CreateImage(s, "Upgrade Icon", &p, L.bigIconSize);
  PlaceIn(bigIcon, L.iconAt, L.bigIconSize);
  bigIcon.raycastTarget = false;
  Text& description =
      PanelText(s, p, "Upgrade Description", L.descriptionAt, L.descriptionSize, L.descriptionFont);
  description.wordWrap = true;
  Button& action = UiFactory::CreateButton(s, "Action Button", &p, L.actionSize, "Apply");
  PlaceIn(action, L.actionAt, L.actionSize);
  // Relies on the factory naming the button's label child "Text"; neither the child nor its
  // component is checked.
  Text& actionText = *action.transform().Find("Text")->gameObject().GetComponent<Text>();
  // One button serves whichever item is picked, so no item is passed along; the unlocker has the
  // selector to ask.
  action.onClick.AddListener([&unlocker] { unlocker.UnlcokerFunc(); });
  Text& price = StarCount(s, p, "Price Badge", L.badgeAt, L.badgeSize);
  GameObject& badge = price.transform().parent()->gameObject();
  for (std::size_t i = 0; i < kAmbianceSliders.size(); ++i) {
    Slider& slider = UiFactory::CreateSlider(s, kAmbianceSliders[i].name, &p, L.sliderSize);
    PlaceIn(slider, L.sliderAt, L.sliderSize);
    slider.minValue = kAmbianceSliders[i].min;
    slider.maxValue = kAmbianceSliders[i].max;
    // Hidden at first because all three sliders share the action button's place.
    slider.gameObject().SetActive(false);
    r.ambianceSliders[i] = &slider;
    selector.ambianceSliders.push_back(&slider);
  }
  r.currentStars = &StarCount(s, shop.transform(), "Shop Stars", L.starsAt, L.starsSize);
  r.actionButton = &action.gameObject();

  // The panel's big icon: the item's colour, glowing and pulsing.
  selector.pingPongClass = {.matString = std::string(Material::kAlpha),
                            .minValue = kGlowMin,
                            .maxValue = kGlowMax,
                            .bouncer = kGlowSwing};
  // Each pass appends to both lists, keeping index and Upgrade value equal. Both entries hold the
  // same glow material, so a pulse written through pingPongMats shows on the icon drawn with
  // iconMaterial.
  for (const ShopItemSpec& spec : kShopItems) {
    auto glow = Tinted(std::string("Shop Glow ") + spec.name, spec.color);
    glow->EnableKeyword(Material::kGhostOn);
    selector.pingPongMats.push_back(glow);
    selector.upgradesUIConstructor.push_back({.upgradeName = spec.name,
                                              .upgradeIconSprite = Sprite::Named(spec.icon),
                                              .upgradeDescription = spec.description,
                                              .textColor = spec.color,
                                              .iconMaterial = glow});
  }
  // The selector and the unlocker point at each other without owning; both sit on the "Shop"
  // object, so they share its lifetime.
  selector.upgradeUnlocker = &unlocker;
  selector.saveManager = links.profile;
  selector.upgradeNameUI = &name;
  selector.upgradeDescriptionUI = &description;
  selector.upgradeIcon = &bigIcon;
  selector.nameEffect = &AddTypewriter(name);
  selector.descriptionEffect = &AddTypewriter(description);
  selector.purchaseEffect = &AddTypewriter(actionText);
  selector.buttonPurchlock = &action.gameObject();
  selector.buttonPurchlockText = &actionText;
  // The whole badge, to show or hide star and number together; starsToUnlock is just the number
  // inside it.
  selector.starsAmount = &badge;
  selector.starsToUnlock = &price;

  // The unlocker and its bursts.
  unlocker.saveManager = links.profile;
  unlocker.guiPainter = &painter;
  unlocker.customizer = links.customizer;
  unlocker.selector = &selector;
  unlocker.currentStars = r.currentStars;
  unlocker.playerSkins = links.playerSkins;
  // Created without a parent, unlike the rest of the page, because its position is in world units
  // and not in the page's layout.
  GameObject& bursts = s.CreateObject("Shop Feedbacks");
  bursts.transform().SetPosition(kBurstAt);
  for (const FeedbackSpec& f : kFeedbacks) {
    ParticleSystem& ps = AddBurstEffect(bursts, f.name, f.color, kBurst);
    ps.useUnscaledTime = true;
    unlocker.*f.field = &ps;
  }

  // Entering the shop page opens it on the first item, with the first tile lit.
  if (SwipeMenuLocators* loc = links.locators) {
    loc->upgradeSelector = &selector;
    loc->blueButton = r.items[0];
  }
  // Until then the panel shows the first item as the scene builds it.
  selector.upgradesUIConstructor.front().BuildUI(name, bigIcon, description);
  // The first item is free, so there is no price to show yet.
  badge.SetActive(false);
  return r;
}

}  // namespace quorvel
