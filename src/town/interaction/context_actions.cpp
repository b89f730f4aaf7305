/*
 * Keeps the registry of actions and brings requests to the context box. ActionFamily objects fill
 * the registry before main; later a request is placed in box.request and run_action is raised. The
 * delayed calls go through try_delayed, which waits out confirm dialogs and a missing town, while
 * run_context_action does neither. The remaining functions let other features query or steer the
 * box without holding it, and cope with there being none.
 */
#include "town/interaction/context_actions.hpp"

#include "core/_mgc.hpp"
#include "core/numbers.hpp"
#include "data/packages/_package.hpp"
#include "minigames/actions.hpp"
#include "runtime/log.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/actions/action_handlers.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/fwd.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace wb {
namespace {

constexpr Seconds retry_delay = 1s;

/// Filled before main starts and only read afterwards.
std::map<int, ActionEntry>& registry()
{
    // Being local, the map is built on first use, so families in other source files can register
    // in whatever order their globals are constructed.
    static std::map<int, ActionEntry> actions;
    return actions;
}

void enrol(ActionEntry entry)
{
    // emplace never overwrites: a second entry with the same number is rejected, and the game
    // stops before main instead of running one of the two.
    if (!registry().emplace(entry.number, entry).second) {
        fmt::print(stderr, "context action {} is registered twice\n", entry.number);
        std::abort();
    }
}

/// Under a confirm dialog the call waits for as long as the box that owns it; without a town it gives up in the end,
/// since nobody may ever bring one back.
void try_delayed(ActionRequest request, int tries_left)
{
    gui_context_box* box = first<gui_context_box>().get();
    if (box && exists<p_gui_user_confirm>()) {
        // Each wait under a dialog starts the count afresh, so only tries without a town use it
        // up.
        box->after(retry_delay, [request] { try_delayed(request, delayed_action_tries); });
        return;
    }
    if (!box) {
        if (tries_left <= 0) {
            // A game started from a screen that outlived the town: what was put up for it must not stay over the
            // front door.
            forget_minigame_start(request.number());
            return log_warning(fmt::format("context action {} found no town, and is dropped", request.number()));
        }
        // Without a box the timer needs another owner. From 300, one try is used per second, so
        // the request is dropped after about five minutes.
        if (const auto owner = first<_mgc>())
            owner->after(retry_delay, [request, tries_left] { try_delayed(request, tries_left - 1); });
        return;
    }
    // The request has to be in the box before the event is raised, since the event carries no
    // arguments.
    box->request = std::move(request);
    box->user_event(gui_context_box::run_action);
}

} // namespace

Count Count::from_text(std::string_view text)
{
    return {zero_or_int(text)};
}

ActionFamily::ActionFamily(std::initializer_list<ActionEntry> entries)
{
    for (const ActionEntry& entry : entries) enrol(entry);
}

// Elements of a vector can be moved into the registry; those of an initializer list are const and
// have to be copied.
ActionFamily::ActionFamily(std::vector<ActionEntry> entries)
{
    for (ActionEntry& entry : entries) enrol(std::move(entry));
}

const ActionEntry* find_action(int number)
{
    const auto found = registry().find(number);
    // The pointer stays valid, because a std::map does not move its elements when others are
    // added.
    return found == registry().end() ? nullptr : &found->second;
}

ActionRequest ActionRequest::from_text(int number, std::string_view text)
{
    ActionRequest request;
    request.number_ = number;
    const ActionEntry* entry = find_action(number);
    // An unknown number is kept, with NoArguments, so the request still says what was asked for.
    request.arguments_ = entry ? entry->from_text(text) : std::any(NoArguments{});
    return request;
}

void scp_delayed_context(ActionRequest request)
{
    try_delayed(std::move(request), delayed_action_tries);
}

void scp_delayed_context_reset(ActionRequest request)
{
    // Puts the building down at once, even if the action itself then has to wait.
    if (gui_context_box* box = first<gui_context_box>().get(); box && box->is_carrying()) put_down_building(*box);
    scp_delayed_context(std::move(request));
}

void run_context_action(ActionRequest request)
{
    for (Object* instance : Target::all<gui_context_box>().instances()) {
        auto& box = static_cast<gui_context_box&>(*instance);
        // Copied and not moved, since each box in the loop needs the whole request. Without a box
        // the request is simply lost.
        box.request = request;
        box.user_event(gui_context_box::run_action);
    }
}

bool is_action_offered(int action)
{
    const ActionEntry* entry = find_action(action);
    // Only an entry that names a screen can be refused: `confirm` names none and is offered, while
    // `move` depends on whether obj_b_ghost can be constructed. Unregistered numbers count as
    // offered.
    return !entry || !entry->screen || entry->screen->construct;
}

bool asks_for_content()
{
    const auto packages = first<_package>();
    if (!packages || packages->packages_left <= 0) return false;
    // Read once and captured, so the buttons do what the text promised even if the connection
    // changes while the dialog is open. Offline, both answers retry.
    const bool online = is_online();
    scpGetUserConfirm(
        {.owner = packages,
         .title = "alert",
         .body = online ? "mandatory_data" : "mandatory_online_update",
         .on_yes = [packages, online] { packages->user_event(online ? _package::check_packages : _package::retry); },
         .on_no = [packages, online] { packages->user_event(online ? _package::start_downloads : _package::retry); },
         .isAcknowledge = !online});
    return true;
}

ActionEnd refuse_offline()
{
    scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
    return ActionEnd::screen;
}

Ref<p_building> context_selection()
{
    const auto box = first<gui_context_box>();
    return box ? box->selection : Ref<p_building>{};
}

bool is_carrying_building()
{
    const auto box = first<gui_context_box>();
    return box && box->is_carrying();
}

void scp_context_box_busy(bool busy)
{
    if (const auto box = first<gui_context_box>()) box->is_busy = busy;
}

bool is_context_box_busy()
{
    const auto box = first<gui_context_box>();
    return box && box->is_busy;
}

void hide_context_row()
{
    perform_event<gui_context_box>(gui_context_box::remove_row);
}

void restore_context_row(Seconds delay)
{
    const auto box = first<gui_context_box>();
    if (!box) return;
    // A delay of zero raises the event directly and sets no timer.
    if (delay > 0s)
        box->event_after(delay, gui_context_box::default_row);
    else
        box->user_event(gui_context_box::default_row);
}

} // namespace wb
