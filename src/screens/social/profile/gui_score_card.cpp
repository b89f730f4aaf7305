/*
 * Shows the learner's CEFR level beside a grid of skills, and swaps that grid for one skill's
 * games when a skill is tapped. on_create reads the standings once into `skills`; after that,
 * button events reach on_user_event and rebuild `page`, which holds either the grid or the detail
 * with its back button. A skill button's action is its index in `skills`, which add_detail reads
 * back as `action_id`. The share button sits in `widgets` instead, so it outlasts those swaps. A
 * tap on a game closes the profile and queues that game's action.
 */
#include "screens/social/profile/gui_score_card.hpp"

#include "art/kit.hpp"
#include "art/profile.hpp"
#include "art/social.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/evaluation/placement.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/progress/cefr.hpp"
#include "player/_player.hpp"
#include "runtime/json.hpp"
#include "screens/social/fwd.hpp"
#include "screens/social/profile/gui_share.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/town.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/lists/ui_scroller.hpp"
#include "ui/panels/p_window.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr Seconds tween_time = 0.35s;
constexpr std::size_t skill_places = 6;
// A game number that games_that_train passes over, whatever skills the settings give it.
constexpr int unlisted_game = 3;

constexpr Rect level_area{40, 160, 430, 530};
constexpr Rect skills_area{494, 160, 746, 530};
constexpr Vec2 skill_size{337, 137};
// Centre of the top left button. With skill_step the columns fall at x 691 and 1042 and the rows
// at y 304, 452 and 600. A seventh skill would be centred at y 748, below the panel's bottom edge
// at 690.
constexpr Vec2 first_skill{691, 304};
constexpr Vec2 skill_step{351, 148};
constexpr double header_y = 218;
constexpr Vec2 back_place{556, header_y + 3};
constexpr Rect games_window{520, 276, 676, 390};
constexpr Vec2 share_place{255, 648};
// Two rows of 195 fill the 390 height of games_window; later rows have to be scrolled to.
constexpr Vec2 game_step{220, 195};
constexpr int games_per_row = 3;

std::string title_of(const SkillStanding& skill)
{
    // A skill without a localised string is shown under its name from the settings.
    const std::string key = "skill_" + skill.name;
    return has_localized_string(key) ? localizedString(key) : skill.name;
}

/// A segment for each level, starting at `left`.
void draw_level_bar(const SkillStanding& skill, Vec2 left)
{
    // Each segment takes up 35 across and fills 31 of it. At level 3 with a share of 0.4, the
    // first two are solid green, the third has 12.4 of green over a paler ground, and the rest
    // stay sand.
    for (int level = 1; level <= highest_cefr_level; ++level) {
        Rect segment{left.x + 35 * (level - 1), left.y - 12, 31, 24};
        draw_rounded_rectangle(segment, 7,
                               level == skill.cefr_level ? mix(colour::green, colour::white, 0.6) : colour::sand);
        // Only the present level is cut to its share. At a share of 0 the width becomes 0, and the
        // empty check below then leaves the pale ground bare.
        if (level == skill.cefr_level) segment.width *= skill.share();
        if (level <= skill.cefr_level && !segment.empty()) draw_rounded_rectangle(segment, 7, colour::green);
    }
}

std::vector<int> games_that_train(const std::string& skill)
{
    std::vector<int> games;
    // Game numbers start at 1, so the catalogue's size is itself a valid number. Game 5 has its
    // skills under mg_5 in the settings, which are read only once the game is known to exist.
    for (int game = 1; game <= std::ssize(minigame_catalogue()); ++game)
        if (game != unlisted_game && minigame_exists(game) &&
            contains_text(config_text(fmt::format("root.R1.mg_skills_set.mg_{}", game)), skill))
            games.push_back(game);
    return games;
}

/// The share window opens over the card, and what lies under it must not take the taps that fall on it: a game
/// would open behind it.
template <typename Button>
Ref<Button> under_share_window(Ref<Button> button)
{
    // Added to the button's own list, so each button that can lie under the share window has to be
    // passed through here.
    button->ignore_click_arr.push_back(Target::all<gui_share>());
    return button;
}

} // namespace

