/*
 * Takes a snapshot of the town's taxes and draws it as the tax report. current_tax_figures copies
 * what it needs from the player, the globals and the shown town into a TaxFigures, and
 * draw_tax_figures then takes its numbers from that copy alone. Rows are placed by stepping down
 * from the rectangle of the first one, so moving that rectangle moves them all.
 */
#include "player/screens/tax_figures.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/economy.hpp"
#include "runtime/values.hpp"
#include "town/town_figures.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {
namespace {

constexpr double heading_y = -196;
constexpr Rect sum_card{-410, -166, 420, 132};
// Five lines of 48 run from -26 to 214, which keeps them level with the foot of the needs card at
// -166 + 382 = 216. A sixth line would stick out below it.
constexpr Rect first_line{-400, -26, 400, 48};
constexpr Rect needs_card{36, -166, 374, 382};
// Four rows of 74 end at -102 + 296 = 194, inside the card. The width of 334 leaves a margin of 20
// on both sides.
constexpr Rect first_need{56, -102, 334, 74};

struct NeedLook {
    std::string_view label;
    Sprite icon;
    int tone;
};

void draw_sum(double collected)
{
    draw_nine_slice(spr::card, sum_card, {.frame = tone::yellow});
    const double middle = sum_card.centre().y - 5;
    draw_sprite(spr::icon_cash, sum_card.x + 196, middle, {.scale = 0.42});
    draw_text(sum_card.x + 230, middle, string_thousands(collected),
              {.size = 60, .halign = HAlign::left, .max_width = 172});
}

void draw_line_item(int row, const Sprite& icon, std::string_view label, const std::string& value)
{
    // Text and icon are centred on the row: row 0 lies at -26 + 24 = -2, and row 2 at -2 + 96 =
    // 94.
    const double y = first_line.centre().y + row * first_line.height;
    draw_sprite_fitted(icon, Rect::centred(first_line.x + 20, y, 38, 38));
    draw_text(first_line.x + 52, y, localizedString(label), {.size = 26, .halign = HAlign::left, .max_width = 220});
    draw_text(first_line.right(), y, value, {.size = 28, .halign = HAlign::right, .max_width = 120});
    // The rule is 2 high and straddles the border with the row above: for row 1, y is 46 and the
    // rule covers 21 to 23. Row 0 has nothing above it to be parted from.
    if (row > 0) draw_rectangle({first_line.x, y - first_line.height / 2 - 1, first_line.width, 2}, colour::sand, 0.6);
}

void draw_need(int row, const NeedLook& look, const TaxFigures::Need& need)
{
    const double top = first_need.y + row * first_need.height;
    const double left = first_need.x + 72;
    std::string label = localizedString(look.label);
    // In debug mode the label also gives the raw numbers, since the bar shows only a clamped
    // share.
    if (global().debug) label += fmt::format(" ({} / {})", to_text(need.value), to_text(need.goal));

    draw_sprite_fitted(look.icon, {first_need.x, top + 4, 58, 58});
    draw_text(left, top + 16, label, {.size = 24, .halign = HAlign::left, .max_width = first_need.right() - left});
    draw_bar({left, top + 36, first_need.right() - left, 24}, need.share(), look.tone);
}

void draw_needs(const TaxFigures& figures)
{
    // Paired with figures.needs by index, so this order must match the one in current_tax_figures.
    // A need added there needs a look here too, or looks[row] would read past the end.
    const NeedLook looks[] = {{"services", spr::tax_icon_services, tone::blue},
                              {"residential", spr::tax_icon_residential, tone::green},
                              {"businesses", spr::tax_icon_businesses, tone::yellow},
                              {"recreation", spr::tax_icon_recreation, tone::purple}};
    draw_nine_slice(spr::inset, needs_card);
    draw_text(needs_card.centre().x, needs_card.y + 34, localizedString("tax_town_needs"),
              {.size = 26, .max_width = needs_card.width - 40});
    for (int row = 0; const TaxFigures::Need& need : figures.needs) {
        draw_need(row, looks[row], need);
        ++row;
    }
}

} // namespace

std::string tax_period_text(int month)
{
    const auto names = scp_split_string(localizedString("months_full"), ",");
    // The upper bound comes from the names the language text holds and not from a fixed 12, so a
    // list of ten names gives the tenth for month 11.
    const std::string& name = names[static_cast<std::size_t>(std::clamp(month, 0, static_cast<int>(names.size()) - 1))];
    // The placeholder lets a language put the month wherever its sentence wants it.
    return replace_all(localizedString("tax_period"), "&&MONTH&&", name);
}

std::string tax_since_text(int year)
{
    return replace_all(localizedString("tax_since_year"), "&&YEAR&&", std::to_string(year));
}

double TaxFigures::Need::share() const
{
    // The bar cannot overflow or run backwards: 150 of 100 gives 1, and a negative value gives 0.
    // Division by a goal of zero is left to scp_safe_divide.
    return std::clamp(scp_safe_divide(value, goal), 0.0, 1.0);
}

TaxFigures current_tax_figures()
{
    const _player& player = the<_player>();
    // With no town shown, default figures stand in, so that the report can still be built without
    // reading through a null pointer.
    const TownFigures town = shown_town_figures() ? *shown_town_figures() : TownFigures{};
    const TownCategories categories = shown_town_categories() ? *shown_town_categories() : TownCategories{};
    const double collected = buffed_tax_cache();
    const double from_people = scp_calculate_population_tax();
    return {.collected = collected,
            .population_tax = from_people,
            .building_taxes = std::max(0.0, collected - from_people),
            .population = global().g_population,
            .buildings = scp_number_valid_buildings(),
            .happiness = player.iHappy,
            .needs = {{{categories.iSumServices, town.G_SERV},
                       {categories.iSumResidential, town.G_POP},
                       {categories.iSumBusiness, town.G_BIZ},
                       {categories.iSumRecreation, town.G_REC}}},
            .period = tax_period_text(player.iMonth),
            .since = player.iSince};
}

void draw_tax_figures(const TaxFigures& figures)
{
    draw_text(sum_card.x + 8, heading_y, figures.period, {.size = 28, .halign = HAlign::left, .max_width = 480});
    draw_text(needs_card.right() - 8, heading_y, tax_since_text(figures.since),
              {.size = 24, .colour = colour::faded_ink, .halign = HAlign::right});
    draw_sum(figures.collected);
    draw_line_item(0, spr::tax_icon_businesses, "tax_from_buildings", cash_text(figures.building_taxes));
    draw_line_item(1, spr::icon_home, "tax_from_people", cash_text(figures.population_tax));
    draw_line_item(2, spr::icon_people, "tax_population", string_thousands(figures.population));
    draw_line_item(3, spr::tax_icon_town, "tax_buildings", string_thousands(figures.buildings));
    draw_line_item(4, spr::icon_happy, "tax_happiness", string_thousands(figures.happiness) + "%");
    draw_needs(figures);
}

} // namespace wb
