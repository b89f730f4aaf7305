#include "learning/recycler_receipt.hpp"

#include "core/layers.hpp"

namespace wb {
namespace {

constexpr Seconds longest_wait = 120s; ///< A request that is made offline is never answered.

} // namespace

Callback recycler_receipt::make(Ref<> owner, Handler handler)
{
    const auto receipt = create<recycler_receipt>(0, 0, layer_controllers);
    receipt->owner = owner;
    receipt->handler = std::move(handler);
    receipt->persistent = true;
    receipt->destroy_after(longest_wait);
    return {receipt, 0};
}

void recycler_receipt::on_user_event(int /*event*/)
{
    destroy();
    if (owner) handler(*this);
}

} // namespace wb
