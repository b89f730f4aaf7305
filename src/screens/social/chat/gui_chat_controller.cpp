/*
 * Runs the chat window and keeps its messages fresh. Once open, it builds the close button, the
 * tabs and the page, then starts a poll that schedules its own successor. An answer is stored,
 * turned into rows in chat_buffer and shown by raising rebuild on the page, which reads that
 * buffer back through its controller reference. The open tab is held in tab and copied to the
 * page's current_chat_type, against which late answers are checked.
 */
#include "screens/social/chat/gui_chat_controller.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/player_cache.hpp"
#include "runtime/draw.hpp"
#include "runtime/keyboard.hpp"
#include "screens/social/chat/chat.hpp"
#include "screens/social/chat/gui_chat_screen.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/hud.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

#include <nlohmann/json.hpp>
#include <optional>

namespace wb {
namespace {

constexpr Seconds opening_delay = 0.4s;
constexpr Seconds tab_lock = 1s;
constexpr int alliance_rows_asked = 20;

// Round the window's centre, which is the screen's.
constexpr Vec2 close_offset{585, -318};
constexpr double tabs_y = -318;
constexpr double first_tab_x = -480;
// Tabs are 230 wide, which leaves 20 between them: the first centre is at -480, the second at
// -230.
constexpr double tab_pitch = 250;
constexpr Vec2 tab_size{230, 60};
constexpr Vec2 screen_offset{0, 40};

const char* tab_key(int tab)
{
    return tab == gui_chat_controller::alliance_tab ? "alliance" : "global";
}

} // namespace

// A second call while a window exists does nothing, and its callback is dropped. Setting closing
// after creation is early enough, because the window opens only after opening_delay.
void open_chat_window(const Callback& closing)
{
    if (exists<gui_chat_controller>()) return;
    const auto chat = create<gui_chat_controller>(screen_centre, layer_gui_elements);
    chat->closing = closing;
}

void close_chat_window()
{
    // The event is a toggle, so it goes only to a window that has not closed yet.
    if (const auto chat = first<gui_chat_controller>(); chat && !chat->closed)
        chat->user_event(p_window::open_or_close);
}

void gui_chat_controller::on_create()
{
    if (count<gui_chat_controller>() > 1) return destroy();
    Super::on_create();
    set_transition({.fade = true, .linger = 0.05s});
    hide_buff_indicators(true);
    show_mission_buttons(false);
    after(opening_delay, [this] { open_window(); });
}

void gui_chat_controller::on_destroy()
{
    destroy_instance(screen);
    hide_buff_indicators(false);
    show_mission_buttons(is_online());
    restore_context_row(ui_time);
    Super::on_destroy();
}

void gui_chat_controller::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case switch_tab: return change_tab();
    case poll: return send_poll();
    }
}

void gui_chat_controller::on_key_release(Key key)
{
    if (key == Key::back && !keyboard().is_visible() && takes_back_key(*this)) close_window();
}

void gui_chat_controller::on_opened()
{
    const std::vector<Target> blockers = {Target::all<gui_report>(), Target::all<gui_alliance_info_dialog>()};
    const auto close = widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y,
                                                                            elements_layer(), {this, open_or_close}));
    close->ignore_click_arr = blockers;
    build_tabs();
    screen = create<gui_chat_screen>(position() + screen_offset, elements_layer());
    screen->controller = this;
    // The page must exist and know its controller first: send_poll gives up without a page, and
    // the rebuild after an answer reads the rows through screen->controller.
    send_poll();
}

void gui_chat_controller::build_tabs()
{
    std::vector<int> tabs = {global_tab};
    // An alliance_id of 0 means no alliance, and then the global tab stands alone.
    if (the<_player>().alliance.alliance_id != 0) tabs.push_back(alliance_tab);
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const auto button = widgets.add(createButtonTargeted(x + first_tab_x + tab_pitch * static_cast<double>(index),
                                                             y + tabs_y, elements_layer(), {this, switch_tab},
                                                             {.action = tabs[index],
                                                              .text = to_upper(localizedString(tab_key(tabs[index]))),
                                                              .sprite = spr::button,
                                                              .frame = tabs[index] == tab ? tone::purple : tone::white,
                                                              .size = tab_size}));
        button->do_pulse = false;
        if (tabs[index] != tab) button->f_c = colour::ink;
        button->ignore_click_arr = {Target::all<gui_report>(), Target::all<gui_alliance_info_dialog>()};
        tab_buttons.push_back(button);
    }
}

