/*
 * Takes a creation number once, at construction, then joins the scene's WorldRenderer on enable
 * and leaves it on disable or, if still registered, on destruction.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Scene.h"
#include "platform/render/WorldRenderer.h"

namespace platform {

SpriteRenderer::SpriteRenderer() : creation_(WorldRenderer::NextCreationIndex()) {}

SpriteRenderer::~SpriteRenderer() {
  if (registry_) registry_->Remove(*this);
}

void SpriteRenderer::OnEnable() {
  scene().System<WorldRenderer>().Add(*this);
}

void SpriteRenderer::OnDisable() {
  if (registry_) registry_->Remove(*this);
}

}  // namespace platform
