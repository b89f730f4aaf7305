/*
 * Builds the controls of each profile view and draws what lies behind them. The add methods run
 * from build and put their controls on the page, which is emptied at the next switch; the tabs
 * live as long as the window is open. Drawing runs apart from that and reads the same place
 * constants and helper functions, so a control and the picture under it move together only when
 * both use the shared value. Whether this is a visit, the prologue or the learner's own card
 * decides which controls exist.
 */
#include "art/kit.hpp"
#include "art/profile.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/player_cache.hpp"
#include "rewards/fwd.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/fwd.hpp"
#include "screens/social/profile/favorite_game_social.hpp"
#include "screens/social/profile/gui_player_profile.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/effects/overlays.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

// In the interface view, with the window open.
constexpr Vec2 first_tab{330, 62};
constexpr Vec2 tab_size{290, 80};
// Tabs 290 wide leave gaps of 20. The three stand at x 330, 640 and 950, clear of the close button
// at 1200.
constexpr double tab_step = 310;
constexpr Vec2 close_place{1200, 60};

constexpr Rect card_area{40, 160, 660, 530};
constexpr Vec2 card_picture{172, 296};
constexpr double picture_size = 200;
// Puts the pencil on the lower right rim: 74 across and 74 down is about 105 from the centre of a
// picture with radius 100.
constexpr Vec2 edit_avatar_offset{74, 74};
constexpr Vec2 first_name{326, 228};
constexpr double name_step = 66;
constexpr Vec2 edit_names_place{644, 226};
constexpr Rect first_figure{70, 440, 194, 70};
// Boxes of 194 by 70 at this step leave 9 between columns and 12 between rows.
constexpr Vec2 figure_step{203, 82};
constexpr Vec2 register_place{370, 644};
constexpr Rect favourites_area{724, 160, 516, 530};
constexpr double favourite_scale = 0.88;

constexpr Rect editor_area = Rect::centred(640, 368, 800, 620);
constexpr Vec2 first_avatar{356, 188};
// Five columns at 356, 498, 640, 782 and 924 keep the middle one on the panel's centre line.
constexpr Vec2 avatar_step{142, 126};
constexpr int avatars_per_row = 5;
constexpr Vec2 prologue_picture{640, 214};
constexpr double box_step = 130;

// The prologue shows the avatar above the boxes.
Rect names_area()
{
    return global().prologue_mode ? editor_area : Rect::centred(640, 340, 720, 430);
}

double first_box_y()
{
    // Measured up from the bottom, so the boxes keep their distance to the buttons in both
    // layouts. At home the bottom is 555 and the boxes stand at 293 and 423; in the prologue it is
    // 678 and they stand at 416 and 546, which leaves room for the picture above.
    return names_area().bottom() - 262;
}

std::string alliance_of(UserId player)
{
    if (!global().is_visitor) return exists<gui_playername>() ? the<gui_playername>().alliance_name : "";
    // The host's alliance comes from the player cache. A host who is not in it gets an empty name,
    // which the card shows as having no alliance.
    const player_cache_entry* host = scp_get_player_cache_nr(player);
    return host ? host->sAllianceName : "";
}

void draw_picture(int avatar, Vec2 centre)
{
    // The picture has radius 100 and the discs 108 and 105, drawn from the largest down, which
    // leaves a white ring of 5 inside a sand one of 3.
    draw_circle(centre, picture_size / 2 + 8, colour::sand);
    draw_circle(centre, picture_size / 2 + 5, colour::white);
    draw_avatar(avatar, centre, picture_size);
}

} // namespace

