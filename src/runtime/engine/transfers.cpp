/*
 * Files each asker under an id, passes the request to the transport and gathers the responses
 * until `deliver` hands them out. A request that cannot be sent is answered through the same list,
 * so its handler never runs inside `send`.
 */
#include "runtime/engine/transfers.hpp"

#include "platform/device.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/engine/guarded.hpp"

namespace wb {

int Transfers::send(Target owner, HttpRequest request, Handler handler)
{
    const int id = next_id++;
    askers[id] = {owner, std::move(handler)};
    if (platform().http && device().has_network() && is_web_address(request.url))
        platform().http->send(id, std::move(request));
    else
        arrived.push_back({.id = id, .status = HttpResponse::Status::failed});
    return id;
}

void Transfers::cancel(int id)
{
    // A response that has already arrived stays in the list, but `deliver` finds no asker for it
    // and skips it.
    if (askers.erase(id) > 0 && platform().http) platform().http->cancel(id);
}

void Transfers::collect()
{
    if (platform().http) std::ranges::move(platform().http->poll(), std::back_inserter(arrived));
}

void Transfers::deliver()
{
    collect();
    // The list is emptied first, so a request that fails within a handler adds its answer for the
    // next delivery without disturbing this loop.
    for (const HttpResponse& response : std::exchange(arrived, {})) {
        const auto found = askers.find(response.id);
        if (found == askers.end()) continue;
        const Asker asker = found->second; // A copy, for the handler may cancel its own transfer.
        // A transfer still receiving will answer again and keeps its asker; any other status is
        // its last.
        if (response.status != HttpResponse::Status::receiving) askers.erase(found);
        if (const Object* owner = asker.owner.first())
            guarded(*owner, [&] { asker.handler(response); });
        else
            cancel(response.id);
    }
}

} // namespace wb
