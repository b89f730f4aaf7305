/*
 * Draws one gift as a card over a button, and swaps the button for a countdown bar while the gift
 * is locked. gift_time_left reads the wait from the server's JSON, offer turns it into a moment on
 * the uptime clock, and stepping and drawing measure the rest of the wait from that moment.
 */
#include "ui/dialogs/btn_gift_big.hpp"

#include "core/clock.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/json.hpp"
#include "ui/drawing/panels.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr Seconds cool_down = 24h;

// Round the button's centre.
constexpr Rect card_area{-92, -226, 184, 182};
constexpr Rect picture_area = Rect::centred(0, -162, 100, 100);
constexpr double amount_y = -86;
constexpr Rect bar_area = Rect::centred(0, -4, 184, 48);

} // namespace

std::string gift_amount_text(const GiftKind& gift)
{
    return std::string(gift.prefix) + string_thousands(gift.amount);
}

Seconds gift_time_left(std::string_view json, std::string_view type)
{
    const Json times = parse_json(json);
    const auto entry = times.find(std::string(type));
    // A number and a string holding one both count as seconds. A missing kind, or a value of
    // another type such as null, gives 0, which offer takes as ready.
    if (entry == times.end()) return 0s;
    if (entry->is_string()) return Seconds{zero_or_value(entry->get<std::string>())};
    return Seconds{entry->is_number() ? entry->get<double>() : 0};
}

void btn_gift_big::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::green, {184, 70});
    text = localizedString("donate");
    do_pulse = false;
}

void btn_gift_big::offer(const GiftKind& gift, Seconds time_left)
{
    kind = gift;
    enabled = time_left <= 0s;
    ready_at = uptime() + time_left;
}

void btn_gift_big::on_step()
{
    if (!enabled) text = scp_format_time(ready_at - uptime(), localized_time_units());
}

void btn_gift_big::on_press()
{
    if (enabled) Super::on_press();
}

void btn_gift_big::draw_content() const
{
    draw_nine_slice(spr::card, card_area, {.frame = enabled ? tone::purple : tone::grey});
    draw_sprite_fitted(kind.picture, picture_area, {.alpha = enabled ? 1 : 0.5});
    draw_text(0, amount_y, gift_amount_text(kind), {.size = 30});
    if (enabled) return Super::draw_content();
    // The bar gets the share of a whole day still to wait: with 6 hours left, 6 / 24 = 0.25.
    draw_bar(bar_area, (ready_at - uptime()) / cool_down, tone::yellow);
    draw_text(0, bar_area.centre().y, text, {.size = 24, .max_width = bar_area.width - 20});
}

} // namespace wb
