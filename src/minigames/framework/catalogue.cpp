/*
 * Answers what the minigames are called, how they unlock and which window each one opens. Texts
 * and numbers are read from the catalogue XML on every call, while window types and English titles
 * come from the program's traits. A missing number reads as 0 instead of stopping the caller, and
 * open_minigame() is where the window lookup turns into a running game.
 */
#include "minigames/framework/catalogue.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "platform/files.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"
#include "town/interaction/actions/action_handlers.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/effects/overlays.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {

namespace {

/// The value below "root.Games.", or "".
std::string catalogue_text(std::string_view path)
{
    const Xml& catalogue = the<_meta>().mg_select_meta;
    // The popup only reports the missing catalogue; the lookup below still runs.
    if (!catalogue && !exists<objUnlocked>())
        popupInfo(screen_centre.x, screen_centre.y, "XML ERROR", "_meta.mg_select_meta is null");
    return scp_xml_get_node_data(catalogue, fmt::format("root.Games.{}", path));
}

std::vector<int> catalogue_numbers(std::string_view path)
{
    std::vector<int> numbers;
    // The dash separates, so "3-1-2" gives 3, 1, 2 and a negative number cannot be written in
    // these lists.
    for (const std::string& piece : split_pieces(catalogue_text(path), "-")) numbers.push_back(zero_or_int(piece));
    return numbers;
}

Sprite optional_picture(const std::string& file_name)
{
    return files().exists(file_name) ? load_sprite(file_name) : Sprite();
}

/// A game's name is interface text: the learner reads it in her own language, where it has one.
std::string name_in_language(int mg, std::string english)
{
    const std::string key = fmt::format("mg_name_{}", mg);
    return has_localized_string(key) ? localizedString(key) : english;
}

} // namespace

std::vector<MinigameEntry> minigame_catalogue()
{
    std::vector<MinigameEntry> entries;
    const int game_count = zero_or_int(catalogue_text("GameCount"));
    // Entries are numbered from A1 in the file. That number is only a position; the game's own
    // number is the mg_index field, and the two may differ.
    for (int entry = 1; entry <= game_count; ++entry) {
        const auto path = [entry](std::string_view field) { return fmt::format("A{}.{}", entry, field); };
        const int mg = zero_or_int(catalogue_text(path("mg_index")));
        entries.push_back({mg, name_in_language(mg, catalogue_text(path("game_name"))),
                           catalogue_numbers(path("mg_key_index")), zero_or_int(catalogue_text(path("action_id")))});
    }
    return entries;
}

std::optional<MinigameEntry> find_minigame(int mg)
{
    // The catalogue is built anew for this call, so moving the entry out of it harms nobody. The
    // first match wins.
    for (MinigameEntry& entry : minigame_catalogue())
        if (entry.mg_index == mg) return std::move(entry);
    return std::nullopt;
}

ContextAction<> scp_get_mg_action_id(int mg)
{
    // An unknown game falls back to a default entry, whose action_id is -1.
    return {find_minigame(mg).value_or(MinigameEntry{}).action_id};
}

double unlock_value()
{
    return zero_or_value(catalogue_text("unlock_value"));
}

int display_number(int level)
{
    return zero_or_int(catalogue_text(fmt::format("display_number.{}", level)));
}

std::vector<int> unlock_order(int level)
{
    return catalogue_numbers(fmt::format("unlock_order.{}", level));
}

int eval_unlock(int level)
{
    return zero_or_int(catalogue_text(fmt::format("eval_unlock.{}", level)));
}

const Type* minigame_window(int mg)
{
    const Type* window = minigame_traits(mg).window;
    if (!window) return nullptr;
    if (const Type* stand_in = state<MinigameStandIn>().window) return stand_in;
    // A type that cannot be constructed counts as no window.
    return window->construct ? window : nullptr;
}

bool minigame_exists(int mg)
{
    return mg != placement_game && minigame_window(mg) != nullptr;
}

bool minigame_slides_in(int mg)
{
    return minigame_traits(mg).slides_in;
}

ActionEnd open_minigame(int mg)
{
    const Type* window = minigame_window(mg);
    if (!window) return ActionEnd::row;
    const auto is_staying = [](const p_gui_mg_parent* game) { return !game->did_shutdown_game; };
    // The two tests differ for a game that is shutting down: one of the same type still blocks the
    // opening while it exists, one of another type no longer does.
    if (Target(*window).exists() || std::ranges::any_of(all<p_gui_mg_parent>(), is_staying)) {
        // A game is open already, this one or another, and a second way in (a button of a screen left open under
        // it, a notification, a mission) must neither open a second game over it nor cover it with the loading
        // popup put up for the newcomer.
        scp_destroy_loading_gui();
        return ActionEnd::screen;
    }
    // The loading screen goes up before the window is created, so it already covers the screen
    // while the game is built.
    scp_create_loading_gui();
    const Vec2 place = minigame_slides_in(mg) ? left_of_screen : screen_centre;
    create(*window, place.x, place.y, layer_gui_elements);
    return ActionEnd::screen;
}

std::string get_mg_name_from_id(int mg)
{
    const std::string_view title = minigame_traits(mg).title;
    return !title.empty() ? std::string(title) : localizedString_en("not_available");
}

std::string minigame_name(int mg)
{
    // A text such as "mg_name_4" wins over the title from the traits, which is passed only as the
    // fallback.
    return name_in_language(mg, get_mg_name_from_id(mg));
}

Sprite minigame_icon(int mg)
{
    return optional_picture(fmt::format("extracted/select/MG{}_ico.png", mg));
}

Sprite minigame_picture(int mg)
{
    return optional_picture(fmt::format("extracted/select/MG{}_screen.jpg", mg));
}

} // namespace wb
