#pragma once

#include "runtime/object.hpp"
#include "server/http/continuation.hpp"
#include "server/replies/reply_value.hpp"

#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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

/// A decoded reply on its way to the caller. A handler that reads it as an answer (`decoded`) hands that to the
/// continuation. For a callback, it copies its values into the target and then either delivers the callback or
/// drops it. If it does neither, the callback runs with `bDone` -1, and the continuation with nothing.
struct Reply {
    ReplyValue resultMap;
    Callback callback;
    std::string endpoint;
    Continuation continuation;

    ReplyValue operator[](std::string_view key) const { return resultMap[key]; }
    bool has_target() const { return callback.target.exists(); }

    /// Who asked: the callback's target, else the continuation's owner; null when neither is there. For what a
    /// handler shows the learner beside the window that asked.
    Object* caller() const;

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

    /// Hands the continuation its answer, for a handler whose response type brings one of several kinds of answer; a
    /// continuation that waits for another kind hears nothing. The callback is left as it is.
    template <class Answer>
    void hand_over(const Answer& answer)
    {
        std::exchange(continuation, {}).answer(answer);
    }
};

/// An entry of the dispatch table.
struct ReplyHandler {
    enum Needs { a_target, no_target, a_caller };

    int rtype = 0;
    void (*handle)(Reply&) = nullptr;
    /// Most replies change nothing once their target is gone. A handler that answers continuations needs none: it
    /// runs for a request that has only a continuation, and leaves the rest to it. One that needs a caller runs while
    /// somebody waits for its answer, a target or a continuation whose owner exists, so that what it changes for every
    /// caller still changes only when one is there to hear it.
    Needs needs = a_target;

    /// The endpoints whose replies may have this type; any when empty. A reply of this type to another request is
    /// refused, and its caller hears nothing.
    std::vector<std::string_view> answers = {};
};

/// Adds a file's handlers to the dispatch table. Each file of server/replies/ holds one, made before main starts:
/// `const ReplyHandlers registered{{9, http_rtype_9}, {65, http_rtype_65}};`. The table is fixed once it is first
/// read; two handlers for one response type, or a handler added after that, stop the game at once.
class ReplyHandlers {
public:
    ReplyHandlers(std::initializer_list<ReplyHandler> handlers);

    ReplyHandlers(const ReplyHandlers&) = delete;
    ReplyHandlers& operator=(const ReplyHandlers&) = delete;

    /// The handler of a response type, or null.
    static const ReplyHandler* find(int rtype);

    /// Every response type that has a handler, in order.
    static std::vector<int> types();

private:
    static const std::vector<const ReplyHandler*>& table();

    std::vector<ReplyHandler> handlers;
    const ReplyHandlers* older = nullptr;
};

/// A handler that takes its reply decoded once into a plain struct: `take` is `void take(Reply&, const Answer&)`, and
/// `Answer` has `static Answer read(const Reply&)`, which is where the reply's keys are named and converted. After
/// `take`, the request's continuation is handed the answer.
template <auto take>
void decoded(Reply& reply);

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

namespace detail {

template <class Answer>
Answer answer_of(void (*)(Reply&, const Answer&));

} // namespace detail

template <auto take>
void decoded(Reply& reply)
{
    using Answer = decltype(detail::answer_of(take));
    const Answer answer = Answer::read(reply);
    Continuation continuation = std::exchange(reply.continuation, {});
    take(reply, answer);
    continuation.answer(answer);
}

} // namespace wb
