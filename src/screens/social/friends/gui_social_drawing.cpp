/*
 * Draws the social hub each frame: the panel first, then what the current tab calls for. That is
 * the player's own card with the friend code, the card of the picked person, or a picture and a
 * line of text when there are no notifications. Both cards go through draw_face and draw_lines, so
 * a change to either helper shows on both. The positions are offsets from the hub's centre and
 * hold only while the placement set in on_draw_interface is in force.
 */
#include "screens/social/friends/gui_social.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/avatars.hpp"
#include "runtime/draw.hpp"
#include "runtime/values.hpp"
#include "screens/social/friends/gui_people_list_social.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

// Round the hub's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 1250, 700);
constexpr Rect card_area = Rect::centred(320, 5, 560, 440);
constexpr Vec2 card_avatar{320, -110};
constexpr double card_avatar_size = 150;
constexpr Rect own_area = Rect::centred(-300, 30, 580, 520);
constexpr Vec2 own_avatar{-300, -130};
constexpr double info_pitch = 44;
constexpr Rect code_title = Rect::centred(320, -150, 500, 60);
constexpr Rect empty_text = Rect::centred(0, 30, 700, 60);
constexpr Vec2 empty_picture{0, -100};

/// A face on a white disc with the level on a star at its lower right.
void draw_face(const PersonCard& person, Vec2 centre, double size)
{
    // The disc reaches 8 beyond the picture: a size of 150 gives a radius of 83 against the
    // avatar's 75. It has to come first, or it would cover the face.
    draw_circle(centre, size / 2 + 8, colour::white);
    draw_avatar(person.avatar, centre, size);
    const Vec2 badge = centre + Vec2{size * 0.38, size * 0.36};
    draw_sprite(spr::icon_star, badge.x, badge.y, {.scale = 0.42});
    // Level 99 is still drawn at 22; from 100 on the text drops to 18, so that the extra digit
    // fits the star.
    draw_text(badge.x, badge.y + 2, string_thousands(person.level),
              {.size = person.level > 99 ? 18.0 : 22.0, .colour = colour::white, .outline = 2});
}

/// Mayor, town and alliance under each other, each beside its icon.
void draw_lines(const PersonCard& person, Vec2 first, double width)
{
    // The rows below keep only views, so the chosen text needs a named string that lives until the
    // loop ends.
    const std::string alliance = person.alliance.empty() ? localizedString("no_alliance") : person.alliance;
    const std::pair<int, std::string_view> lines[] = {
        {social_icon::person, person.name}, {social_icon::town, person.town}, {social_icon::alliance, alliance}};
    for (int line = 0; line < 3; ++line) {
        const double line_y = first.y + info_pitch * line;
        draw_sprite(spr::social_icon, first.x - width / 2, line_y, {.frame = lines[line].first, .scale = 0.28});
        // The label starts 28 right of the icon's centre and ends at first.x + width / 2. The
        // colour depends on person.alliance, because the local text already holds the no_alliance
        // wording.
        draw_label(Rect{first.x - width / 2 + 28, line_y - 20, width - 28, 40}, lines[line].second,
                   {.size = line == 0 ? 32.0 : 28.0,
                    .colour = line == 2 && person.alliance.empty() ? colour::faded_ink : colour::ink,
                    .halign = HAlign::left,
                    .max_width = width - 28});
    }
}

} // namespace

void gui_social::on_draw_interface()
{
    draw_backdrop();
    // This needs a name: an unnamed Placed would end at its own semicolon, before the panel is
    // drawn.
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    switch (state) {
    case tab_code: return draw_own_card();
    case tab_lists:
    case tab_discover: return draw_person_card();
    case tab_notifications:
        // With notifications present, nothing but the panel is drawn here.
        if (!notifications_empty) return;
        draw_sprite(spr::social_inbox, empty_picture.x, empty_picture.y, {.scale = 0.7});
        draw_label(empty_text, localizedString("no_notif"), {.size = 34, .colour = colour::faded_ink});
        return;
    case no_tab: return;
    }
}

void gui_social::draw_own_card() const
{
    draw_rounded_rectangle(own_area, 28, colour::sand, 0.6);
    draw_face(me, own_avatar, card_avatar_size);
    draw_lines(me, {own_avatar.x + 40, own_avatar.y + 120}, 420);
    draw_label(Rect::centred(own_area.centre().x, 130, 500, 40), localizedString("your_code"),
               {.size = 28, .colour = colour::faded_ink});
    const Rect code_box = Rect::centred(own_area.centre().x - 100, 190, 260, 70);
    draw_nine_slice(spr::inset, code_box);
    const std::string code = p_friend_code();
    // Until there is a code, three dots fill the box.
    draw_label(code_box.grown(-8), code.empty() ? "..." : code, {.size = 40, .colour = colour::purple});
    draw_label(code_title, to_upper(localizedString("friend_code")), {.size = 40, .colour = colour::ink});
}

void gui_social::draw_person_card() const
{
    // Nobody is picked only while the list is empty or still coming, and the list's own picture says so.
    if (person.name.empty()) return;
    draw_rounded_rectangle(card_area, 28, colour::sand, 0.6);
    draw_face(person, card_avatar, card_avatar_size);
    draw_lines(person, {card_avatar.x + 40, card_avatar.y + 120}, 420);
}

} // namespace wb
