#pragma once

namespace wb {

/// Told when a session link that gave up is back and logged in again. What it was asked before giving up is over, so
/// whoever still waits for the server's word (the duel's result, for a rematch) names its responder again.
class SessionLinkListener {
public:
    virtual void on_session_link_back() = 0;

protected:
    ~SessionLinkListener() = default;
};

} // namespace wb