void gui_player_profile::add_tabs()
{
    const auto add = [this](const char* key, int to_view) {
        // The number of tabs made so far gives the place of the next, so the order of the calls
        // below is the order on screen. A visit has a single tab, in the middle.
        const double place = global().is_visitor ? screen_centre.x : first_tab.x + tab_step * std::ssize(tabs);
        const auto tab = widgets.add(createButtonTargeted<btn_simple_rect>(
            place, first_tab.y, elements_layer(), {this, switch_view},
            {.action = to_view, .text = to_upper(localizedString(key)), .size = tab_size}));
        tab->do_pulse = false;
        tab->ignore_click_arr = {Target::all<gui_share>()};
        tabs.push_back(tab);
    };
    add("your_profile", profile_view::card);
    if (global().is_visitor) return;
    add("achievments", profile_view::achievements);
    add("score_card", profile_view::score_card);
}

void gui_player_profile::add_close_button()
{
    // The prologue offers no way to close the profile; saving the names ends it.
    if (global().prologue_mode) return;
    const auto button = page.add(createButtonParented<btn_settings_close>(close_place.x, close_place.y,
                                                                          elements_layer(), {this, open_or_close}));
    button->ignore_click_arr = {Target::all<gui_share>()};
    // scp_player_profile_enable_buttons switches the buttons in this list off and on, so a new
    // control of the card has to be added to it to be covered.
    card_buttons.push_back(button);
}

Ref<btn_parent> gui_player_profile::add_switch(Vec2 place, int to_view, ButtonOptions options)
{
    options.action = to_view;
    // Callers that name no sprite get the round button.
    if (!options.sprite) options.sprite = spr::button_round;
    return page.add(createButtonTargeted(place.x, place.y, elements_layer(), {this, switch_view}, options));
}

void gui_player_profile::add_avatar_editor(Vec2 picture)
{
    const auto area =
        add_switch(picture, profile_view::avatars, {.sprite = spr::card, .size = {picture_size, picture_size}});
    // The whole picture can be tapped. This button only takes the tap, and draw_picture shows the
    // avatar beneath it.
    area->draw_spr = false;
    const auto pencil = add_switch(picture + edit_avatar_offset, profile_view::avatars,
                                   {.frame = tone::blue, .icon = spr::profile_edit, .scale = 0.7});
    card_buttons.insert(card_buttons.end(), {pencil, area});
}

bool gui_player_profile::shows_hint() const
{
    const _player& player = the<_player>();
    // The hints are for a guest who has not yet closed a profile; on_closing sets the flag.
    return !global().is_visitor && player.i_curent_acc_is_guest && !player.guestOpenedProfile;
}

namespace {

Vec2 favourite_place(int index)
{
    // Two rows of three round the panel's centre at (982, 425): index 0 is at (822, 305) and index
    // 4 at (982, 525).
    return favourites_area.centre() + Vec2{160.0 * (index % 3 - 1), index < 3 ? -120.0 : 100.0};
}

} // namespace

void gui_player_profile::add_favourite_tiles()
{
    // Called by build and again when the games arrive, whichever is later. There are no double
    // tiles, since build empties the page first. At home the icons are only drawn, as nobody can
    // challenge themselves.
    if (!global().is_visitor || shown_view != profile_view::card) return;
    const Person host = person();
    for (int index = 0; const Favourite& game : favourites) {
        const Vec2 place = favourite_place(index++);
        const auto tile = page.add(createButtonTargeted<favorite_game_social>(
            place.x, place.y, elements_layer(), {}, {.sprite = game.icon, .scale = favourite_scale}));
        // The tile sends the challenge itself, so it needs the host's details as well as the game.
        tile->mg_id = game.game;
        tile->user_id = host.iUID;
        tile->avatar_id = host.i_player_avatar;
        tile->player_name = host.s_mayor_name;
        tile->do_pulse = false;
    }
}

