#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

class Device;
class Files;
struct HttpRequest;
struct HttpResponse;
struct Platform;
class Target;

/// What the command line chose.
struct LaunchOptions {
    enum class Profile { pc, phone };

    Profile device = Profile::pc;
    std::string server;         ///< The server's base URL; "" leaves it to the options file.
    std::string session_server; ///< "host:port" of the duels' server; "" leaves it to the options file.
    bool test_lab = false;      ///< A device test lab started the game in its loop mode.
    bool automat = false;       ///< The auto-play harness plays the accounts of Automat.xml.
    std::string speech_model;   ///< The listening model's name or folder; "" leaves it to the options file.
};

const LaunchOptions& launch_options();

Files& files();
Device& device();

/// The rest of the platform, for the controller that wraps a facility.
Platform& platform();

void set_fullscreen(bool on);

/// Opens an http or https address in the browser; anything else is refused.
bool open_link(std::string_view url);
bool is_web_address(std::string_view url);

/// Percent-encodes a value's bytes, and the reverse.
std::string url_encode(std::string_view text);
std::string url_decode(std::string_view text);

using QueryFields = std::vector<std::pair<std::string, std::string>>;

/// "a=1&b=2" with every name and value encoded: the only way a query or a form body is made.
std::string build_query(const QueryFields& fields);

/// Starts a transfer and returns its id. The handler hears of its progress and its end at the start of a frame, as
/// long as the owner exists. Without a network, or to anything but a web address, it fails.
int http_send(Target owner, HttpRequest request, std::function<void(const HttpResponse&)> handler);
void http_cancel(int id);

} // namespace wb
