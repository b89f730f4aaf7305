/*
 * Keeps the learner's choice of board, turns it into the fields of a server query, and turns the
 * answer into drawn rows. apply() stores the category, the scope and whether to look for the
 * learner; query() and take_rows() read that choice afterwards, so it has to come first. New rows
 * replace the old ones and make the status ready, while the owner may set the status from outside,
 * as the tax report does on a timeout. draw() chooses between rows, spinner and timeout text by
 * that status alone.
 */
#include "player/screens/city_leaderboard.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "art/ui.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/draw_text.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr std::string_view user_num = "10";
// Both arrays are indexed by an Action, so their order has to follow by_level, by_cash, by_stars.
constexpr std::string_view category_params[] = {"level", "cash", "stars"};
constexpr std::string_view category_names[] = {"Level", "Cash", "Stars"};

constexpr double heading_y = -196;
constexpr Rect list_area{-300, -160, 710, 380};
// Ten rows of 38 fill the list's height of 380 exactly, so the 10 users that the query asks for
// fit without scrolling.
constexpr double row_height = 38;

void draw_row(const CityLeaderboard::Row& row, Rect area, bool shaded)
{
    // The highlight wins over the shading. Shrinking by 2 on each side leaves a gap of 4 between
    // neighbouring rows.
    if (row.highlighted || shaded)
        draw_rounded_rectangle(area.grown(-2), 16, row.highlighted ? colour::yellow : colour::sand, 0.55);
    const double y = area.centre().y;
    draw_text(area.x + 40, y, std::to_string(row.rank), {.size = 24, .max_width = 64});
    draw_text(area.x + 84, y, row.mayor, {.size = 24, .halign = HAlign::left, .max_width = 410, .literal = true});
    draw_text(area.right() - 20, y, row.score, {.size = 24, .halign = HAlign::right, .max_width = 140});
}

} // namespace

std::string CityLeaderboard::apply(int action)
{
    // Set anew by each action, so any action but `find` ends the search and its highlighting.
    find_me = action == find;
    switch (action) {
    case find: return "NotifTaxBoard" + category_part + scope_part + "Find";
    case back:
        category_part.clear();
        scope_part.clear();
        return "NotifTaxBoardBack";
    case worldwide:
    case among_friends:
        type_is_top = action == worldwide;
        scope_part = type_is_top ? "Global" : "Friend";
        break;
    default:
        // Any other number falls back to by_level, which keeps `param` within the arrays. From the
        // initial state, by_cash gives "NotifTaxBoardCashGlobal".
        param = action == by_cash || action == by_stars ? static_cast<Action>(action) : by_level;
        type_is_top = true;
        category_part = category_names[param];
    }
    return "NotifTaxBoard" + category_part + scope_part;
}

bool CityLeaderboard::can_find_learner() const
{
    const _player& player = the<_player>();
    // The level board is open to everyone; the others need at least 1, so 0.5 in cash is not
    // enough.
    return param == by_level || (param == by_cash ? player.iCash : player.iSpecial1) >= 1;
}

QueryFields CityLeaderboard::entering_query() const
{
    return {{"id", std::to_string(the<_player>().iUID)},
            {"param", std::string(category_params[param])},
            {"users", std::string(user_num)},
            {"type", type_is_top ? "top" : "friend"}};
}

QueryFields CityLeaderboard::query() const
{
    QueryFields fields = entering_query();
    fields.emplace_back("near", find_me ? "true" : "false");
    return fields;
}

void CityLeaderboard::take_rows(const CityLeaderboardAnswer& reply)
{
    constexpr double million = 1e6;
    rows.clear();
    for (const LeaderboardRow& row : reply.Leaderboard)
        rows.push_back({.rank = row.rank,
                        .mayor = fmt::format("{} ({})", row.chat_name, row.user_name),
                        .score = reply.pointType == "cash" ? "$ " + string_thousands(row.score, row.score >= million, 6)
                                                           : string_thousands(row.score),
                        .highlighted = find_me && row.id == the<_player>().iUID});
    status = Status::ready;
    // Without a scroller the rows are just drawn from the top. With one, an offset left over from
    // a longer list could lie beyond the new end, so the view starts over.
    if (!scroller) return;
    scroller->content_height = row_height * static_cast<double>(rows.size());
    scroller->scroll_to(0);
}

Ref<ui_scroller> CityLeaderboard::add_scroller(Vec2 report_centre, int layer)
{
    // list_area is relative to the report's centre: with the centre at (500, 300), the window
    // starts at (200, 140).
    const Rect window{report_centre.x + list_area.x, report_centre.y + list_area.y, list_area.width, list_area.height};
    return scroller = create_scroller(window, layer, row_height * static_cast<double>(rows.size()));
}

Sprite CityLeaderboard::icon_of(Action category)
{
    return category == by_cash ? spr::icon_cash : category == by_stars ? spr::icon_star : spr::tax_icon_level;
}

void CityLeaderboard::draw() const
{
    const _player& player = the<_player>();
    draw_text(list_area.x + 8, heading_y, fmt::format("{}({})", player.s_curent_acc_chat, player.s_curent_acc_city),
              {.size = 26, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = 520, .literal = true});
    draw_sprite_fitted(icon_of(param), Rect::centred(list_area.right() - 44, heading_y, 48, 48));

    const Vec2 middle = list_area.centre();
    switch (status) {
    case Status::ready: return draw_rows();
    case Status::loading:
        return draw_sprite(spr::ui_spinner, middle.x, middle.y, {.frame = static_cast<int>(frame_count() / 3)});
    case Status::timed_out: draw_text(middle.x, middle.y, localizedString("timeout"), {.wrap_width = list_area.width});
    }
}

void CityLeaderboard::draw_rows() const
{
    const Clipped inside(list_area);
    // An offset of 38 puts the first row at -198, wholly above the list, where the clipping hides
    // it.
    Rect area{list_area.x, list_area.y - (scroller ? scroller->offset() : 0), list_area.width, row_height};
    for (bool shaded = true; const Row& row : rows) {
        // Passes the current value and flips it for the next row, so the first, third and fifth
        // rows are shaded.
        draw_row(row, area, std::exchange(shaded, !shaded));
        area.y += row_height;
    }
}

} // namespace wb
