#pragma once

namespace wb {

class _HTTP;
class _Logger;
class _uploader;
class gui_connection_hints;
class gui_high_latency_warning;
class gui_poor_internet_warning;
class obj_android_stats;

} // namespace wb