void gui_player_profile::add_card_controls()
{
    // A visited card cannot be edited, so it gets the favourite games and nothing else.
    if (global().is_visitor) return add_favourite_tiles();
    add_avatar_editor(card_picture);
    card_buttons.push_back(add_switch(edit_names_place, profile_view::names,
                                      {.frame = tone::blue, .icon = spr::profile_edit, .scale = 0.7}));
    // The order here is the order in which the hand points: the names, the avatar, then the
    // registration if it is offered.
    std::vector<Vec2> hints{edit_names_place, card_picture + edit_avatar_offset};
    if (the<_player>().i_curent_acc_is_guest && is_action_offered(context_action::register_guest.number)) {
        card_buttons.push_back(
            add_switch(register_place, profile_view::registration,
                       {.text = localizedString("register"), .sprite = spr::button, .frame = tone::green}));
        hints.push_back(register_place);
    }
    // Each editor opened moves the hand on by one, and it stays at the third place. Without a
    // register button there are only two hints, so after two editors the hand is gone.
    const auto hint = std::min<std::size_t>(hand_app, 2);
    if (shows_hint() && hint < hints.size()) page.add(create<obj_hand_animation>(hints[hint] + Vec2{8, 14}, depth - 2));
}

void gui_player_profile::add_avatar_tiles()
{
    for (int avatar = 0; avatar < avatar_count; ++avatar) {
        // Avatar 7 is in column 2 of row 1, at (640, 314).
        const Vec2 place =
            first_avatar + Vec2{avatar_step.x * (avatar % avatars_per_row), avatar_step.y * (avatar / avatars_per_row)};
        // A tap both chooses and saves: the tile writes selected_id and then sends the save event.
        page.add(createButtonTargeted<btn_avatar_select>(place.x, place.y, elements_layer(), {this, save}))
            ->iLocalIconIndex = avatar;
    }
    // In the prologue there is no cross, so the avatars are left by choosing one.
    if (!global().prologue_mode)
        add_switch({editor_area.right() - 14, editor_area.y + 14}, profile_view::card, {.sprite = spr::button_close});
}

Ref<p_btn_text_box> gui_player_profile::add_name_box(const Type& type, double row, const Sprite& icon)
{
    const auto box = page.add(create(type, screen_centre.x, row, elements_layer()).as<p_btn_text_box>());
    box->ph_icon = icon;
    box->ignore_click_arr.push_back(Target::all<gui_card_reward>());
    return box;
}

void gui_player_profile::add_name_boxes()
{
    const bool in_prologue = global().prologue_mode;
    mayor_box = add_name_box(type_of<tb_player_chat>(), first_box_y(), spr::profile_mayor);
    mayor_box->limit = 10;
    mayor_box->can_space = false;
    // In the prologue the text comes from what show kept, as the player may go to the avatars and
    // back before saving. At home the boxes start from the saved names each time, so an edit that
    // was left is forgotten.
    mayor_box->text = in_prologue ? mayor_name : person().s_mayor_name;
    mayor_box->placeholder = in_prologue ? localizedString("type_major_name") : "";
    city_box = add_name_box(type_of<tb_player_city>(), first_box_y() + box_step, spr::icon_home);
    city_box->limit = 16;
    city_box->text = in_prologue ? city_name : person().s_city_name;
    city_box->placeholder = in_prologue ? localizedString("type_city_name") : "";

    const double row = names_area().bottom() - 16;
    // The prologue has one button in the middle. At home the tick stands at x 730 and the cross at
    // 550.
    const double spread = in_prologue ? 0 : 90;
    page.add(createButtonTargeted<btn_icon_center>(screen_centre.x + spread, row, elements_layer(), {this, save},
                                                   {.frame = tone::green, .icon = spr::glyph_check}));
    // The prologue gets its way to the avatars here instead of on the card, which it does not show
    // after a save.
    if (in_prologue) return add_avatar_editor(prologue_picture);
    add_switch({screen_centre.x - spread, row}, profile_view::card, {.frame = tone::red, .icon = spr::glyph_cross});
}

void gui_player_profile::add_achievements()
{
    if (!asks_for_content()) page.add(create<gui_ach_new>(screen_centre, elements_layer()));
}

