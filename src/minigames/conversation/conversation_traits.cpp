#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "speech/speech_windows.hpp"

namespace wb {

namespace {

// The three talks with the townspeople. Their results have a screen of their own.

const MinigameRegistration pick_a_reply{{.number = 11,
                                         .question_module = 11,
                                         .window = &type_of<gui_mg_11>(),
                                         .title = "Pick a Reply",
                                         .selection_place = 11,
                                         .counts_people = true}};

const MinigameRegistration say_a_reply{{.number = 13,
                                        .question_module = 11,
                                        .window = &type_of<gui_mg_13>(),
                                        .title = "Say a Reply",
                                        .selection_place = 13,
                                        .star_achievements = AchievementRange{28, 30},
                                        .counts_people = true}};

const MinigameRegistration build_a_reply{{.number = 14,
                                          .question_module = 11,
                                          .window = &type_of<gui_mg_14>(),
                                          .title = "Build a Reply",
                                          .selection_place = 14,
                                          .counts_people = true}};

// In the spoken talk the wave of an easy verdict goes once it has played.
const SpeechWindows spoken_reply{{.window = &type_of<gui_mg_13>(), .ends_wave = true}};

} // namespace

} // namespace wb
