/*
 * Shows the learner's CEFR level and sub-level with five round buttons that carry cheat action
 * numbers, and a close button. The two numbers are copied from the player when the panel is
 * created, and the drawing reads only those copies. The panel's own events just open and close it;
 * the round buttons work through their actions instead. Its destruction hands the context row back
 * and may end the super code.
 */
#include "screens/debug/super_code.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "screens/debug/cheat_actions.hpp"
#include "screens/debug/cheat_buttons.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/drawing/panels.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 360, 270);
constexpr double title_y = -50;
constexpr Vec2 level_place{-40, 30};
constexpr Vec2 sublevel_place{-50, 100};
constexpr Vec2 exit_offset{155, -90};
constexpr double button_scale = 0.55;

// One round button: its offset from the panel's centre, its action, its icon and a factor on the
// common size. A factor of 0.75 gives 0.55 * 0.75 = 0.4125, for the smaller sub-level arrows.
struct PanelButton {
    Vec2 offset;
    ContextAction<> action;
    Sprite icon;
    double scale = 1;
};

} // namespace

void _super_code::on_create()
{
    Super::on_create();
    const _player& player = the<_player>();
    // Nothing below reads the player again, so a later change of level shows only when these
    // fields are written too.
    _cefr_level = player.cur_cefr_level;
    _cefr_sublevel = player.cur_cefr_sub_level;
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back});
    open_window();
}

void _super_code::on_opened()
{
    namespace act = context_action;
    const PanelButton buttons[] = {
        {{-140, 30}, act::toggle_mg_lock, spr::icon_lock},
        {{50, 30}, act::raise_cefr, spr::glyph_up},
        {{140, 30}, act::reset_cefr, spr::glyph_again},
        {{80, 100}, act::raise_cefr_step, spr::glyph_up, 0.75},
        {{140, 100}, act::lower_cefr_step, spr::glyph_down, 0.75},
    };
    // The target is left empty because the click is carried by the action number, not by an event
    // to this panel.
    for (const PanelButton& button : buttons)
        widgets.add(createButtonTargeted<btn_super_code>(x + button.offset.x, y + button.offset.y, elements_layer(), {},
                                                         {.action = button.action.number,
                                                          .sprite = spr::button_round,
                                                          .frame = tone::blue,
                                                          .icon = button.icon,
                                                          .scale = button_scale * button.scale}));
    widgets.add(createButtonTargeted(x + exit_offset.x, y + exit_offset.y, elements_layer(), {this, leave},
                                     {.sprite = spr::button_close, .scale = button_scale}));
}

void _super_code::on_destroy()
{
    Super::on_destroy();
    // Without the developer mode the code lasts as long as its panel.
    if (!global().debug) global().super_code = false;
    restore_context_row();
}

// Sends leave, which can only close; open_or_close would toggle.
void _super_code::on_back()
{
    user_event(leave);
}

void _super_code::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case leave: return close_window();
    }
}

void _super_code::on_draw_interface()
{
    // From here on coordinates count from the panel's centre, so the text places are used without
    // adding x and y as the buttons need.
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_text(0, title_y, localizedString("cheat_settings"), {.size = 34});
    draw_text(level_place.x, level_place.y, fmt::format("{} {}", localizedString("cheat_cefr"), _cefr_level),
              {.size = 30});
    draw_text(sublevel_place.x, sublevel_place.y,
              fmt::format("{} {}", localizedString("cheat_cefr_sublevel"), _cefr_sublevel), {.size = 18});
}

} // namespace wb
