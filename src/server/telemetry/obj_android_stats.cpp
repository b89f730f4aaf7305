/*
 * Decides whether a phone is short of memory and posts one report about the device. The memory
 * check runs on creation and again on read_device; send_report gathers a map of texts and posts it
 * as JSON. Both paths share global().isLowram, which this code switches on but never off, and the
 * report's "RAM_isLow" is taken from it.
 */
#include "server/telemetry/obj_android_stats.hpp"

#include "core/ScreenSizer.hpp"
#include "core/globals.hpp"
#include "platform/device.hpp"
#include "runtime/json.hpp"
#include "runtime/log.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace wb {
namespace {

using Report = std::map<std::string, std::string>;

constexpr double least_total_megabytes = 768;
constexpr double least_available_megabytes = 128;

// Together with the next list this fixes the keys of the report. A PC sends them too, mostly with
// these defaults, and a phone property is taken over only if its key is listed.
constexpr const char* blank_by_default[] = {
    "CPU_Info", "GLES_Version", "GLES_Render", "GLES_Vendor", "GLES_Vendor_Version", "Screen_Res", "Screen_Mult"};
constexpr const char* zero_by_default[] = {"FPS_Min",
                                           "FPS_Max",
                                           "FPS_Avg",
                                           "RAM_Total",
                                           "RAM_Available",
                                           "RAM_Threshold",
                                           "RAM_isLow",
                                           "Device_isLow",
                                           "Device_ScreenW",
                                           "Device_ScreenH",
                                           "Device_Board",
                                           "Device_Bootloader",
                                           "Device_Brand",
                                           "CPU_ABI",
                                           "CPU_ABI2",
                                           "Device_Name",
                                           "Device_Fingerprint",
                                           "Device_Hardware",
                                           "Device_Host",
                                           "Device_Manufacturer",
                                           "Device_Model",
                                           "Device_Product",
                                           "Device_Type",
                                           "Device_User",
                                           "OS_Version",
                                           "Device_Tags",
                                           "Dump_Memory"};

double megabytes(double bytes)
{
    // The argument is a double, so fractions survive: 805306368 bytes are exactly 768, and one
    // byte less falls below that limit.
    return bytes / 1024 / 1024;
}

void check_memory()
{
    if (global().isPC) return;
    const DeviceStatistics phone = device().statistics();
    // One of the three signs is enough: a phone with 2048 MB in total but 100 MB available counts
    // as low. Exactly 768 or 128 does not.
    if (phone.ram_is_low || megabytes(phone.ram_total) < least_total_megabytes ||
        megabytes(phone.ram_available) < least_available_megabytes)
        global().isLowram = true;
}

void add_phone(Report& data, const DeviceStatistics& phone)
{
    // Properties with an unlisted key are dropped. This loop runs first, so the values set below
    // win over a property of the same name.
    for (const auto& [key, value] : phone.properties)
        if (data.contains(key)) data[key] = value;
    data["CPU_Info"] = phone.bogomips + ' ' + phone.cpu_features;
    data["RAM_Total"] = to_text(megabytes(phone.ram_total));
    data["RAM_Available"] = to_text(megabytes(phone.ram_available));
    data["RAM_Threshold"] = to_text(megabytes(phone.ram_threshold));
    data["Device_ScreenW"] = std::to_string(phone.screen_width);
    data["Device_ScreenH"] = std::to_string(phone.screen_height);
    data["OS_Version"] = phone.os_version;
    data["Dump_Memory"] = phone.used_memory;
}

Report device_report(const DeviceStatistics& statistics)
{
    Report data;
    // The defaults must be in place before add_phone, which looks keys up in the map to decide
    // what it accepts.
    for (const char* key : blank_by_default) data[key] = "";
    for (const char* key : zero_by_default) data[key] = "0";
    if (!global().isPC) add_phone(data, statistics);

    // Set after add_phone, so that it tells the mode the game is in rather than a phone property.
    // It stays "1" if an earlier check found memory low and some has since been freed.
    data["RAM_isLow"] = global().isLowram ? "1" : "0";
    data["Screen_Res"] = fmt::format("{}x{}", statistics.screen_width, statistics.screen_height);
    // Without a ScreenSizer the three FPS values stay "0" and "Screen_Mult" stays "".
    if (const ScreenSizer* sizer = first<ScreenSizer>().get()) {
        data["FPS_Min"] = to_text(sizer->fps_min);
        data["FPS_Max"] = to_text(sizer->fps_max);
        data["FPS_Avg"] = to_text(sizer->fps_avg);
        data["Screen_Mult"] = to_text(sizer->use_modifier);
    }
    return data;
}

} // namespace

void obj_android_stats::on_create()
{
    if (!singleton()) check_memory();
}

void obj_android_stats::on_user_event(int event)
{
    switch (event) {
    case read_device: return check_memory();
    case send_report: return report();
    }
}

void obj_android_stats::report()
{
    // The flag is set before the conditions below are tested, so the first call uses up the one
    // chance, even if the player is offline or not logged in.
    if (std::exchange(isHaveFullUpdate, true)) return;
    const DeviceStatistics statistics = device().statistics();
    // Comes before the online test, so the low-memory mode is switched on even when no report goes
    // out. It must also precede device_report, which reads the flag.
    if (!global().isPC && statistics.ram_is_low) global().isLowram = true;
    if (!is_online() || !global().is_login) return;
    // The server's answer says nothing of its own: the report is answered once it came, or once none can come.
    const auto answered = [](const std::optional<Acknowledgement>& /*answer*/) {
        log_debug("The device report was answered");
    };
    scp_http_request(on_answer<Acknowledgement>(self(), answered), "deviceMetrics.php",
                     {{"id", std::to_string(global().login_id)}, {"s", json_text(device_report(statistics))}});
}

} // namespace wb
