#pragma once

#include "runtime/listeners.hpp"

namespace wb {

/// Inherited by the screens that follow the inbox: the poll tells them what came in.
class InboxListener {
public:
    virtual void on_followers_arrived() {}
    virtual void on_news_arrived() {}
    /// A friend request was answered: the lists of friends are fetched again.
    virtual void on_friends_changed() {}
    /// The founder's news of who asked to join is due, which nothing of the poll tells.
    virtual void on_alliance_news_due() {}
    virtual void on_alliance_members_changed() {}
    /// The learner was put out of her alliance.
    virtual void on_left_alliance() {}

protected:
    ~InboxListener() = default;
};

inline void tell_inbox_listeners(void (InboxListener::*came_in)())
{
    for (InboxListener* listener : listeners<InboxListener>()) (listener->*came_in)();
}

} // namespace wb
