#pragma once

#include "runtime/values.hpp"
#include "server/replies/learning_replies.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <string>
#include <vector>

namespace wb {

/// The learning videos of the learner's CEFR step, six to a page. This desktop has no video player the game may ship,
/// so a tapped video opens in the learner's web browser. Closing it leads back to the selection.
class gui_video_game : public Kind<gui_video_game, p_modal_gui> {
public:
    enum Event {
        open_or_close = 0,
        add_close_button = 1,
        act = 2,
        update_arrows = 3,
        next_thumbnail = 4,
        play = 7,
    };
    enum Action { close = 0, next_page = 1, previous_page = 2 };

    struct Video {
        std::string id; ///< What follows the first "=" of its link.
        std::string link;
        std::string title;
        std::string running_time;
    };

    static constexpr int max_displayed = 6;

    std::string cefr_lvl;
    std::vector<Video> videos;
    int cur_video_index = -1; ///< The last video asked for or shown.
    int cur_displayed = 0;    ///< Thumbnails on the page.
    int curr_page = 1;
    bool thumbnail_loaded = false;
    bool can_close = false;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void request_list();
    void take_list(const std::vector<LearningVideo>& videos_list);
    void place_thumbnail();
    void finish_page();
    void run_action();
    void turn_page(int first_video);
    void follow_arrows();
    void remove_thumbnails();
    void open_video();
    void give_up();

    std::vector<Ref<btn_parent>> thumbnails;
    Ref<btn_parent> btn_close;
    Ref<btn_parent> btn_next;
    Ref<btn_parent> btn_prev;
    DelayedCall time_out;
    bool shown = false;
    UserId learner = 0; ///< Whose selection it leads back to.
};

/// The step the server files videos under: "A1.2" and the like, from the learner's level and sub-level.
std::string video_level_label(int level, int sub_level);

} // namespace wb
