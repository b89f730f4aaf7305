#pragma once

#include "runtime/ref.hpp"
#include "runtime/time.hpp"
#include "town/fwd.hpp"
#include "town/interaction/fwd.hpp"

#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Everything the game can do from the town has a number. Features open each other by asking for one, so that the
// context box can refuse it at a bad moment and put the town's buttons right afterwards. Each feature names its own
// actions, with the type of their arguments, and registers what they do from its own folder.
namespace wb {

struct Type;

/// What the context box does after an action.
enum class ActionEnd {
    none,   ///< Stays as it is.
    row,    ///< Resets, and brings the default row back.
    screen, ///< Resets; the screen that took over brings the row back.
    mode,   ///< Resets, and shows the row of a reward mode.
};

/// The arguments of an action that needs nothing but its number.
struct NoArguments {
    static NoArguments from_text(std::string_view /*text*/) { return {}; }
};

/// The id of the server's message that an action answers or shows.
struct MessageId {
    std::string id;
    static MessageId from_text(std::string_view text) { return {std::string(text)}; }
};

/// A plain count or index; text that is no number reads as 0.
struct Count {
    int value = 0;
    static Count from_text(std::string_view text);
};

/// Arguments arrive as text only from outside (a notification, the server, a drive script); each type reads it once.
template <class Args>
concept ActionArguments = std::is_copy_constructible_v<Args> && requires(std::string_view text)
{
    {
        Args::from_text(text)
        } -> std::same_as<Args>;
};

/// Action `number`, whose opener takes `Args`: `inline constexpr ContextAction<CardOrder> reward_cards{66};`.
template <class Args = NoArguments>
struct ContextAction {
    int number = -1;
};

/// An action with its arguments, on its way to the box.
class ActionRequest {
public:
    ActionRequest() = default;
    template <class Args>
    ActionRequest(ContextAction<Args> action, std::type_identity_t<Args> arguments = {})
        : number_(action.number), arguments_(std::move(arguments))
    {
    }

    /// The action of that number, with its arguments read from their text form. For what arrives from outside.
    static ActionRequest from_text(int number, std::string_view text);
    /// The action of that number with what its arguments are without any text: for a button that holds a number.
    static ActionRequest by_number(int number) { return from_text(number, {}); }

    int number() const { return number_; }
    bool is(int number) const { return number_ == number; }
    /// Null unless the arguments are of that type.
    template <class Args>
    const Args* arguments() const
    {
        return std::any_cast<Args>(&arguments_);
    }
    const std::any& any_arguments() const { return arguments_; }

private:
    int number_ = -1;
    std::any arguments_;
};

/// What one action does, for the registry.
struct ActionEntry {
    int number = -1;
    const std::type_info* arguments = &typeid(NoArguments);
    std::function<ActionEnd(gui_context_box&, const std::any&)> open;
    std::any (*from_text)(std::string_view) = nullptr;
    const Type* screen = nullptr; ///< What it opens, when the game may lack that screen.
};

template <ActionArguments Args>
ActionEntry opens(ContextAction<Args> action, std::type_identity_t<ActionEnd (*)(gui_context_box&, const Args&)> open,
                  const Type* screen = nullptr)
{
    return {.number = action.number,
            .arguments = &typeid(Args),
            .open = [open](gui_context_box& box,
                           const std::any& arguments) { return open(box, std::any_cast<const Args&>(arguments)); },
            .from_text = [](std::string_view text) { return std::any(Args::from_text(text)); },
            .screen = screen};
}

/// For an action without arguments.
inline ActionEntry opens(ContextAction<> action, ActionEnd (*open)(gui_context_box&), const Type* screen = nullptr)
{
    return {.number = action.number,
            .open = [open](gui_context_box& box, const std::any& /*arguments*/) { return open(box); },
            .from_text = [](std::string_view /*text*/) { return std::any(NoArguments{}); },
            .screen = screen};
}

/// Registers a feature's actions before main starts; a number taken twice stops the game there.
/// `const ActionFamily rewards{opens(context_action::reward_cards, deal_cards), ...};`
struct ActionFamily {
    ActionFamily(std::initializer_list<ActionEntry> entries);
    explicit ActionFamily(std::vector<ActionEntry> entries);
};

/// The registered action of that number; null for one that nobody registered.
const ActionEntry* find_action(int number);

// The town's own actions: the tapped object, the town's modes and menus.
namespace context_action {
inline constexpr int none = -1;

inline constexpr ContextAction<> building_detail{0}, upgrade_mode{1}, finish_now_mode{2}, close_menu{3}, move{4},
    confirm{5}, cancel_mode{6}, demolish{9}, cancel_demolish{10}, demolish_mode{11}, demolish_mode_2{12},
    instant_upgrade_mode{67}, build_time_reward_mode{68}, fruit_prank{95}, clean{96}, graffiti_prank{97},
    clean_all{141};

inline constexpr ContextAction<> explore{20}, decorate{21}, paint{22}, build{23}, go_home{98}, like_city{122},
    add_friend{125}, hide_row{26}, hide_row_2{50};
} // namespace context_action

/// Runs the action. While a confirm dialog is open it tries again every second; outside the town too, for a while.
/// `scp_delayed_context(context_action::reward_cards, {.round = {3}, .source = "mg7"});`
void scp_delayed_context(ActionRequest request);
/// The same, after putting down a building that is being carried.
void scp_delayed_context_reset(ActionRequest request);
/// Runs the action now or not at all.
void run_context_action(ActionRequest request);

template <class Args>
void scp_delayed_context(ContextAction<Args> action, std::type_identity_t<Args> arguments = {})
{
    scp_delayed_context(ActionRequest(action, std::move(arguments)));
}
template <class Args>
void scp_delayed_context_reset(ContextAction<Args> action, std::type_identity_t<Args> arguments = {})
{
    scp_delayed_context_reset(ActionRequest(action, std::move(arguments)));
}
template <class Args>
void run_context_action(ContextAction<Args> action, std::type_identity_t<Args> arguments = {})
{
    run_context_action(ActionRequest(action, std::move(arguments)));
}

/// How many seconds a delayed action waits for a town before it is given up.
inline constexpr int delayed_action_tries = 300;

/// Whether the game has the screen that the action opens. No button is shown for one that it lacks.
bool is_action_offered(int action);
template <class Args>
bool is_action_offered(ContextAction<Args> action)
{
    return is_action_offered(action.number);
}

/// While content packages are missing, offers to fetch them and returns true.
bool asks_for_content();

/// While the box is busy with a mode, taps on the town and on the heads-up display are ignored.
void scp_context_box_busy(bool busy);
bool is_context_box_busy();

/// For a screen that opens: takes the town's buttons away.
void hide_context_row();
/// For a screen that closes: brings the default row back, once no window is in the way.
void restore_context_row(Seconds delay = 0s);

/// The town object that the box's menu belongs to; empty without one.
Ref<p_building> context_selection();
/// A ghost carries a building, from the builder or in a move.
bool is_carrying_building();

} // namespace wb
