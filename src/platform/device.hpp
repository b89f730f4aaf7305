#pragma once

#include "platform/device_statistics.hpp"

#include <memory>
#include <string>

namespace wb {

/// The machine the game runs on, and the desktop round it.
class Device {
public:
    virtual ~Device() = default;

    /// Seconds on a clock that never goes back.
    virtual double monotonic_seconds() const = 0;
    virtual double unix_seconds() const = 0;
    virtual int utc_offset_seconds() const = 0;

    virtual bool has_network() const = 0;

    /// Lower-case two-letter codes from the user's locale; "us" and "en" when it names none.
    virtual std::string country() const = 0;
    virtual std::string language() const = 0;

    virtual DeviceStatistics statistics() const = 0;

    /// Hands an address to the browser. The game calls open_link, which checks it first.
    virtual bool open_url(const std::string& url) = 0;

    virtual std::string clipboard() const = 0;
    virtual void set_clipboard(const std::string& text) = 0;
};

/// A server on this machine is within reach even when no network is.
std::unique_ptr<Device> make_desktop_device(bool server_is_local);

} // namespace wb
