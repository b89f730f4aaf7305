/*
 * Builds the keys of an on-screen keyboard and turns touches on them into presses. `open` picks
 * the page, and `lay_out` rebuilds the whole key list from the page, the kind and the shift state.
 * A touch goes through `key_at` to find a key, `hold` to mark it and `release` to act on it: shift
 * and page keys change the state here, and the others go back to the caller. Key pointers lead
 * into `laid_out`, so none may be kept across a new layout.
 */
#include "runtime/screen_keys.hpp"

#include "runtime/values.hpp"
#include "runtime/view.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace wb {
namespace {

using Role = ScreenKey::Role;

// As a landscape phone's own keyboard: four rows over the lower two fifths of the screen.
constexpr double height_share = 0.4;
constexpr double gap = 8;
constexpr int rows = 4;
// The widest rows of the letter and sign pages add up to ten units; a wider one would run off the
// screen.
constexpr double letter_columns = 10;
constexpr double pad_column_width = 220;

/// A key of a row of letters or signs, `units` letter keys wide.
struct RowKey {
    Role role;
    std::string_view label;
    double units = 1;
};

constexpr RowKey shift_key{Role::shift, "", 1.5};
constexpr RowKey backspace_key{Role::backspace, "", 1.5};
constexpr RowKey enter_key{Role::enter, "", 2};
constexpr RowKey hide_key{Role::hide, "", 1.5};

// The labels stay views into the argument, which must outlive the rows; the callers pass literals.
std::vector<RowKey> characters(std::string_view labels)
{
    std::vector<RowKey> keys;
    // Each label is one character of the table, which holds plain ASCII.
    for (std::size_t at = 0; at < labels.size(); ++at) keys.push_back({Role::character, labels.substr(at, 1)});
    return keys;
}

std::vector<RowKey> joined(std::initializer_list<std::span<const RowKey>> parts)
{
    std::vector<RowKey> row;
    for (const auto part : parts) row.insert(row.end(), part.begin(), part.end());
    return row;
}

std::array<std::vector<RowKey>, rows> letter_rows(bool email)
{
    const RowKey signs{Role::page, "123", 1.5};
    std::vector<RowKey> bottom{signs};
    if (email) bottom.push_back({Role::character, "@"});
    // The space gives two units to "@" and ".", so the row stays ten wide: 1.5 + 1 + 3 + 1 + 2 +
    // 1.5.
    bottom.push_back({Role::space, "", email ? 3.0 : 5.0});
    if (email) bottom.push_back({Role::character, "."});
    bottom.insert(bottom.end(), {enter_key, hide_key});
    const std::array shift{shift_key};
    const std::array backspace{backspace_key};
    return {characters("qwertyuiop"), characters("asdfghjkl"), joined({shift, characters("zxcvbnm"), backspace}),
            bottom};
}

std::array<std::vector<RowKey>, rows> sign_rows()
{
    const std::array backspace{RowKey{Role::backspace, "", 2}};
    return {characters("1234567890"),
            characters("-/:;()$&@\""),
            joined({characters(".,?!'_+="), backspace}),
            {{Role::page, "ABC", 1.5}, {Role::space, "", 5}, enter_key, hide_key}};
}

double row_top(int row)
{
    // In a strip 408 high, rows would start 8, 108, 208 and 308 below its top and be 92 high,
    // which leaves a gap of 8 under the last.
    return ScreenKeys::area().y + gap + row * (ScreenKeys::area().height - gap) / rows;
}

double row_height()
{
    return (ScreenKeys::area().height - gap) / rows - gap;
}

void lay_out_rows(const std::array<std::vector<RowKey>, rows>& table, std::vector<ScreenKey>& keys)
{
    // A unit includes the gap after the key, which is taken off again when the key's width is set.
    const double unit = (screen_width - gap) / letter_columns;
    for (int row = 0; row < rows; ++row) {
        double units = 0;
        for (const RowKey& key : table[row]) units += key.units;
        // Centres the row without its last, undrawn gap. Ten units start at `gap`, and the nine of
        // "asdfghjkl" start half a unit further in.
        double x = (screen_width - units * unit + gap) / 2;
        for (const RowKey& key : table[row]) {
            keys.push_back({key.role, std::string(key.label), {x, row_top(row), key.units * unit - gap, row_height()}});
            x += key.units * unit;
        }
    }
}

/// Four columns of the digits, with backspace, return over two rows and the key that hides it on the right.
void lay_out_pad(bool phone, std::vector<ScreenKey>& keys)
{
    const double left = (screen_width - 4 * pad_column_width - 3 * gap) / 2;
    const auto cell = [&](int column, int row, int tall = 1) {
        // A key two rows tall also covers the gap between them, so its foot lines up with its
        // neighbours'.
        return Rect{left + column * (pad_column_width + gap), row_top(row), pad_column_width,
                    tall * row_height() + (tall - 1) * gap};
    };
    // Digit 6, for example, lands in column 2 of row 1.
    for (int digit = 1; digit <= 9; ++digit)
        keys.push_back({Role::character, std::to_string(digit), cell((digit - 1) % 3, (digit - 1) / 3)});
    if (phone) keys.push_back({Role::character, "+", cell(0, 3)});
    keys.push_back({Role::character, "0", cell(1, 3)});
    keys.push_back({Role::backspace, "", cell(3, 0)});
    keys.push_back({Role::enter, "", cell(3, 1, 2)});
    keys.push_back({Role::hide, "", cell(3, 3)});
}

} // namespace

