/*
 * Shows a learner the videos of their level, six thumbnails to a page, and opens the tapped one as
 * a link. Creation works out the level label and requests the list; take_list stores it, and
 * place_thumbnail builds a page one thumbnail at a time by sending itself next_thumbnail, until
 * finish_page opens the window or reveals the captions. Paging goes through turn_page, which
 * rebuilds from a given index, while follow_arrows decides from cur_video_index which arrows
 * stand. One time_out guards both waits, and give_up ends them by taking the browser down.
 */
#include "minigames/framework/videos/gui_video_game.hpp"

#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/actions.hpp"
#include "player/_player.hpp"
#include "runtime/services.hpp"
#include "runtime/sound.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"

#include <array>
#include <optional>

namespace wb {
namespace {

constexpr Seconds list_time_out = 10s;
constexpr Seconds thumbnail_time_out = 30s;
constexpr Seconds arrows_soon = 0.5s;
constexpr Seconds arrows_later = 1s;
constexpr Seconds closing_allowed = 1s;

// Round the browser's centre.
constexpr Rect panel_area = Rect::centred(0, 8, 1002, 585);
constexpr Vec2 thumbnail_size{275, 154};
constexpr double column_step = 300;
constexpr double upper_row = -143.5;
constexpr double lower_row = 138.5;
constexpr double caption_gap = 8; ///< From a thumbnail's foot to its caption's top.
// Title and running time share the line under a thumbnail: 206 and 56 make 262 of its 275, which
// keeps 13 between them.
constexpr double title_width = 206;
constexpr double running_time_width = 56;
/// A title wraps to two lines before it shrinks; the titles of a page share the size at which the longest fits.
constexpr TextStyle title_style{.font = Font::reading,
                                .size = 24,
                                .halign = HAlign::left,
                                .valign = VAlign::top,
                                .wrap_width = title_width,
                                .max_width = title_width,
                                .max_height = 62,
                                .literal = true};

// On the screen.
constexpr Vec2 close_place{1218, 66};
constexpr double previous_x = 155;
constexpr double next_x = 1124;

// Slots run left to right, top row first, measured from the window's centre: slot 2 gives {300,
// -143.5} and slot 4 gives {0, 138.5}.
Vec2 slot_offset(int slot)
{
    return {(slot % 3 - 1) * column_step, slot < 3 ? upper_row : lower_row};
}

std::string id_of(std::string_view link)
{
    const auto equals = link.find('=');
    return equals == std::string_view::npos ? "" : std::string(link.substr(equals + 1));
}

} // namespace

std::string video_level_label(int level, int sub_level)
{
    static constexpr std::array<std::array<const char*, 3>, 6> steps{{
        {"Pre-A.1", "Pre-A.2", "A"},
        {"A1.1", "A1.2", "A1.3"},
        {"A2.1", "A2.2", "A2.3"},
        {"B1.1", "B1.2", "B1.3"},
        {"B2.1", "B2.2", "B2.3"},
        {"C1.1", "C1.2", "C1.2"},
    }};
    // A level below 1 counts as 1 and a sub-level above 3 as 3, so (0, 5) gives "A". A sub-level
    // below 1 gives the first step of its level, (3, 0) being "A2.1", but the plain "A" on level
    // 1.
    level = std::max(level, 1);
    if (level > static_cast<int>(steps.size())) return "Pre-A";
    if (sub_level < 1) return level == 1 ? "A" : steps[level - 1][0];
    return steps[level - 1][std::min(sub_level, 3) - 1];
}

void gui_video_game::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .linger = 0s});
    const _player& player = the<_player>();
    learner = player.iUID;
    cefr_lvl = video_level_label(player.cur_cefr_level, player.cur_cefr_sub_level);
    after(Frames{1}, [this] { request_list(); });
}

void gui_video_game::on_destroy()
{
    Super::on_destroy();
    Analytics_SendEvent("VideoPlayerClose");
    // give_up can destroy a browser without close_window, so the sounds are resumed here as well
    // as in on_closing.
    resume_all_sounds();
    // Taken down by a logout, the browser leads nowhere: the selection belongs to the learner who opened it.
    const auto player = first<_player>();
    if (global().is_login && player && player->iUID == learner) run_context_action(context_action::learn);
}

