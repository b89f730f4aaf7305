#pragma once

#include "platform/device.hpp"

#include <vector>

namespace wb {

/// A device whose clock moves only when the driver says so, and which notes links instead of opening them.
class VirtualDevice : public Device {
public:
    double elapsed = 0;
    double calendar = 1'767'607'200; ///< A Monday morning.
    bool online = true;
    std::string country_code = "us";
    std::string language_code = "en";
    DeviceStatistics hardware{
        .ram_total = 4e9, .ram_available = 2e9, .screen_width = 1280, .screen_height = 720, .os_version = "1.0"};
    std::string copied_text;
    std::vector<std::string> opened_urls;
    bool has_browser = true; ///< Without one no link opens, and none is noted.

    void advance(double seconds)
    {
        elapsed += seconds;
        calendar += seconds;
    }

    double monotonic_seconds() const override { return elapsed; }
    double unix_seconds() const override { return calendar; }
    int utc_offset_seconds() const override { return 0; }
    bool has_network() const override { return online; }
    std::string country() const override { return country_code; }
    std::string language() const override { return language_code; }
    DeviceStatistics statistics() const override { return hardware; }
    std::string clipboard() const override { return copied_text; }
    void set_clipboard(const std::string& text) override { copied_text = text; }

    bool open_url(const std::string& url) override
    {
        if (!has_browser) return false;
        opened_urls.push_back(url);
        return true;
    }
};

} // namespace wb
