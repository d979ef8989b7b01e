#pragma once

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InterfaceRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace testsupport {

// An engine with a 1920×1080 screen (canvas units = pixels), one canvas, the scene's event
// system and a null backend to draw the interface into.
class UiFixture : public EngineFixture {
 public:
  UiFixture() {
    platform::Canvas::SetScreenSize(1920, 1080);
    canvas = &platform::UiFactory::CreateCanvas(*scene, "Canvas");
    events = &scene->System<platform::EventSystem>();
  }
  ~UiFixture() override { platform::Canvas::SetScreenSize(1920, 1080); }

  platform::Transform* root() { return &canvas->transform(); }

  // The screen centre of an element.
  static platform::Vector2 Centre(const platform::Component& c) {
    const platform::RectF r = c.gameObject().GetComponent<platform::RectTransform>()->screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  static platform::RectTransform& RectOf(const platform::Component& c) {
    return *c.gameObject().GetComponent<platform::RectTransform>();
  }

  // Draws the interface into the null backend and returns its Overlay layer.
  const platform::RenderQueue::Layer& Draw() {
    backend.BeginFrame(platform::Color::black());
    renderer.Draw(*scene);
    return backend.queue().layer(platform::RenderLayer::Overlay);
  }

  platform::Canvas* canvas = nullptr;
  platform::EventSystem* events = nullptr;
  platform::NullRenderBackend backend{1920, 1080};
  platform::InterfaceRenderer renderer{backend};
};

}  // namespace testsupport