double SkillStanding::share() const
{
    // Progress 250 at level 2 gives 2.5 - 2 = 0.5. The clamp matters when the two disagree:
    // on_create can lift the level above the recorded one, and progress 130 at level 3 would
    // otherwise give -1.7.
    return std::clamp(current_level_progress / 100 - cefr_level, 0.0, 1.0);
}

void gui_score_card::on_create()
{
    // Clamped before the loop because it is the lower bound of each skill's level there, and
    // std::clamp needs a lower bound that does not exceed the upper.
    cefr_level = std::clamp(the<_player>().cur_cefr_level, 1, highest_cefr_level);
    const Json records = parse_json(scp_calculate_mgs_skills_set());
    for (const std::string& name : xml_list(game_config(), "root.R1.skills_set")) {
        // The panel has room for six; further names in the settings are ignored.
        if (skills.size() == skill_places) break;
        // A skill without a record gets an empty object: its level defaults to 0 and is lifted to
        // the learner's own, and its progress of 0 leaves that segment empty.
        const Json record = records.value(name, Json::object());
        // The size before the push is the new entry's position, so skill_index can later serve as
        // an index into `skills`.
        skills.push_back({name, static_cast<int>(skills.size()),
                          std::clamp(record.value("level", 0), cefr_level, highest_cefr_level),
                          record.value("progress", 0.0)});
    }
    Super::on_create();
    open_time = tween_time;
    set_transition({.fade = true, .linger = 0s, .sound = false});
    open_window();
    add_skill_buttons();
    widgets
        .add(
            under_share_window(createButtonTargeted(share_place.x, share_place.y, elements_layer(), {this, share_level},
                                                    {.text = localizedString("share"),
                                                     .sprite = spr::button,
                                                     .frame = tone::blue,
                                                     .size = {220, 64},
                                                     .icon = spr::social_icon})))
        ->icon_subimg = social_icon::twitter;
}

void gui_score_card::on_destroy()
{
    Super::on_destroy();
    // If a gui_skill_detail is on the page, its own on_destroy takes the scroller with it.
    page.destroy();
}

void gui_score_card::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_skills: return add_skill_buttons();
    case open_detail: return add_detail();
    case share_level: return share();
    }
}

void gui_score_card::add_skill_buttons()
{
    // Clears the detail and its back button on the way back; on the first call, from on_create,
    // the page is still empty.
    page.destroy();
    for (const SkillStanding& skill : skills) {
        const int index = skill.skill_index;
        // Fills row by row: index 3 is column 1, row 1, so its centre is at 691 + 351 = 1042 and
        // 304 + 148 = 452.
        const Vec2 place = first_skill + Vec2{skill_step.x * (index % 2), skill_step.y * (index / 2)};
        page.add(under_share_window(createButtonTargeted<btn_skill_set>(place.x, place.y, elements_layer(),
                                                                        {this, open_detail}, {.action = index})))
            ->skill = skill;
    }
}

void gui_score_card::share()
{
    if (exists<gui_share>()) return;
    if (!is_online()) {
        scpGetUserConfirm({.body = "no_net", .isAcknowledge = true});
        return;
    }
    // The texts are set after create returns. That is in time because gui_share waits a frame
    // before it opens.
    const auto dialog = create<gui_share>(screen_centre, layer_modals);
    dialog->use_fade_back = true;
    dialog->share_dialog = replace_all(localizedString("score_card_share"), "&&var&&",
                                       level_for_sharing(skill_level_name(cefr_level), global().lang));
    dialog->share_title =
        replace_all(localizedString("friend_code_brag_name"), "&&NAME&&", the<_player>().s_curent_acc_chat);
    dialog->share_link = config_text("root.R1.store_url");
}

void gui_score_card::add_detail()
{
    page.destroy();
    // at() throws std::out_of_range for an index outside `skills` instead of reading past the end.
    page.add(create<gui_skill_detail>(skills_area.centre(), elements_layer()))->show(skills.at(action_id));
    page.add(under_share_window(createButtonTargeted<btn_icon_center>(
        back_place.x, back_place.y, depth - 2, {this, build_skills}, {.icon = spr::glyph_back, .scale = 0.75})));
}

