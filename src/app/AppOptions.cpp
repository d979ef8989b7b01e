/*
 * Turns the command line into an AppOptions in one left-to-right pass. An option that takes a
 * value consumes the argument after it, and the first bad one ends the parse with nullopt and a
 * message in error. A repeated option keeps its last value. Rules that involve two options are
 * checked after the loop, so their order on the command line does not matter.
 */
#include "app/AppOptions.h"

#include <charconv>

namespace quorvel {
namespace {

// Succeeds only when from_chars consumes the whole string: "12x" stops at the x and is refused, as
// are a leading space, a plus sign and a number too large for T. After a refusal `out` may still
// have changed ("12x" leaves 12), so callers must not use it.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

const char* AppOptions::Usage() {
  return "Usage: quorvel [options]\n"
         "  --headless            run without a window or audio device\n"
         "  --frames N            quit after N frames\n"
         "  --window WxH          window size in pixels (default 1280x720)\n"
         "  --fullscreen          fullscreen on the desktop's resolution\n"
         "  --data-dir DIR        where the save, settings and credentials live\n"
         "  --seed N              seed of the game's random generator\n"
         "  --screenshot FILE     write a PNG of the last frame before quitting\n"
         "  --renderer KIND       auto, software or accelerated\n"
         "  --backend URL         the game backend to use (also QUORVEL_BACKEND_URL); without\n"
         "                        one the game runs its own on this machine\n"
         "  --help                this text\n";
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args,
                                            std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the value is not read again as an option. The next
    // argument is taken whatever it looks like: "--frames --headless" tries "--headless" as the
    // number and fails there.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // Zero is refused because in the field it means no limit.
      if (!ParseNumber(v, o.frames) || o.frames <= 0) {
        error = "--frames takes a positive whole number, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      // "1280x720" splits at index 4 into "1280" and "720". The npos test must come first, as the
      // substr calls rely on x; a missing side, as in "1280x", gives an empty string, which
      // ParseNumber refuses.
      auto x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
          !ParseNumber(v.substr(x + 1), o.height) || o.width < 160 || o.height < 120 ||
          o.width > 16384 || o.height > 16384) {
        error = "--window takes WIDTHxHEIGHT (at least 160x120), not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      // An empty dataDir stands for "not given" elsewhere, so an explicit empty argument is an
      // error.
      if (o.dataDir.empty()) {
        error = "--data-dir needs a directory";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // Parsed as unsigned, so "-1" is refused. The optional is filled only on success, which
      // keeps seed 0 distinct from no seed.
      std::uint64_t seed = 0;
      if (!ParseNumber(v, seed)) {
        error = "--seed takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--renderer") {
      if (!value(v)) return std::nullopt;
      if (v == "auto") {
        o.renderer = platform::RendererChoice::Auto;
      } else if (v == "software") {
        o.renderer = platform::RendererChoice::Software;
      } else if (v == "accelerated") {
        o.renderer = platform::RendererChoice::Accelerated;
      } else {
        error = "--renderer takes auto, software or accelerated, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--backend") {
      if (!value(o.backendUrl)) return std::nullopt;
      if (!o.backendUrl.starts_with("http://") && !o.backendUrl.starts_with("https://")) {
        error = "--backend takes an http:// or https:// URL, not '" + o.backendUrl + "'";
        return std::nullopt;
      }
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot needs a window (drop --headless)";
    return std::nullopt;
  }
  return o;
}

}  // namespace quorvel
