/*
 * Fetches the impulse source from its own object at Start and fires it on request; a Shaker call
 * before Start, with impulse unset, throws.
 */
#include "hazards/ImpulseShaker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/ImpulseSource.h"

namespace quorvel {

using namespace platform;

void ImpulseShaker::Start() {
  impulse = gameObject().GetComponent<ImpulseSource>();
}

void ImpulseShaker::Shaker(Vector3 _roughness) {
  if (!impulse) throw MissingReference("ImpulseShaker has no impulse source");
  impulse->defaultVelocity = _roughness;
  impulse->GenerateImpulse(shakeIntensity);
}

}  // namespace quorvel
