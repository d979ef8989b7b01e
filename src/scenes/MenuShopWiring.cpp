/*
 * Joins the menu's pages, look, settings, shop and colour customization to objects that other
 * builders made earlier. The pages come first because the look, settings and shop steps fill or
 * read them; the look follows, since the settings page is given its background. The colour targets
 * are then gathered, the customizer is built from them, the shop gets the customizer, and the
 * ambiance takes the shop's sliders. A missing main camera or post-processing volume stops the
 * build with an exception.
 */
#include "scenes/MenuShopWiring.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessVolume.h"
#include "run/BonusManager.h"
#include "run/PlayerHyperspace.h"
#include "run/PlayerShoot.h"
#include "run/ScoreManager.h"
#include "scenes/ControlSettingsSetup.h"
#include "scenes/CustomizationSetup.h"
#include "scenes/MainGameParts.h"
#include "scenes/MenuLookSetup.h"
#include "scenes/MenuSetup.h"
#include "scenes/PowerUpSetup.h"
#include "scenes/RunScreens.h"
#include "scenes/SettingsPageSetup.h"
#include "scenes/ShopSetup.h"

namespace quorvel {

using namespace platform;

MenuPages WireMenuAndShop(Scene& s, const Ship& ship, const Hud& hud, const RunScreens& screens,
                          SaveManager& profile, ScoreManager& score, const PowerUps& powerUps,
                          ObjectPooler& pooler, ControlSettingsScreen& controls) {
  MenuPages pages = BuildMenuPages(s, screens);
  // Both the look and the settings page are given this camera, so a scene without a tagged camera
  // object is refused before either is built.
  GameObject* cameraObject = s.FindWithTag(Camera::kMainCameraTag);
  if (!cameraObject) throw MissingReference("the scene's main camera");
  Camera* camera = cameraObject->GetComponent<Camera>();
  MenuLook look = BuildMenuLook(
      s, {.camera = camera, .profile = &profile, .pages = &pages, .pauseButton = hud.pauseButton});
  BuildSettingsPage(s, *pages.pages[MenuPages::kSettings],
                    {.controlsButton = screens.controlsButton,
                     .menu = &pages,
                     .content = {.camera = camera,
                                 .seekerHolder = SeekerHolder(pooler),
                                 .background = &look.background,
                                 .controls = &controls}});
  controls.panel->transform().SetAsLastSibling();  // it covers the pages

  // Collects everything a skin or colour set can repaint. Some entries are read through
  // ship.shoot, ship.hyperspace and score.bonus, so those must already be set when this runs.
  ColourTargets colours{
      .ship = ship.root,
      .hull = ship.hull,
      .flame = ship.flame,
      .muzzleCore = ship.shoot->bulletSingleCore.get(),
      .health = ship.health,
      .hyperspace = ship.hyperspace,
      .hyperspaceParticles = {ship.hyperspace->hyperTrailVFX.get()},
      .explosion = ship.explosion,
      .pooler = &pooler,
      .lives = hud.lives,
      .controls = hud.controls.touchButtons,
      .score = hud.score,
      .gain = hud.gain,
      .multiplier = hud.multiplier,
      .doubleMeter = hud.doubleMeter,
      .bonusParticles = score.bonus->ps.get(),
      .shield = ship.shield,
      .shieldPowerUp = powerUps.shield,
      .singularity = powerUps.singularity,
  };
  // The list already starts with the trail's particles, so two entered effects make three entries.
  // They have to be added before BuildCustomization receives the targets.
  for (ParticleSystem* p : ship.hyperspace->hyperEnteredVFX)
    colours.hyperspaceParticles.push_back(p);
  Customization looks = BuildCustomization(s, colours);
  ShopPage shop = BuildShopPage(s, *pages.pages[MenuPages::kShop],
                                {.profile = &profile,
                                 .customizer = looks.customizer,
                                 .playerSkins = looks.playerSkins,
                                 .locators = pages.locators});
  GameObject* volume = s.Find("Global Volume");
  if (!volume) throw MissingReference("the scene's post-processing volume");
  BuildAmbiance(s, *volume->GetComponent<PostProcessVolume>(), shop.ambianceSliders);
  return pages;
}

}  // namespace quorvel
