#include "town/town_scene.hpp"

#include "core/layers.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/town.hpp"

namespace wb {

void open_town(bool show_first_welcome)
{
    create<_town>(0, 0, layer_controllers)->show_first_welcome = show_first_welcome;
    create<_room_view_controller>(0, 0, layer_controllers);
}

bool town_upload_unconfirmed()
{
    const auto town = first<_town>();
    return town && town->upload_unconfirmed;
}

bool is_loading_visitor_town()
{
    const auto town = first<_town>();
    return town && town->is_loading_visitor_city;
}

void forget_score_card_return()
{
    if (const auto town = first<_town>()) town->go_to_scorecard_on_finish = false;
}

} // namespace wb