void gui_score_card::on_draw_interface()
{
    const Placed fading({.alpha = image_alpha});
    const Vec2 centre = level_area.centre();
    draw_titled_panel(level_area, localizedString("congrat_level"), tone::yellow);
    // High enough that the level's letters stay clear of the share button under them.
    draw_sunray({centre.x, centre.y - 76}, 0.8);
    draw_level_badge(cefr_level, centre.x, centre.y - 76, 220);
    draw_text(centre.x, centre.y + 90, skill_level_name(cefr_level), {.size = 50, .max_width = level_area.width - 50});
    draw_text(centre.x, centre.y + 148, cefr_name(cefr_level), {.size = 34, .colour = colour::faded_ink});

    draw_nine_slice(spr::panel, skills_area);
    // The hint gives way to the detail, which draws its header in the same strip.
    if (!exists<gui_skill_detail>())
        draw_text(skills_area.centre().x, 200, localizedString("click_for_detail"), {.size = 28, .max_width = 680});
}

void btn_skill_set::on_create()
{
    Super::on_create();
    set_face(spr::card, tone::blue, skill_size);
    do_pulse = false;
    p_xscale_dest = p_yscale_dest = 0.9;
}

void btn_skill_set::draw_content() const
{
    draw_face();
    draw_circle({-112, -5}, 44, colour::white);
    draw_sprite(spr::skill_icon, -112, -5, {.frame = skill.skill_index, .scale = 0.6});
    // Offsets run from the button's centre. The title ends at -56 + 206 = 150 at most, within the
    // right edge at 337 / 2 = 168.5.
    draw_text(-56, -28, title_of(skill), {.size = 30, .halign = HAlign::left, .max_width = 206});
    draw_level_bar(skill, {-56, 18});
}

void gui_skill_detail::show(const SkillStanding& shown)
{
    // Meant to be called once, after creation. A second call would overwrite `list`, and
    // on_destroy would then reach only the newer scroller.
    skill = shown;
    mg_indexes = games_that_train(skill.name);
    const auto scroller = create_scroller(games_window, elements_layer());
    list = scroller;
    for (int index = 0; const int game : mg_indexes) {
        // The column is shifted by one so that the middle one falls on the window's centre, and
        // the added 0.5 puts the icon in the middle of its row. Index 4 gives x = 858 and y = 276
        // + 195 * 1.5 = 568.5.
        const double icon_x = games_window.centre().x + game_step.x * (index % games_per_row - 1);
        const double icon_y = games_window.y + game_step.y * (index / games_per_row + 0.5);
        scroller
            ->add(under_share_window(createButtonTargeted<btn_mg_icon_small>(
                icon_x, icon_y, elements_layer(), {},
                {.text = minigame_name(game), .sprite = spr::card, .size = {200, 184}, .icon = minigame_icon(game)})))
            ->mg_index = game;
        ++index;
    }
    tween(image_alpha).from(0).to(1).over(tween_time);
}

void gui_skill_detail::on_destroy()
{
    // The scroller is held only through `list`, not in the card's page, so it has to be removed
    // here.
    destroy_instance(list);
}

void gui_skill_detail::on_draw_interface()
{
    const Placed fading({.alpha = image_alpha});
    draw_sprite(spr::skill_icon, 650, header_y, {.frame = skill.skill_index, .scale = 0.66});
    draw_text(700, header_y, title_of(skill), {.size = 38, .halign = HAlign::left, .max_width = 280});
    draw_level_bar(skill, {1000, header_y});
    if (mg_indexes.empty())
        draw_paragraph(games_window, localizedString("skill_no_games"), {.size = 28, .colour = colour::faded_ink});
}

void btn_mg_icon_small::on_dispatch()
{
    if (!may_dispatch()) return;
    // The town keeps the way back, because this card goes away with the profile that the next line
    // closes.
    the<_town>().go_to_scorecard_on_finish = true;
    perform_event<gui_player_profile>(p_window::open_or_close);
    scp_delayed_context(scp_get_mg_action_id(mg_index));
}

void btn_mg_icon_small::draw_content() const
{
    draw_face();
    draw_sprite(icon, 0, -24, {.scale = 0.78});
    draw_text(0, 57, text, {.size = 22, .max_width = width - 20});
}

} // namespace wb
