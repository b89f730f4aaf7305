/*
 * Registers minigame 9 and supplies its summary picture and its automatic move. The summary draws
 * the robot and three counts from the PairsResult in the finished result. The automatic move works
 * on the live window: it lists the taps that solve the table from the cards' pair numbers and
 * hands them over to be played in turn.
 */
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/pairs/gui_mg_9.hpp"
#include "minigames/cards/pairs/mg9_card.hpp"
#include "minigames/cards/pairs/pairs_result.hpp"
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "runtime/draw.hpp"
#include "runtime/ease.hpp"
#include "runtime/values.hpp"

namespace wb {

namespace {

constexpr Vec2 robot{330, 330};
constexpr Rect counts_box{540, 160, 520, 260};

void draw_robot(const MinigameResult& result, const SummaryView& view)
{
    using namespace summary;
    const auto& pairs = result.details_as<PairsResult>();
    // Starts 100 to the left and reaches its place as the eased entrance goes from 0 to 1.
    const Placed sliding({.x = -100 * (1 - eased(Ease::out_cubic, view.entrance))});
    for (int part = 0; part < spr::mg_robot.frames; ++part) {
        const double y = robot.y + entry(pairs.robo_y, part);
        // Two parts stand for one round, so parts 6 and 7 read entry 3. An entry of 0 leaves its
        // two parts as silhouettes.
        if (entry(pairs.robo_alp, part / 2) > 0)
            draw_sprite(spr::mg_robot, robot.x, y, {.frame = part});
        else
            draw_sprite(spr::mg_robot, robot.x, y, {.frame = part, .tint = colour::sand, .silhouette = true});
    }
    if (pairs.round_passed == result.total_round) draw_sprite(spr::mg_robot_glow, robot.x, robot.y + pairs.eye_glow_y);

    const Rect area = counts_box.grown(-32);
    draw_nine_slice(spr::inset, counts_box);
    const std::string found = localizedString("mg9_pair_match");
    const std::string missed = localizedString("mg9_pair_miss");
    const std::string rounds = localizedString("mg9_round_pass");
    // One size for the three labels, worked out from them together, so the rows match.
    const double size = common_count_label_size(area, {found, missed, rounds});
    draw_count(area, 0, spr::mg_mark, mark::right, found, to_text(pairs.pair_match), size);
    draw_count(area, 1, spr::mg_mark, mark::wrong, missed, to_text(pairs.pair_miss), size);
    draw_count(area, 2, spr::icon_star, 0, rounds, to_text(pairs.round_passed), size);
}

constexpr int frames_between_pair_cards = 12;

/// The harness turns each picture with its word, pair after pair.
bool play_pairs(gui_mg_9& game)
{
    if (game.mg_state != gui_mg_9::State::play) return false;
    std::vector<Ref<>> taps;
    for (const Ref<mg9_card>& picture : game.cards) {
        // A picture already up is part of a pair or of a try under way; tapping it again would be
        // refused.
        if (!picture || picture->card_type != mg9_card::Type::picture || picture->fliped) continue;
        // Matched by glow_index, which is unique among the pairs of a round. The picture goes in
        // just before its word, since the window leaves the other kind free after a first tap.
        for (const Ref<mg9_card>& word : game.cards)
            if (word && word->card_type == mg9_card::Type::word && word->glow_index == picture->glow_index)
                taps.insert(taps.end(), {picture, word});
    }
    return tap_in_turn(game, taps, frames_between_pair_cards);
}

const MinigameRegistration memory_pairs{{.number = 9,
                                         .question_module = 4,
                                         .window = &type_of<gui_mg_9>(),
                                         .title = "Pair Finder",
                                         .selection_place = 6,
                                         .star_achievements = AchievementRange{26, 27},
                                         .shows_guide = false,
                                         .score = percentage_score,
                                         .summary = draw_robot,
                                         .automat_move = automat_move<play_pairs>}};

} // namespace

} // namespace wb
