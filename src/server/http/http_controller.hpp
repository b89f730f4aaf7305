#pragma once

#include "runtime/object.hpp"
#include "server/http/continuation.hpp"
#include "server/http/latency_monitor.hpp"

#include <map>
#include <string>
#include <vector>

namespace wb {

class ReplyValue;
struct HttpResponse;

/// A request that awaits its reply.
struct http_request_record {
    enum class CallType { get = 1, form_post = 2, json_post = 3 };

    Callback callback;
    Continuation continuation;
    CallType call_type = CallType::get;
    std::string endpoint; ///< Without the query, so that it may be logged.
    std::string url;
    std::string data; ///< The query or the body.
    std::string key;  ///< Names the request, the same in each of its re-sends, so that the server takes it once.
    Seconds sent_at{};
    bool is_ping = false; ///< Its reply time counts towards the high-latency mode.
};

/// Carries every exchange with the game's server: adds the headers, books the request, sends it again when the
/// transfer fails and hands the reply to its handler. It also confirms that the server can be reached, lets the
/// start-up go on once that is known, and watches the latency. Callers use server/http/requests.hpp.
class _HTTP : public Kind<_HTTP> {
public:
    enum Event { forget_requests = 2, ping = 14, probe_answered = 15 };
    enum Alarm { find_game_version = 0, next_ping = 1 };

    static constexpr int max_retry = 10;

    std::string server; ///< The base URL; "" when the game has no server.
    std::string game_version = "NA";
    bool draw_bulk_upload = false;

    int out_count = 0; ///< Requests sent, without re-sends.
    int in_count = 0;  ///< Transfers that succeeded.
    int cur_retry = 0; ///< Re-sends since a caller was last told that there is no answer, of all requests together.

    /// Returns the request's id, or request_refused.
    int request(http_request_record record, bool force);

    /// Asks the server for its time, to learn whether it can be reached.
    void scp_verify_online(bool force);

    bool has_network() const;

    /// Whether a request with this callback is under way or about to be sent again.
    bool awaits_reply_for(const Callback& callback) const;

    /// Whether a request whose continuation this instance owns is under way or about to be sent again.
    bool awaits_answer_for(const Object& owner) const;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_draw_interface() override;

    int send(http_request_record record);
    std::map<std::string, std::string> headers_for(http_request_record::CallType call_type) const;
    void forget_all();
    void take_up(const HttpResponse& response);
    void retry_or_give_up(const http_request_record& record);
    void dispatch(const http_request_record& record, const ReplyValue& resultMap);

    void probe_timed_out();
    void lose_confirmation();
    void hand_over_to_start_up();
    void take_game_version();
    void send_ping();
    void take_probe_answer();
    void time_reply(const http_request_record& record);
    bool is_kept_waiting() const;

    static constexpr int version_poll_frames = 3;

    std::string os_version;
    std::map<int, http_request_record> requests;
    /// Who hears a request that waits to be sent again: its callback, or its continuation's owner.
    struct Resending {
        Callback callback;
        Ref<> owner;

        friend bool operator==(const Resending&, const Resending&) = default;
    };
    std::vector<Resending> resending;
    bool force_callback = false; ///< A transfer has failed with no re-sends left.
    DelayedCall s_online_check;
    DelayedCall probe_due;     ///< A probe that was asked for too soon after the last.
    Seconds next_probe_at{};   ///< Of uptime; no probe goes sooner.
    Seconds probe_gap = 0.75s; ///< Doubles with each probe that finds no server.
    LatencyMonitor latency;
};

} // namespace wb
