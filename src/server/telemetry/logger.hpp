#pragma once

#include "data/xml/xml.hpp"
#include "runtime/object.hpp"

#include <map>
#include <string>
#include <vector>

namespace wb {

/// Keeps the event log in a file until the server has taken it. It also watches the network come and go, and marks an
/// account that is played without one. Callers use server/telemetry/event_log.hpp.
class _Logger : public Kind<_Logger> {
public:
    enum Event { upload = 1, load = 3, restamp = 4 };

    void add(std::string_view event_name, std::string_view data);

private:
    using Entries = std::map<std::string, std::string>; ///< JSON texts under "E1", "E2" and so on.

    void on_create() override;
    void on_user_event(int event) override;
    void on_async() override;

    void open_log();
    void save_log();
    void send_pending();
    void take_result(bool upload_success);
    void restamp_entries();
    void network_returned();
    void network_lost();

    Xml m_logs;
    Entries event_logs;
    std::vector<std::string> sent_keys; ///< The entries of the upload under way.
    int num_entry = 0;                  ///< The last key handed out.
    int current_attempt = 0;            ///< Uploads since the last success.
    DelayedCall retry;
    bool had_network = false;
};

} // namespace wb
