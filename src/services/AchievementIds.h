#pragma once

#include <span>
#include <string_view>

namespace quorvel {

// The identifiers of the game's 22 achievements, as the game-services deployment knows them.
// This table is the one place their values are written; everything else names the constants.
class AchievementIds {
 public:
  static constexpr std::string_view achievement_yellow_neon = "QRVLACH01YELLOWNEO";
  static constexpr std::string_view achievement_green_neon = "QRVLACH02GREENNEON";
  static constexpr std::string_view achievement_purple_neon = "QRVLACH03PURPLENEO";
  static constexpr std::string_view achievement_red_neon = "QRVLACH04REDNEONXX";
  static constexpr std::string_view achievement_white_neon = "QRVLACH05WHITENEON";
  static constexpr std::string_view achievement_galaga = "QRVLACH06GALAGAXXX";
  static constexpr std::string_view achievement_rocket = "QRVLACH07ROCKETXXX";
  static constexpr std::string_view achievement_tie = "QRVLACH08TIESKINXX";
  static constexpr std::string_view achievement_magnet = "QRVLACH09MAGNETXXX";
  static constexpr std::string_view achievement_a_few_seconds_is_all_you_need =
      "QRVLACH10FEWSECOND";
  static constexpr std::string_view achievement_lightspeed = "QRVLACH11LIGHTSPED";
  static constexpr std::string_view achievement_into_the_void = "QRVLACH12INTOVOIDX";
  static constexpr std::string_view achievement_seismic_charge = "QRVLACH13SEISMICCH";
  static constexpr std::string_view achievement_color_spectrum = "QRVLACH14COLORSPEC";
  static constexpr std::string_view achievement_chromatic_mastery = "QRVLACH15CHROMATIC";
  static constexpr std::string_view achievement_star_collector = "QRVLACH16STARCOLLE";
  static constexpr std::string_view achievement_untouchable = "QRVLACH17UNTOUCHBL";
  static constexpr std::string_view achievement_memento = "QRVLACH18MEMENTOXX";
  static constexpr std::string_view achievement_more_mess_same_aim = "QRVLACH19MOREMESSX";
  static constexpr std::string_view achievement_destroy_the_star_of_death = "QRVLACH20STAROFDTH";
  static constexpr std::string_view achievement_destroy_the_star_of_death_again =
      "QRVLACH21STARAGAIN";
  static constexpr std::string_view achievement_finally = "QRVLACH22FINALLYXX";

  // One achievement: its identifier and its constant's name (the title the local services show).
  struct Entry {
    std::string_view id;
    std::string_view name;
  };
  // All 22, in table order.
  [[nodiscard]] static std::span<const Entry> All();
};

}  // namespace quorvel