void gui_chat_controller::change_tab()
{
    if (action_id == tab || !screen) return;
    tab = action_id;
    for (const auto& button : tab_buttons) {
        const bool open = button->action_id == tab;
        button->image_index = open ? tone::purple : tone::white;
        button->f_c = open ? colour::white : colour::ink;
        // Every tab button is locked for one second, so quick taps cannot start a request each.
        button->can_click = false;
        button->alarm[btn_parent::unlock] = frames_in(tab_lock);
    }
    screen->clear_bubbles();
    // Global rows are merged into this buffer, so rows left from the alliance tab would end up
    // mixed with them.
    chat_buffer.clear();
    send_poll();
}

void gui_chat_controller::send_poll()
{
    // Polls also come from tab changes and from the page after a post. Cancelling the waiting one
    // keeps a single chain and starts the ten seconds afresh.
    next_poll.cancel();
    if (!screen) return;
    screen->current_chat_type = tab;
    if (tab == global_tab) {
        ask_global_rows(0);
    } else {
        // Messages that did not come leave those the tab had.
        const auto take_answer = [this](const std::optional<AllianceListAnswer>& answer) {
            if (answer) alliance_chat_buffer = answer->items;
            take_alliance_rows();
        };
        get_game_data(
            on_answer<AllianceListAnswer>(self(), take_answer), {"alliance_chat", "list"},
            Json{{"alliance_id", the<_player>().alliance.alliance_id}, {"n", alliance_rows_asked}, {"page", 1}});
    }
    // Timed from the request and not from its answer, so a lost answer does not stop the polling.
    next_poll = after(poll_period, [this] { send_poll(); });
}

void gui_chat_controller::ask_global_rows(std::int64_t since)
{
    // Messages that did not come leave those the tab had, which it shows again.
    const auto take_answer = [this](const std::optional<ChatAnswer>& answer) {
        if (answer) global_chat = *answer;
        take_global_rows();
    };
    scp_http_request(on_answer<ChatAnswer>(self(), take_answer), "chat/get_chat_new.php",
                     {{"timestamp", std::to_string(since)}});
}

void gui_chat_controller::take_global_rows()
{
    // The answer may come after the learner changed tabs or the page went away; it is then kept in
    // global_chat but not shown.
    if (!screen || screen->current_chat_type != global_tab) return;
    const std::vector<chat_row> rows = read_global_rows(global_chat.jArChat, global_chat.iChatArCount);
    merge_global_rows(chat_buffer, rows);
    std::vector<UserId> senders;
    // Senders the cache lacks are asked for in one call, ahead of the new bubbles that look them
    // up one by one.
    for (const chat_row& row : rows)
        if (!scp_get_player_cache_nr(row.user_id)) senders.push_back(row.user_id);
    if (!senders.empty()) scp_get_player_cache(senders);
    screen->user_event(gui_chat_screen::rebuild);
    note_tab_shown();
}

void gui_chat_controller::take_alliance_rows()
{
    if (!screen || screen->current_chat_type != alliance_tab) return;
    // Replaced and not merged as the global rows are: the answer is taken as the whole list, so
    // rows it no longer holds drop out.
    chat_buffer = read_alliance_rows(alliance_chat_buffer);
    screen->user_event(gui_chat_screen::rebuild);
    note_tab_shown();
}

void gui_chat_controller::note_tab_shown()
{
    // shown_tab starts at -1, so the first rows shown count, while later polls of the same tab do
    // not. Showing global, global, alliance, global sends three events.
    if (std::exchange(shown_tab, tab) == tab) return;
    Analytics_SendEvent(tab == global_tab ? "ChatOpenGlobal" : "ChatOpenAlliance");
}

void gui_chat_controller::on_closing()
{
    next_poll.cancel();
    // The opener hears of it while the window is still there, so its call opens nothing.
    if (closing.target.exists()) perform_event(closing.target, closing.event);
    // With false the page does not send open_or_close back to a window that is already closing.
    if (screen) screen->close_page(false);
}

void gui_chat_controller::on_draw_interface()
{
    draw_sprite(spr::landscape, 0, 0, {.alpha = openness});
}

} // namespace wb
