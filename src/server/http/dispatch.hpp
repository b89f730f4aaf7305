#pragma once

#include "runtime/object.hpp"
#include "server/replies/reply_value.hpp"

#include <span>
#include <string>

namespace wb {

/// Runs `change` on each instance of the target that inherits one of the given types.
template <class... Fields>
void for_each_as(Target target, const auto& change)
{
    for (Object* instance : target.instances()) {
        const auto apply = [&](auto* fields) {
            if (fields) change(*fields);
            return fields != nullptr;
        };
        (apply(dynamic_cast<Fields*>(instance)) || ...);
    }
}

/// A decoded reply on its way to the caller. A handler copies its values into the target and then either delivers
/// the callback or drops it. If it does neither, the callback runs with `bDone` -1.
struct Reply {
    ReplyValue resultMap;
    Callback callback;
    std::string endpoint;

    ReplyValue operator[](std::string_view key) const { return resultMap[key]; }
    bool has_target() const { return callback.target.exists(); }

    /// What a game-data answer echoes, as "alliance/mine".
    std::string operation() const;

    /// Lets `copy` write to the target, if that inherits one of the given types.
    template <class... Fields>
    void fill(const auto& copy) const
    {
        for_each_as<Fields...>(callback.target, copy);
    }

    void set_done(int bDone) const;

    /// Sets the target's `bDone` from a key of the reply, and returns it.
    int take_done(std::string_view key = "bDone") const;

    void deliver();
    void deliver_if(bool condition);
    void drop();
};

/// An entry of the dispatch table.
struct ReplyHandler {
    enum Needs { a_target, no_target };

    int rtype = 0;
    void (*handle)(Reply&) = nullptr;
    Needs needs = a_target; ///< Most replies change nothing once their target is gone.
};

// The dispatch table, in the parts that the files of server/replies/ supply.
std::span<const ReplyHandler> general_handlers();
std::span<const ReplyHandler> start_up_handlers();
std::span<const ReplyHandler> login_handlers();
std::span<const ReplyHandler> account_handlers();
std::span<const ReplyHandler> player_handlers();
std::span<const ReplyHandler> town_handlers();
std::span<const ReplyHandler> database_handlers();
std::span<const ReplyHandler> inbox_handlers();
std::span<const ReplyHandler> social_handlers();
std::span<const ReplyHandler> game_data_read_handlers();
std::span<const ReplyHandler> game_data_change_handlers();
std::span<const ReplyHandler> minigame_handlers();
std::span<const ReplyHandler> learning_handlers();

// Handlers that serve many response types.

/// Only runs the callback.
void call_back(Reply& reply);

/// Takes "bDone", respectively "done", and runs the callback.
void acknowledge(Reply& reply);
void acknowledge_done(Reply& reply);

/// The same without a callback.
void acknowledge_silently(Reply& reply);
void acknowledge_done_silently(Reply& reply);

/// Runs the callback only when "bDone" is set.
void call_back_on_success(Reply& reply);

/// Leaves the callback to run with `bDone` -1.
void leave_unclaimed(Reply& reply);

/// Runs the handler of the reply's "rtype". False when there is none.
bool HTTP_RTYPE_SWITCH(Reply& reply);

} // namespace wb
