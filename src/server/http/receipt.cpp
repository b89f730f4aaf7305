#include "server/http/receipt.hpp"

#include "core/layers.hpp"
#include "runtime/object.hpp"

#include <utility>

namespace wb {

namespace {

constexpr Seconds patience = 60s;

class request_receipt : public Kind<request_receipt> {
public:
    enum Event { answered = 0 };

    std::function<void(bool)> settled;

private:
    void on_create() override;
    void on_user_event(int /*event*/) override { settle(bDone > 0); }
    void on_game_end() override { settle(false); }

    void settle(bool confirmed)
    {
        destroy();
        settled(confirmed);
    }
};

void request_receipt::on_create()
{
    persistent = true;
    after(patience, [this] { settle(false); });
}

} // namespace

Callback when_settled(std::function<void(bool)> settled)
{
    const auto receipt = create<request_receipt>(0, 0, layer_controllers);
    receipt->settled = std::move(settled);
    return {receipt, request_receipt::answered};
}

} // namespace wb