void gui_video_game::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        // Until the first page is up this event ends the wait and opens the window; afterwards it
        // closes it.
        if (!shown) return finish_page();
        return close_window();
    case add_close_button:
        btn_close = widgets.add(
            createButtonTargeted<btn_game_gui_close>(close_place.x, close_place.y, elements_layer(), {this, act}));
        btn_close->action_id = close;
        return;
    case act: return run_action();
    case update_arrows: return follow_arrows();
    case next_thumbnail: return place_thumbnail();
    // Thumbnails answer through play, not act, because their action is an index into videos: 0, 1
    // and 2 would read as close, next_page and previous_page in run_action.
    case play: return open_video();
    }
}

void gui_video_game::on_key_release(Key key)
{
    if (key == Key::back) user_event(open_or_close);
}

void gui_video_game::request_list()
{
    // A server with no list says nothing, and the time-out ends the wait; a list that did not come shows no videos.
    const auto take_answer = [this](const std::optional<VideosAnswer>& answer) {
        if (!answer) return take_list({});
        if (answer->done) take_list(answer->videos_list);
    };
    scp_http_request(on_answer<VideosAnswer>(self(), take_answer), "getYoutubeClassifier.php",
                     {{"level", cefr_lvl}, {"all", "1"}});
    time_out = after(list_time_out, [this] { give_up(); });
}

void gui_video_game::take_list(const std::vector<LearningVideo>& videos_list)
{
    videos.clear();
    for (const LearningVideo& video : videos_list)
        videos.push_back({.id = id_of(video.link),
                          .link = video.link,
                          .title = video.title,
                          .running_time = scp_format_time(Seconds(zero_or_value(video.duration)))});
    // With an empty list place_thumbnail finds this index out of range and goes straight to
    // finish_page, so the window opens with no thumbnails.
    cur_video_index = 0;
    curr_page = 1;
    place_thumbnail();
}

// Places one thumbnail and asks for the next by event. It ends at finish_page on a full page or
// past the end of the list, so cur_video_index is left on the last video shown in the first case
// and at videos.size() in the second.
void gui_video_game::place_thumbnail()
{
    if (cur_video_index < 0 || cur_video_index >= std::ssize(videos) || cur_displayed >= max_displayed)
        return finish_page();
    thumbnail_loaded = false;
    time_out.cancel();
    time_out = after(thumbnail_time_out, [this] { give_up(); });
    const Vec2 place = position() + slot_offset(cur_displayed);
    const auto thumbnail = createButtonTargeted(place.x, place.y, elements_layer(), {this, play},
                                                {.action = cur_video_index,
                                                 .sprite = spr::video_thumbnail,
                                                 .frame = cur_video_index % max_displayed,
                                                 .size = thumbnail_size,
                                                 .press_scale = 0.95});
    thumbnail->do_pulse = false;
    thumbnails.push_back(thumbnail);

    // The thumbnail is the game's own drawing, so it is ready at once.
    ++cur_displayed;
    // A full page returns before the index moves, which turn_page(cur_video_index + 1) relies on:
    // page one stops at 5 and the next starts at 6.
    if (cur_displayed >= max_displayed) return finish_page();
    ++cur_video_index;
    if (cur_video_index >= std::ssize(videos) - 1) {
        event_after(arrows_soon, update_arrows);
        after(closing_allowed, [this] { can_close = true; });
    }
    user_event(next_thumbnail);
}

void gui_video_game::finish_page()
{
    time_out.cancel();
    thumbnail_loaded = true;
    // Later pages pass here too, but the window opens and the opening is reported once.
    if (!shown) {
        shown = true;
        Analytics_SendEvent("VideoPlayerOpen");
        Analytics_SendEvent("ShowVideoPlayer", as_screen_view);
        scp_destroy_loading_gui();
        open_window();
    }
    event_after(arrows_later, update_arrows);
    after(closing_allowed, [this] { can_close = true; });
}

void gui_video_game::on_opened()
{
    user_event(add_close_button);
}

