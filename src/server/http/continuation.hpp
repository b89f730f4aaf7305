#pragma once

#include "runtime/ref.hpp"

#include <functional>
#include <optional>
#include <utility>

namespace wb {

namespace detail {

/// Tells one type of answer from another; only its address counts.
template <class Answer>
inline constexpr char answer_key = 0;

} // namespace detail

/// What the caller of one request does with its answer. It runs at most once, and only while its owner exists: with
/// the answer as the reply's handler reads it (`static Answer read(const Reply&)`), or with nothing when no answer
/// could be had (the transfer failed with no re-sends left, or the reply was of another kind). A request that is
/// never answered, because the game is offline or its requests were forgotten, drops it.
class Continuation {
public:
    Continuation() = default;

    /// Whether it still waits for its answer and its owner is there to take it.
    bool is_waiting() const { return run && owner; }

    /// The instance that waits for the answer, or null once it is gone.
    Object* owner_instance() const { return owner.get(); }

    /// Whether it waits for an answer of this type.
    template <class Answer>
    bool waits_for() const
    {
        return is_waiting() && expects == &detail::answer_key<Answer>;
    }

    /// Hands it the answer. One of another type than it waits for counts as none.
    template <class Answer>
    void answer(const Answer& answer)
    {
        settle(&answer, &detail::answer_key<Answer>);
    }

    /// Tells it that no answer came.
    void give_up() { settle(nullptr, nullptr); }

private:
    template <class Answer>
    friend Continuation on_answer(Ref<> owner, std::function<void(const std::optional<Answer>&)> then);

    void settle(const void* answer, const char* key)
    {
        const auto then = std::exchange(run, nullptr);
        if (then && owner) then(key == expects ? answer : nullptr);
    }

    Ref<> owner;
    const char* expects = nullptr;
    std::function<void(const void* answer)> run; ///< Given null for no answer.
};

/// The one way to hear a request's answer:
///
///     scp_http_request_post(on_answer<RecyclerUploadAnswer>(self(), [this](const auto& answer) {...}), api, form);
template <class Answer>
Continuation on_answer(Ref<> owner, std::function<void(const std::optional<Answer>&)> then)
{
    Continuation continuation;
    continuation.owner = owner;
    continuation.expects = &detail::answer_key<Answer>;
    continuation.run = [then = std::move(then)](const void* answer) {
        then(answer ? std::optional<Answer>(*static_cast<const Answer*>(answer)) : std::nullopt);
    };
    return continuation;
}

/// Whom a request's answer goes to: a continuation, or a callback (`{this, event}`), for which the reply's handler
/// fills the struct of server/replies/ that the target inherits. The callbacks go as their callers move to
/// continuations; `tests/check_requests.py` counts what is left of them.
struct ReplyTo {
    ReplyTo() = default;
    ReplyTo(const Callback& callback) : callback(callback) {}
    ReplyTo(Target target, int event) : callback{target, event} {}
    ReplyTo(Continuation continuation) : continuation(std::move(continuation)) {}

    Callback callback;
    Continuation continuation;
};

} // namespace wb
