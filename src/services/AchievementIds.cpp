/*
 * Pairs every listed achievement identifier with the spelling of its constant in a compile-time
 * table and hands that table out as a read-only span.
 */
#include "services/AchievementIds.h"

#include <array>

namespace quorvel {

namespace {

// The stringizing operator takes the name from the same token as the identifier, so the two cannot
// drift apart: achievement_tie gives the id constant and the text "achievement_tie".
#define QUORVEL_ACHIEVEMENT(name) \
  AchievementIds::Entry {         \
    AchievementIds::name, #name   \
  }

// The array size is deduced from this list, so a constant added to the class shows up in All()
// only once it has a row here.
constexpr std::array kAll = {
    QUORVEL_ACHIEVEMENT(achievement_yellow_neon),
    QUORVEL_ACHIEVEMENT(achievement_green_neon),
    QUORVEL_ACHIEVEMENT(achievement_purple_neon),
    QUORVEL_ACHIEVEMENT(achievement_red_neon),
    QUORVEL_ACHIEVEMENT(achievement_white_neon),
    QUORVEL_ACHIEVEMENT(achievement_galaga),
    QUORVEL_ACHIEVEMENT(achievement_rocket),
    QUORVEL_ACHIEVEMENT(achievement_tie),
    QUORVEL_ACHIEVEMENT(achievement_magnet),
    QUORVEL_ACHIEVEMENT(achievement_a_few_seconds_is_all_you_need),
    QUORVEL_ACHIEVEMENT(achievement_lightspeed),
    QUORVEL_ACHIEVEMENT(achievement_into_the_void),
    QUORVEL_ACHIEVEMENT(achievement_seismic_charge),
    QUORVEL_ACHIEVEMENT(achievement_color_spectrum),
    QUORVEL_ACHIEVEMENT(achievement_chromatic_mastery),
    QUORVEL_ACHIEVEMENT(achievement_star_collector),
    QUORVEL_ACHIEVEMENT(achievement_untouchable),
    QUORVEL_ACHIEVEMENT(achievement_memento),
    QUORVEL_ACHIEVEMENT(achievement_more_mess_same_aim),
    QUORVEL_ACHIEVEMENT(achievement_destroy_the_star_of_death),
    QUORVEL_ACHIEVEMENT(achievement_destroy_the_star_of_death_again),
    QUORVEL_ACHIEVEMENT(achievement_finally),
};

#undef QUORVEL_ACHIEVEMENT

}  // namespace

std::span<const AchievementIds::Entry> AchievementIds::All() {
  return kAll;
}

}  // namespace quorvel
