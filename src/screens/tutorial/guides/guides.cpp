/*
 * Lets other screens start, move on and reset the guides' dialogs. A dialog goes through play_on
 * to _girls, which gets the guide, the script and the callback; the script fills the guide's
 * record and runs its play event. The other functions walk over the live guides or their buttons,
 * and the login scripts share one helper.
 */
#include "screens/tutorial/guides/guides.hpp"

#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/random.hpp"
#include "runtime/values.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/guides/chatter_buttons.hpp"
#include "screens/tutorial/guides/p_girl.hpp"

#include <algorithm>

namespace wb {
namespace {

/// Five seconds a line in a small bubble; the guide leaves afterwards.
void play_login_dialog(p_girl& guide, std::initializer_list<std::string_view> keys, int skip_type, double height = 320)
{
    guide.chat = Bubble::small;
    guide.chat_y = height;
    guide.chat_y_lg = height + 60;
    guide.is_skipable = true;
    guide.skip_type = skip_type;
    guide.auto_dismiss = true;
    guide.chat_array.clear();
    for (const std::string_view key : keys) guide.chat_array.push_back({.text = localizedString(key)});
    guide.user_event(p_girl::play);
}

template <class Guide>
Ref<Guide> play_on(DialogScript script, const std::optional<Callback>& callback)
{
    // Without _girls or the guide, the script does not run and the callback is not called, so a
    // caller that waits for it needs both to exist.
    if (!exists<_girls>() || !exists<Guide>()) return {};
    the<_girls>().start_dialog(the<Guide>(), std::move(script), callback);
    return first<Guide>();
}

} // namespace

void dialog_zavu_play(DialogScript script, std::optional<Callback> callback, std::optional<int> pose)
{
    if (const auto zavu = play_on<obj_zavu>(std::move(script), callback); zavu && pose) zavu->zavu_pose = *pose;
}

void dialog_dove_play(DialogScript script, std::optional<Callback> callback)
{
    play_on<obj_dove>(std::move(script), callback);
}

void dialog_zar_play(DialogScript script, std::optional<Callback> callback)
{
    play_on<obj_zar>(std::move(script), callback);
}

void dialog_zavu_or_dove_play(DialogScript script)
{
    if (chance(0.5))
        dialog_zavu_play(std::move(script));
    else
        dialog_dove_play(std::move(script));
}

void send_guides_away()
{
    perform_event<_girls>(_girls::dismiss_all);
}

void reset_guides()
{
    for (p_girl* guide : all<p_girl>()) {
        // reset_record leaves is_open alone, and bubble_is_open answers from it, so it is cleared
        // here.
        guide->is_open = false;
        guide->user_event(p_girl::reset);
    }
}

void allow_guide_skips(bool allowed)
{
    for (p_girl* guide : all<p_girl>()) guide->can_skip = allowed;
}

bool tutorial_progression_helper()
{
    bool moved_on = false;
    for (p_girl* guide : all<p_girl>()) {
        // On its last line a guide would play that line again, so it is left alone. With 3 lines,
        // pointer 2 is the last, since 2 + 1 >= 3.
        if (!guide->is_playing || guide->is_on_last_line()) continue;
        guide->user_event(p_girl::next_line);
        // A guide in the middle of a fade may put the event off; it counts as moved on all the
        // same.
        moved_on = true;
    }
    return moved_on;
}

Ref<> guide_button_to_go_on()
{
    if (std::ranges::any_of(all<p_girl>(), &p_girl::isTypewriterWriting)) return {};
    Ref<> found;
    for (p_managed_chatter_btn* button : all<p_managed_chatter_btn>()) {
        if (!button->can_click || button->is_imploding) continue;
        if (!button->is<btn_chatter_help>()) return Ref<>(button);
        // The tip is only kept in mind while the search goes on for another button.
        found = Ref<>(button);
    }
    return found;
}

std::string dialogChatConstants(std::string_view text)
{
    const auto player = first<_player>();
    // With no player the placeholders stay in the text as they are.
    if (!player) return std::string(text);
    return replace_all(replace_all(text, "&&CITY_NAME&&", player->s_curent_acc_city), "&&CHAT_NAME&&",
                       player->s_curent_acc_chat);
}

void dialog_login_welcome(p_girl& guide)
{
    // p_girl compares skip_type only with 0 and line_by_line, so 12 acts there just as the 2 of
    // the other login dialogs does.
    play_login_dialog(guide, {"zavu_login", "zavu_login_1", "zavu_login_2"}, 12);
}

void dialog_login_new(p_girl& guide)
{
    play_login_dialog(guide, {"dialog_login_new", "dialog_login_new_1"}, 2);
}

void dialog_login_link(p_girl& guide)
{
    play_login_dialog(guide, {"dialog_login_link", "dialog_login_link_1"}, 2);
}

void dialog_login_names(p_girl& guide)
{
    play_login_dialog(guide, {"dialog_login_names", "dialog_login_names_1"}, 2);
}

void dialog_import_existing(p_girl& guide)
{
    play_login_dialog(guide, {"zavu_existing_1", "zavu_existing_2", "zavu_existing_3"}, 12);
}

} // namespace wb
