#pragma once

namespace wb {

class _HTTP;
class _Logger;
class gui_connection_hints;
class gui_high_latency_warning;
class gui_poor_internet_warning;
class obj_android_stats;

/// Events of `obj_android_stats`.
namespace device_report_event {
enum Event { read_device = 0, send_report = 2 };
} // namespace device_report_event

} // namespace wb