void gui_player_profile::on_draw_interface()
{
    // The places are meant for a window at rest, where this shift is 0; while it slides, the
    // drawing moves by the same distance.
    const Placed sliding({.x = x - screen_centre.x});
    draw_sprite(spr::landscape, 0, 0);
    // The other views have no case: what they show comes from the objects that build creates.
    switch (shown_view) {
    case profile_view::card:
        draw_card();
        draw_favourites();
        break;
    case profile_view::avatars: draw_titled_panel(editor_area, localizedString("profile_choose_avatar")); break;
    case profile_view::names: draw_names_panel(); break;
    }
}

void gui_player_profile::draw_card() const
{
    const Person shown = person();
    draw_nine_slice(spr::panel, card_area);
    draw_picture(shown.i_player_avatar, card_picture);
    // The upper left rim, across from the pencil.
    const Vec2 badge = card_picture + Vec2{-76, -74};
    draw_sprite(spr::rating_star, badge.x, badge.y, {.frame = star_frame::earned, .scale = 0.7});
    draw_text_outline_auto(badge.x, badge.y + 1, std::to_string(shown.i_player_level), 30, 50);

    const auto line = [](int row, const Sprite& icon, const std::string& text, double size, Colour ink) {
        const double line_y = first_name.y + name_step * row;
        draw_sprite(icon, first_name.x, line_y, {.scale = 0.36});
        // The first row is narrower to stay clear of the pencil at x 644: its text starts at 362
        // and ends by 602. The other rows may run to 672, inside the card's edge at 700.
        draw_text(first_name.x + 36, line_y, text,
                  {.size = size, .colour = ink, .halign = HAlign::left, .max_width = row == 0 ? 240.0 : 310.0});
    };
    const std::string alliance = alliance_of(shown.iUID);
    line(0, spr::profile_mayor, shown.s_mayor_name, 42, colour::ink);
    line(1, spr::icon_home, shown.s_city_name, 34, colour::ink);
    // A missing alliance keeps its row, with a faded note in place of the name.
    line(2, spr::profile_alliance, alliance.empty() ? localizedString("no_alliance") : alliance, 28,
         alliance.empty() ? colour::faded_ink : colour::ink);
    draw_figures(shown);

    if (!shows_hint()) return;
    // The same test and places as the hand in add_card_controls, so the glow and the hand point at
    // the same buttons.
    for (const Vec2 place : {edit_names_place, card_picture + edit_avatar_offset})
        draw_circle(place, 42, colour::yellow, hint_alpha);
}

void gui_player_profile::draw_figures(const Person& shown) const
{
    std::vector<std::pair<Sprite, std::string>> figures{{spr::icon_people, string_thousands(iPopulation)},
                                                        {spr::icon_happy, to_text(iHappy) + "%"},
                                                        {spr::icon_heart, string_thousands(shown.i_likes)}};
    // Another mayor's purse is not known.
    if (!global().is_visitor)
        figures.insert(figures.end(), {{spr::icon_cash, string_thousands(the<_player>().iCash)},
                                       {spr::icon_star, string_thousands(the<_player>().iSpecial1)}});
    for (int index = 0; const auto& [icon, text] : figures) {
        // The first three figures fill the upper row and the purse the lower one. Its two boxes
        // are half a step wider, 295.5 at a step of 304.5, so both rows come to 600 across.
        const bool is_purse = index >= 3;
        Rect area = first_figure;
        if (is_purse) area.width += figure_step.x / 2;
        area.x += is_purse ? (index - 3) * figure_step.x * 1.5 : index * figure_step.x;
        area.y += is_purse ? figure_step.y : 0;
        draw_nine_slice(spr::inset, area);
        draw_sprite(icon, area.x + 38, area.centre().y, {.scale = 0.36});
        // The text is moved right and kept 84 narrower than its box to leave room for the icon.
        draw_text(area.centre().x + 26, area.centre().y, text, {.size = 30, .max_width = area.width - 84});
        ++index;
    }
}

