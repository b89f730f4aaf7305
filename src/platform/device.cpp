/*
 * Answers questions about the desktop from SDL, the standard clocks and the system's list of
 * network interfaces. Callers get the one implementation from the factory at the end and see it
 * only as a `Device`. The network answer is kept between calls, in members that a const method may
 * change; the clocks, locale and clipboard are asked anew each time.
 */
#include "platform/device.hpp"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <ctime>

namespace wb {
namespace {

/// Asking the system is slow enough not to do it every frame.
constexpr double network_check_seconds = 1;

template <class Clock>
double seconds_on()
{
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// True when at least one interface other than loopback is running. That does not prove that a
// server can be reached.
bool has_connected_interface()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return true; // Unknown: let the requests find out.
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
        found = found || ((entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK));
    ::freeifaddrs(interfaces);
    return found;
}

std::string locale_code(const char* SDL_Locale::*part, const char* fallback)
{
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // Only the first preferred locale counts. The text is copied before the list is freed, and a
    // null list or field becomes "", which ends in the fallback.
    std::string code = locales && locales->language && locales->*part ? locales->*part : "";
    SDL_free(locales);
    for (char& c : code) c = static_cast<char>(SDL_tolower(c));
    // "DE" has become "de" by now and passes; a three-letter code such as "fil" gives the
    // fallback.
    return code.size() == 2 ? code : fallback;
}

class DesktopDevice : public Device {
public:
    explicit DesktopDevice(bool server_is_local) : server_is_local(server_is_local) {}

    double monotonic_seconds() const override { return seconds_on<std::chrono::steady_clock>(); }
    double unix_seconds() const override { return seconds_on<std::chrono::system_clock>(); }

    int utc_offset_seconds() const override
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // Seconds east of UTC with daylight saving included: 7200 at UTC+2.
        return ::localtime_r(&now, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
    }

    bool has_network() const override
    {
        // A check at 12.0 sets the next for 13.0, and calls before then repeat its answer.
        if (monotonic_seconds() >= next_network_check) {
            connected = server_is_local || has_connected_interface();
            next_network_check = monotonic_seconds() + network_check_seconds;
        }
        return connected;
    }

    std::string country() const override { return locale_code(&SDL_Locale::country, "us"); }
    std::string language() const override { return locale_code(&SDL_Locale::language, "en"); }

    DeviceStatistics statistics() const override { return read_desktop_statistics(); }

    bool open_url(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }

    std::string clipboard() const override
    {
        // SDL allocates the text, so SDL_free must release it, which happens after the return
        // value is copied.
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }

    void set_clipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

private:
    bool server_is_local;
    mutable bool connected = false;
    mutable double next_network_check = 0;
};

} // namespace

std::unique_ptr<Device> make_desktop_device(bool server_is_local)
{
    return std::make_unique<DesktopDevice>(server_is_local);
}

} // namespace wb