Rect ScreenKeys::area()
{
    const double height = screen_height * height_share;
    return {0, screen_height - height, screen_width, height};
}

void ScreenKeys::open(KeyboardKind asked, bool capital)
{
    kind = asked;
    shifted = Shift::off;
    shifted_by_itself = false;
    switch (kind) {
    case KeyboardKind::digits: on_page = Page::digits; break;
    case KeyboardKind::phone: on_page = Page::phone; break;
    case KeyboardKind::text:
    case KeyboardKind::email: on_page = Page::letters; break;
    }
    lay_out();
    if (capital) capitalise_next();
}

void ScreenKeys::capitalise_next()
{
    // Pads and signs have no capitals, and a shift the user chose must not be marked as automatic.
    if (on_page != Page::letters || shifted != Shift::off) return;
    shifted = Shift::once;
    shifted_by_itself = true;
    lay_out();
}

void ScreenKeys::letter_typed()
{
    // A locked shift outlasts the letter.
    if (shifted != Shift::once) return;
    shifted = Shift::off;
    shifted_by_itself = false;
    lay_out();
}

void ScreenKeys::lay_out()
{
    laid_out.clear();
    // The index counts into the old list and could name a different key, or none, in the new one.
    held_index = -1;
    switch (on_page) {
    case Page::letters: lay_out_rows(letter_rows(kind == KeyboardKind::email), laid_out); break;
    case Page::signs: lay_out_rows(sign_rows(), laid_out); break;
    case Page::digits:
    case Page::phone: lay_out_pad(on_page == Page::phone, laid_out); break;
    }
    // The row tables hold lower case, so capitals are put in afterwards; only character keys
    // change.
    if (on_page == Page::letters && shifted != Shift::off)
        for (ScreenKey& key : laid_out)
            if (key.role == Role::character) key.label = to_upper(key.label);
}

const ScreenKey* ScreenKeys::held() const
{
    return held_index < 0 ? nullptr : &laid_out[static_cast<std::size_t>(held_index)];
}

const ScreenKey* ScreenKeys::key_at(Vec2 point) const
{
    // The gaps between keys belong to the nearest, as a finger is wider than they are.
    const ScreenKey* nearest = nullptr;
    // Starting at `gap` with a strict comparison drops points 8 or more away from every key. A
    // point 3 from one key and 5 from the next goes to the first; one inside a key is at distance
    // 0.
    double best = gap;
    for (const ScreenKey& key : laid_out) {
        const Rect& box = key.area;
        const double dx = std::max({box.x - point.x, 0.0, point.x - box.right()});
        const double dy = std::max({box.y - point.y, 0.0, point.y - box.bottom()});
        if (const double off = std::max(dx, dy); off < best) {
            best = off;
            nearest = &key;
        }
    }
    return nearest;
}

void ScreenKeys::hold(const ScreenKey* key)
{
    // The subtraction needs a pointer into the present `laid_out`, such as `key_at` returns.
    held_index = key ? static_cast<int>(key - laid_out.data()) : -1;
}

std::optional<ScreenKey> ScreenKeys::release(const ScreenKey* key)
{
    held_index = -1;
    if (!key) return std::nullopt;
    // A copy, because `lay_out` clears the list that `key` points into. After a one-letter shift
    // the caller still gets "Q", though the key is already "q" again.
    const ScreenKey pressed = *key;
    switch (pressed.role) {
    case Role::shift:
        // One tap ends a shift that came by itself, where a shift the user made would go on to
        // locked.
        if (std::exchange(shifted_by_itself, false))
            shifted = Shift::off;
        else
            shifted = shifted == Shift::off ? Shift::once : shifted == Shift::once ? Shift::locked : Shift::off;
        lay_out();
        return std::nullopt;
    case Role::page:
        on_page = on_page == Page::letters ? Page::signs : Page::letters;
        // A lock doesn't survive a visit to the signs page.
        shifted = Shift::off;
        shifted_by_itself = false;
        lay_out();
        return std::nullopt;
    case Role::character: letter_typed(); return pressed;
    default: return pressed;
    }
}

} // namespace wb