void gui_video_game::run_action()
{
    switch (action_id) {
    case close:
        // Taps on the close button are ignored until a page has had its second; turn_page clears
        // the flag again.
        if (can_close) user_event(open_or_close);
        return;
    case next_page:
        Analytics_SendEvent("VideoPlayerNext");
        ++curr_page;
        return turn_page(cur_video_index + 1);
    case previous_page:
        Analytics_SendEvent("VideoPlayerPrev");
        --curr_page;
        // curr_page counts from 1 and is already lowered: from page 3 it becomes 2, and (2 - 1) *
        // 6 starts at video 6.
        return turn_page((curr_page - 1) * max_displayed);
    }
}

void gui_video_game::turn_page(int first_video)
{
    can_close = false;
    cur_displayed = 0;
    cur_video_index = first_video;
    destroy_instance(btn_next);
    destroy_instance(btn_prev);
    remove_thumbnails();
    place_thumbnail();
}

void gui_video_game::follow_arrows()
{
    // The event arrives late, and arrows made after on_closing has removed them would be left
    // standing.
    if (closed) return;
    const auto arrow = [this](Ref<btn_parent>& button, bool wanted, double arrow_x, Action action) {
        if (!wanted) return destroy_instance(button);
        // update_arrows can come twice for one page; an arrow already there is kept.
        if (button) return;
        button = createButtonTargeted(arrow_x, y, elements_layer(), {this, act},
                                      {.action = action,
                                       .sprite = spr::button_round,
                                       .frame = tone::blue,
                                       .icon = action == next_page ? spr::glyph_right : spr::glyph_left});
    };
    // Next needs a video after the current index, previous a full page before it. With 8 videos
    // page one ends at 5, below 7, and offers next; page two ends at 8 and offers previous.
    arrow(btn_next, cur_video_index < std::ssize(videos) - 1, next_x, next_page);
    arrow(btn_prev, cur_video_index >= max_displayed, previous_x, previous_page);
}

void gui_video_game::remove_thumbnails()
{
    for (const auto& thumbnail : std::exchange(thumbnails, {})) destroy_instance(thumbnail);
}

void gui_video_game::on_closing()
{
    resume_all_sounds();
    destroy_instance(btn_next);
    destroy_instance(btn_prev);
    remove_thumbnails();
}

void gui_video_game::open_video()
{
    if (action_id < 0 || action_id >= std::ssize(videos)) return;
    open_link(videos[action_id].link);
}

void gui_video_game::give_up()
{
    scp_destroy_loading_gui();
    // Before the window has opened there is nothing to close, so the object is destroyed directly;
    // later, a page that stalls closes the window.
    if (!shown) {
        shown = true;
        return destroy();
    }
    close_window();
}

void gui_video_game::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("watch_and_learn"));
    if (!thumbnail_loaded) return;
    const auto shown = [&](const Ref<btn_parent>& thumbnail) {
        return thumbnail && thumbnail->action_id < std::ssize(videos);
    };
    TextStyle title = title_style;
    for (const auto& thumbnail : thumbnails)
        if (shown(thumbnail))
            title.size = std::min(title.size, fitted_text_size(videos[thumbnail->action_id].title, title_style));
    // Taken from the unshrunk style, so running times keep their height, 24 * 0.62 = 14.88 below
    // the caption's top, when titles shrink.
    const double first_line = title_style.size * 0.62;
    for (const auto& thumbnail : thumbnails) {
        if (!shown(thumbnail)) continue;
        const Video& video = videos[thumbnail->action_id];
        // Thumbnails stand in screen coordinates while drawing here is relative to the window,
        // hence the subtraction; the caption begins 77 + 8 = 85 below a thumbnail's centre.
        const Vec2 foot = thumbnail->position() - position() + Vec2{0, thumbnail_size.y / 2 + caption_gap};
        draw_text(foot.x - thumbnail_size.x / 2, foot.y, video.title, title);
        draw_text(foot.x + thumbnail_size.x / 2, foot.y + first_line, video.running_time,
                  {.size = 22, .colour = colour::faded_ink, .halign = HAlign::right, .max_width = running_time_width});
    }
}

} // namespace wb
