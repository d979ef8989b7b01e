#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "assets/SoundBank.h"
#include "platform/app/EventPump.h"
#include "platform/app/FrameClock.h"
#include "platform/app/Window.h"
#include "platform/audio/Mixer.h"
#include "platform/backend/GameBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/SdlInput.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/InterfaceRenderer.h"
#include "scenes/Scenes.h"

namespace quorvel {

using namespace platform;

namespace {

// Taken while the program's statics are set up, just after the loader: start-up is timed from
// here to the first frame on screen.
const std::chrono::steady_clock::time_point kStartedAt = std::chrono::steady_clock::now();

void LogFirstFrame() {
  const std::chrono::duration<double, std::milli> took =
      std::chrono::steady_clock::now() - kStartedAt;
  char text[64];
  std::snprintf(text, sizeof text, "First frame presented after %.0f ms", took.count());
  Log::Info(text);
}

}  // namespace

int Application::Run(const AppOptions& options) {
  std::uint64_t seed = options.seed.value_or(FrameClock::EntropySeed());
  Random::InitState(seed);
  Log::Info("Quorvel starting (seed " + std::to_string(seed) + ")");

  if (!options.dataDir.empty()) DataDirectory::Set(options.dataDir);
  Log::Info("Data directory: " + DataDirectory::Path().string());

  std::unique_ptr<Window> window;
  if (!options.headless) {
    window = std::make_unique<Window>();
    Window::Options wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.renderer = options.renderer;
    if (!window->Open(wo)) {
      Log::Error("Cannot start the game window: " + window->error() +
                 ". Run with --headless to play without a display.");
      return 1;
    }
  }

  // Game controllers and keys come with the window's event pump.
  std::unique_ptr<SdlInput> input;
  if (window) input = std::make_unique<SdlInput>();

  // The mixer outlives the engine and every audio source in it. It is a silent one until its
  // device, opened once the first frame is out, is there.
  std::unique_ptr<Mixer> mixer;
  if (!options.headless) {
    mixer = std::make_unique<Mixer>();
    mixer->FollowGameClock();
  }
  Mixer::Install(mixer.get());

  Engine engine;
  engine.AddHook(FrameHook::EndOfFrame, [] { Preferences::Flush(); });
  if (mixer) engine.AddHook(FrameHook::EndOfFrame, [&mixer] { mixer->Poll(); });
  RegisterScenes(engine);
  const std::string start = options.scene.empty() ? std::string(kStartScene) : options.scene;
  if (!engine.HasScene(start)) {
    Log::Error("No scene named '" + start + "'");
    return 2;
  }

  long long frame = 0;
  bool lastFrame = false;
  std::unique_ptr<SdlRenderBackend> backend;
  std::unique_ptr<InterfaceRenderer> interface;
  if (window) {
    backend = std::make_unique<SdlRenderBackend>(window->renderer());
    interface = std::make_unique<InterfaceRenderer>(*backend);
    engine.AddHook(FrameHook::PlatformEvents, [] { EventPump::Pump(); });
    engine.AddHook(FrameHook::Render, [&] {
      DrawFrame(engine, *backend, *interface);
      backend->Composite();
      if ((lastFrame || EventPump::quitRequested()) && !options.screenshot.empty()) {
        if (window->SaveScreenshot(options.screenshot))
          Log::Info("Screenshot written to " + options.screenshot);
      }
      backend->Present();
      if (frame == 1) LogFirstFrame();
    });
  }
  engine.LoadSceneNow(start);

  FrameClock clock;
  constexpr double kHeadlessFrame = 1.0 / 60.0;
  constexpr double kLimiterFrame = 1.0 / 60.0;
  while (!lastFrame) {
    ++frame;
    lastFrame = (options.frames > 0 && frame >= options.frames) || EventPump::quitRequested();
    double dt = window ? clock.Lap() : kHeadlessFrame;
    engine.Tick(dt);
    if (frame == 1) {
      // Sound work starts behind the first frame, on the worker: the device probe first, then
      // the bank (effects, then music). The probe runs after every other SDL subsystem has
      // started, as their start-up is not safe alongside another thread's.
      if (mixer) mixer->OpenDeviceInBackground();
      SoundBank::Get().Start();
    }
    if (EventPump::quitRequested() && !lastFrame) lastFrame = true;
    if (window && !window->vsync()) clock.WaitUntilFrameEnd(kLimiterFrame);
  }
  Log::Info("Quorvel stopping after " + std::to_string(frame) + " frames");
  // The sound work stops first, so that the worker is free for what shutting down asks of it.
  SoundBank::Get().Stop();
  engine.Shutdown();
  // The backend client posts to this engine's queue: it goes before the engine does.
  GameBackend::Reset();
  Preferences::Close();
  interface.reset();
  backend.reset();
  Mixer::Install(nullptr);
  return 0;
}

}  // namespace quorvel
