#pragma once

namespace wb {

class Object;

/// Told what becomes of the session link, which knows nothing of who listens. Each hears what it overrides.
class SessionLinkListener {
public:
    /// The link that gave up is back and logged in again. What it was asked before giving up is over, so whoever still
    /// waits for the server's word (the duel's result, for a rematch) names its responder again.
    virtual void on_session_link_back() {}

    /// The link gave up: it tried to connect as often as it may.
    virtual void on_session_link_lost() {}

    /// Offline, or signed in to no online account, the link dropped a message of the one that asked it last.
    virtual void on_message_dropped(const Object* asker) { (void)asker; }

protected:
    ~SessionLinkListener() = default;
};

} // namespace wb
