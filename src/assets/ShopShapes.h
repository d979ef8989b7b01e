#pragma once

#include "platform/render/ShapeLibrary.h"

namespace quorvel::shapes {

// The ship's three bought skins (the default is kShip), about 1.1 units long, nose up.
inline constexpr const char* kShipGalaga = "shipGalaga";
inline constexpr const char* kShipRocket = "shipRocket";
inline constexpr const char* kShipTie = "shipTie";
// Shop icons, about one unit across.
inline constexpr const char* kSwatch = "shopSwatch";
inline constexpr const char* kBloomIcon = "shopBloom";
inline constexpr const char* kSaturationIcon = "shopSaturation";
inline constexpr const char* kHueIcon = "shopHue";
// (The other power-ups show the heads-up display's own icons of GameShapes.h.)
inline constexpr const char* kLightSpeedIcon = "shopLightSpeed";
// The field's seismic charge and black hole.
inline constexpr const char* kSeismicCharge = "seismicCharge";
inline constexpr const char* kSeismicRing = "seismicRing";
inline constexpr const char* kSingularityCore = "singularityCore";
inline constexpr const char* kSingularitySpark = "singularitySpark";

// Registers the skins, the shop icons and the two power-up pictures, once per library.
void RegisterShopShapes(platform::ShapeLibrary& library);

}  // namespace quorvel::shapes
