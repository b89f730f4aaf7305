#pragma once

#include "screens/social/chat/chat_row.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <cstdint>
#include <vector>

namespace wb {

class gui_chat_screen;

/// The chat window: the global chat that every player shares and, for a member, her alliance's own. It asks for
/// new messages every 10 s while it is open; nothing is pushed.
class gui_chat_controller : public Kind<gui_chat_controller, p_modal_gui> {
public:
    enum Event { open_or_close = 0, switch_tab = 1, poll = 2 };
    enum Tab { global_tab = 0, alliance_tab = 1 };
    static constexpr Seconds poll_period = 10s;

    int tab = global_tab;
    std::vector<chat_row> chat_buffer;            ///< Of the open tab, the newest first.
    ChatAnswer global_chat;                       ///< The world's messages, as the server last gave them.
    std::vector<ReplyValue> alliance_chat_buffer; ///< The alliance's messages, as the server last gave them.
    Callback closing;                             ///< Runs as the window starts to close.
    Ref<gui_chat_screen> screen;

    /// Asks for the world's messages since a time (unix seconds; 0 for the latest), which the tab shows when they come.
    void ask_global_rows(std::int64_t since);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void build_tabs();
    void change_tab();
    void send_poll();
    void take_global_rows();
    void take_alliance_rows();
    void note_tab_shown();

    std::vector<Ref<btn_parent>> tab_buttons;
    DelayedCall next_poll;
    int shown_tab = -1; ///< The tab whose rows were shown last, for the analytics.
};

} // namespace wb
