#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// The header that names a request, the same in each of its re-sends, for a server that takes each request once.
inline constexpr std::string_view request_key_header = "Idempotency-Key";

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    std::size_t max_reply_bytes = 16 << 20;
    double timeout_seconds = 60;
};

struct HttpResponse {
    enum class Status { done = 0, receiving = 1, failed = -1 };

    int id = 0;
    Status status = Status::failed;
    int code = 0; ///< The HTTP status.
    std::map<std::string, std::string> headers;
    std::string body; ///< Filled when done.
    std::size_t received_bytes = 0;
    std::size_t total_bytes = 0; ///< 0 when unknown.
};

/// Carries http(s) requests without blocking the game.
class Http {
public:
    virtual ~Http() = default;

    /// Starts a transfer whose responses will carry `id`.
    virtual void send(int id, HttpRequest request) = 0;
    virtual void cancel(int id) = 0;

    /// What happened since the last call; asked once a frame. Each transfer ends in one `done` or `failed`.
    virtual std::vector<HttpResponse> poll() = 0;

    /// Whether something is under way in real time, which a virtual clock should wait for.
    virtual bool busy() const = 0;
};

std::unique_ptr<Http> make_curl_http();

} // namespace wb
