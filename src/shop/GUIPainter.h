#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Image;
class Material;
}  // namespace platform

namespace quorvel {

class SaveManager;
struct ShopCatalogue;

// The owned look of the shop's icons: shortly after each load every owned item's icon takes its
// unlocked material; the purchase sets the same pair at once.
class GUIPainter : public platform::Component {
 public:
  static constexpr float kPaintDelay = 0.4f;

  platform::Ref<SaveManager> saveManager;

  platform::Image* yellowIcon = nullptr;
  platform::Image* greenIcon = nullptr;
  platform::Image* purpleIcon = nullptr;
  platform::Image* redIcon = nullptr;
  platform::Image* whiteIcon = nullptr;
  platform::Image* saturationIcon = nullptr;
  platform::Image* hueIcon = nullptr;
  platform::Image* galagaIcon = nullptr;
  platform::Image* rocketIcon = nullptr;
  platform::Image* tieIcon = nullptr;
  platform::Image* magnetIcon = nullptr;
  platform::Image* lightSpeedIcon = nullptr;
  platform::Image* shieldIcon = nullptr;
  platform::Image* singularityIcon = nullptr;
  platform::Image* bombIcon = nullptr;

  std::shared_ptr<platform::Material> yellowMat, greenMat, purpleMat, redMat, whiteMat;
  std::shared_ptr<platform::Material> saturationMat, hueMat;
  std::shared_ptr<platform::Material> skinsMat;
  std::shared_ptr<platform::Material> magnetMat, lightspeedMat, shieldMat, singularityMat, bombMat;

  void Start() override;

  void EnableRadiance();
  void EnableAmbiance();
  void EnableSkins();
  void EnablePowers();

  void TintYellow();
  void TintGreen();
  void TintPurple();
  void TintRed();
  void TineWhite();
  void TintSaturation();
  void TintHue();
  void TintGalaga();
  void TintRocket();
  void TintTie();
  void TintMagnet();
  void TintLightSpeed();
  void TintShield();
  void TintSingularity();
  void TintBomb();

  // Gives the item's icon its unlocked material (a missing icon is a scene fault).
  void Paint(int upgrade);

 private:
  platform::Routine PaintOwned();
};

}  // namespace quorvel
