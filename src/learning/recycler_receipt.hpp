#pragma once

#include "runtime/object.hpp"
#include "server/replies/learning_replies.hpp"

namespace wb {

/// The target of one request, so that a late answer is never taken for that of a newer one.
class recycler_receipt : public Kind<recycler_receipt>, public RecyclerReply {
public:
    using Handler = std::function<void(const recycler_receipt&)>;

    /// The handler runs once, and only while its owner exists.
    static Callback make(Ref<> owner, Handler handler);

private:
    void on_user_event(int event) override;

    Ref<> owner;
    Handler handler;
};

} // namespace wb
