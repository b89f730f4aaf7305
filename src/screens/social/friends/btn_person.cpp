/*
 * Shows one player as a tile that fills itself from the player cache by iUID. A frame after
 * creation, look_up asks the cache; take_entry copies what is there into the tile's fields, at
 * once if the entry is cached and again when the answer comes. Drawing takes the avatar straight
 * from the cache but the texts from the copied fields. A tap leaves iUID with the maker before the
 * base class handles it.
 */
#include "screens/social/friends/btn_person.hpp"

#include "art/kit.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/avatars.hpp"
#include "player/player_cache.hpp"
#include "runtime/draw.hpp"
#include "screens/social/friends/gui_social_popup.hpp"
#include "server/replies/player_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/text.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>

namespace wb {
namespace {

constexpr double tile_size = 110;
constexpr double picture_size = 90;
constexpr Vec2 level_place{36, 36};
constexpr Rect label_area = Rect::centred(0, 76, 200, 34);
constexpr Vec2 visits_place{-38, 38};

} // namespace

void btn_person::on_create()
{
    Super::on_create();
    set_face(spr::card, tone::blue, {tile_size, tile_size});
    draw_texts = false;
    do_pulse = false;
    alliance_name = localizedString("no_alliance");
    // The wait of a frame lets the maker set iUID after creating the tile.
    event_after(Frames{1}, look_up);
}

std::string btn_person::label() const
{
    return use_city ? sUserName : sChatName;
}

void btn_person::on_user_event(int event)
{
    switch (event) {
    case look_up: {
        // Whether the player came or not, the tile takes what the cache has.
        const auto take = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { take_entry(); };
        // An entry that is cached already is taken at once. A lookup that returns nothing is
        // logged, and the tile waits for the answer to call take_entry.
        if (!scp_get_player_cache(iUID, on_answer<PlayerCacheAnswer>(self(), take)))
            Analytics_SendEvent("error_btn_person " + std::to_string(iUID));
        else
            take_entry();
        return;
    }
    default: return Super::on_user_event(event);
    }
}

void btn_person::take_entry()
{
    const player_cache_entry* entry = scp_get_player_cache_nr(iUID);
    if (!entry) {
        // A player the server does not know leaves nothing to show.
        if (sUserName.empty()) destroy();
        return;
    }
    social_id = entry->social_id;
    sUserName = entry->sUserName;
    sChatName = entry->sChatName;
    iLevel = entry->iLevel;
    sSocialIconLink = entry->sSocialIconLink;
    iLocalIconIndex = entry->iLocalIconIndex;
    alliance_id = entry->iAllianceID;
    // An empty name or "0" leaves the no_alliance text from on_create in place.
    if (!entry->sAllianceName.empty() && entry->sAllianceName != "0") alliance_name = entry->sAllianceName;
    level_text = string_thousands(iLevel);
    loaded = true;
    // Comes last, since the popup is handed this very tile and would otherwise read fields that
    // are only half filled.
    if (const auto popup = first<gui_social_popup>()) popup->take_person(*this);
}

void btn_person::on_dispatch()
{
    if (modal_is_showing() || dialog_is_open()) return;
    // Set before the base dispatch, so that the maker can read it when the tap reaches it. The
    // cast gives null for a maker that is no PersonTileTaps, and the tap then goes on without it.
    if (auto* maker = dynamic_cast<PersonTileTaps*>(_parent.first())) maker->selected_id = iUID;
    Super::on_dispatch();
}

void btn_person::draw_content() const
{
    draw_face();
    if (const player_cache_entry* entry = scp_get_player_cache_nr(iUID))
        draw_avatar(*entry, {0, 0}, picture_size);
    else
        draw_avatar(iLocalIconIndex, {0, 0}, picture_size);
    if (in_popup) return;
    draw_sprite(spr::icon_star, level_place.x, level_place.y, {.scale = 0.3});
    draw_text(level_place.x, level_place.y + 1, level_text,
              {.size = iLevel > 99 ? 16.0 : 18.0, .colour = colour::white, .outline = 2});
    draw_label(label_area, label(), {.size = 24, .colour = colour::ink, .max_width = label_area.width});
    if (visits == 0) return;
    draw_circle(visits_place, 16, colour::red);
    draw_text(visits_place.x, visits_place.y, std::to_string(visits), {.size = 18, .colour = colour::white});
}

} // namespace wb