void gui_player_profile::draw_favourites() const
{
    draw_titled_panel(favourites_area, localizedString("ctx_learn"), tone::green);
    const Vec2 centre = favourites_area.centre();
    if (favourites.empty()) {
        draw_sprite(spr::icon_book, centre.x, centre.y - 60, {.scale = 1.1});
        // Online the server counts her games; offline nothing is asked for.
        const bool asks_server = the<_player>().i_curent_acc_online && is_online();
        // Offline there is nothing to wait for, so the text differs from that of a player without
        // games; that one in turn differs between the host and the learner. It also shows until
        // the answer arrives.
        const char* const key = !asks_server          ? "profile_no_favourites"
                                : global().is_visitor ? "profile_no_favourites_visited"
                                                      : "profile_no_favourites_yet";
        draw_paragraph(Rect::centred(centre.x, centre.y + 90, 400, 120), localizedString(key),
                       {.size = 28, .colour = colour::faded_ink});
    }
    for (int index = 0; const Favourite& game : favourites) {
        // The same places as the tiles of add_favourite_tiles, so each name falls under its own
        // tile.
        const Vec2 place = favourite_place(index);
        // On a visit each is a tile of its own, which challenges the host.
        if (!global().is_visitor) draw_sprite(game.icon, place.x, place.y, {.scale = favourite_scale});
        // A long name takes two lines wherever they draw it larger, however little one line would shrink it: beside
        // the names that fit, "Camino de dibujos" on one line stood out smaller.
        const Rect name_area = Rect::centred(place.x, place.y + 98, 150, 54);
        const TextStyle name_style{.size = 22, .valign = VAlign::top};
        if (fitted_label_size(name_area, game.name, name_style, true) >
            fitted_label_size(name_area, game.name, name_style))
            draw_paragraph(name_area, game.name, name_style);
        else
            draw_label(name_area, game.name, name_style);
        ++index;
    }
}

void gui_player_profile::draw_names_panel() const
{
    draw_titled_panel(names_area(), localizedString("profile_choose_names"));
    const TextStyle caption{.size = 24, .colour = colour::faded_ink};
    // A full box says why it takes no more letters.
    const auto draw_caption = [&](double y, const Ref<p_btn_text_box>& box, std::string_view key) {
        // A space or a letter it does not take is not dropped without a word.
        if (box && (box->refused_space || box->refused_letter))
            return draw_text(screen_centre.x, y,
                             localizedString(box->refused_letter ? "name_letter_not_drawn" : "name_has_no_space"),
                             {.size = 24, .colour = colour::red, .max_width = names_area().width - 40});
        // A refused key comes first, then the full box, then the plain caption. The plain one is
        // also used once the boxes are gone, as the window goes on drawing while it slides out.
        if (!box || letter_count(box->text) < box->limit)
            return draw_text(screen_centre.x, y, localizedString(key), caption);
        const std::string full = replace_all(localizedString("name_is_full"), "&&var&&", std::to_string(box->limit));
        return draw_text(screen_centre.x, y, full, {.size = 24, .colour = colour::red});
    };
    // Each caption stands 60 above the middle of its box, so it has to follow box_step.
    draw_caption(first_box_y() - 60, mayor_box, "profile_mayor_name");
    draw_caption(first_box_y() + box_step - 60, city_box, "profile_city_name");
    if (!global().prologue_mode) return;
    // A question mark holds the place until the player has first switched views; after that the
    // avatar in use is shown.
    if (has_switched) return draw_picture(person().i_player_avatar, prologue_picture);
    draw_circle(prologue_picture, picture_size / 2, colour::sand);
    draw_sprite(spr::glyph_question, prologue_picture.x, prologue_picture.y, {.scale = 1.3});
}

} // namespace wb
