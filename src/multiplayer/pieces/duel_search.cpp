/*
 * Puts the waiting state of a duel on screen, takes it down again and provides the opponent
 * object. The cancel button and spinner join the game's widgets; taking them down empties the
 * caller's button reference and destroys every spinner there is. The opponent's data then become a
 * card face.
 */
#include "multiplayer/pieces/duel_search.hpp"

#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_pieces.hpp"
#include "runtime/view.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/widgets.hpp"

namespace wb {

Ref<btn_parent> put_up_duel_search(Object& game, Widgets& widgets, int layer, int cancel_event, bool spinner)
{
    const Ref<btn_parent> cancel = widgets.add(make_cancel_button(game, layer, cancel_event));
    if (spinner && is_defined<obj_loading_screen>()) {
        const Vec2 place = search_spinner_place();
        widgets.add(create(type_of<obj_loading_screen>(), place.x, place.y, layer));
    }
    return cancel;
}

void take_down_duel_search(Ref<btn_parent>& cancel)
{
    destroy_instance(std::exchange(cancel, {}));
    destroy_all<obj_loading_screen>();
}

Ref<enemy_player> call_opponent(Object& game, int mg_index, int layer, OpponentObject which)
{
    // Destroying the old ones makes the test below create a new opponent. Parent and `mg_index`
    // are set either way.
    if (which == OpponentObject::fresh) destroy_all<enemy_player>();
    if (!exists<enemy_player>()) create<enemy_player>(screen_centre.x, screen_centre.y, layer);
    const Ref<enemy_player> opponent = first<enemy_player>();
    opponent->_parent = &game;
    opponent->mg_index = mg_index;
    return opponent;
}

DuelFace face_of(const enemy_player& enemy)
{
    return {
        .icon = enemy.opponent().icon, .name = enemy.opponent().name, .label = enemy.is_bot() ? "Offline" : "Online"};
}

} // namespace wb
