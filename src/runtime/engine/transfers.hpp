#pragma once

#include "platform/http.hpp"
#include "runtime/ref.hpp"

#include <functional>

namespace wb {

/// Brings each HTTP response to whoever asked.
class Transfers {
public:
    using Handler = std::function<void(const HttpResponse&)>;

    int send(Target owner, HttpRequest request, Handler handler);
    void cancel(int id);

    /// Takes in what the transport has, to be delivered with the next frame.
    void collect();
    void deliver();

private:
    struct Asker {
        Target owner;
        Handler handler;
    };

    std::map<int, Asker> askers;
    std::vector<HttpResponse> arrived;
    int next_id = 1;
};

} // namespace wb
