/*
 * Gives the shop icons of owned items their unlocked material. Start launches a routine that waits
 * kPaintDelay and then runs four passes, each asking the save profile about the catalogue items of
 * one kind. The passes and the Tint methods all end in Paint, which finds the item in
 * ShopCatalogue and reaches its icon and material through member pointers.
 */
#include "shop/GUIPainter.h"

#include "platform/ui/Image.h"
#include "progress/SaveManager.h"
#include "shop/ShopCatalogue.h"

namespace quorvel {

using namespace platform;

void GUIPainter::Start() {
  StartRoutine(PaintOwned());
}

Routine GUIPainter::PaintOwned() {
  co_await Seconds{kPaintDelay};
  // The passes run in sequence, so a missing icon that throws in one keeps the later ones from
  // running.
  EnableRadiance();
  EnableAmbiance();
  EnableSkins();
  EnablePowers();
}

void GUIPainter::Paint(int upgrade) {
  const ShopCatalogue::Item* item = ShopCatalogue::Find(upgrade);
  // An unknown number or an item that names no icon is skipped quietly; an icon that is named but
  // unset throws below.
  if (!item || !item->icon) return;
  Image* icon = this->*item->icon;
  if (!icon) throw MissingReference("the shop icon of item " + std::to_string(upgrade));
  // An item that names an icon must name an unlockedMat too, since this line reads through it.
  icon->material = this->*item->unlockedMat;
}

namespace {

// Walks the paid items of one kind in item order and paints each owned one.
void PaintOwnedOfKind(GUIPainter& painter, const SaveManager& profile, ShopCatalogue::Kind kind) {
  for (const ShopCatalogue::Item& item : ShopCatalogue::Items())
    if (item.kind == kind && item.owned && (profile.*item.owned)())
      painter.Paint(static_cast<int>(item.upgrade));
}

}  // namespace

void GUIPainter::EnableRadiance() {
  PaintOwnedOfKind(*this, *saveManager, ShopCatalogue::Kind::Colour);
}
void GUIPainter::EnableAmbiance() {
  PaintOwnedOfKind(*this, *saveManager, ShopCatalogue::Kind::Ambiance);
}
void GUIPainter::EnableSkins() {
  PaintOwnedOfKind(*this, *saveManager, ShopCatalogue::Kind::Skin);
}
void GUIPainter::EnablePowers() {
  PaintOwnedOfKind(*this, *saveManager, ShopCatalogue::Kind::PowerUp);
}

// The Tint methods paint without asking the profile, so the caller decides whether the item counts
// as owned.
void GUIPainter::TintYellow() {
  Paint(static_cast<int>(Upgrade::Yellow));
}
void GUIPainter::TintGreen() {
  Paint(static_cast<int>(Upgrade::Green));
}
void GUIPainter::TintPurple() {
  Paint(static_cast<int>(Upgrade::Purple));
}
void GUIPainter::TintRed() {
  Paint(static_cast<int>(Upgrade::Red));
}
void GUIPainter::TineWhite() {
  Paint(static_cast<int>(Upgrade::White));
}
void GUIPainter::TintSaturation() {
  Paint(static_cast<int>(Upgrade::Saturation));
}
void GUIPainter::TintHue() {
  Paint(static_cast<int>(Upgrade::Shift));
}
void GUIPainter::TintGalaga() {
  Paint(static_cast<int>(Upgrade::Galaga));
}
void GUIPainter::TintRocket() {
  Paint(static_cast<int>(Upgrade::Rocket));
}
void GUIPainter::TintTie() {
  Paint(static_cast<int>(Upgrade::Tie));
}
void GUIPainter::TintMagnet() {
  Paint(static_cast<int>(Upgrade::Magnet));
}
void GUIPainter::TintLightSpeed() {
  Paint(static_cast<int>(Upgrade::LightSpeed));
}
void GUIPainter::TintShield() {
  Paint(static_cast<int>(Upgrade::Shield));
}
void GUIPainter::TintSingularity() {
  Paint(static_cast<int>(Upgrade::Singularity));
}
void GUIPainter::TintBomb() {
  Paint(static_cast<int>(Upgrade::Bomb));
}

}  // namespace quorvel
