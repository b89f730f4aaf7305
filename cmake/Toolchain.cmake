set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Option structs name only the members that differ from their defaults.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)

find_program(CCACHE ccache)
if(CCACHE)
    # These settings let the precompiled header be cached, and let several checkouts share one cache. The cache keeps
    # its own check that no header changed while a file compiled: without it, a header saved during a build would
    # leave an object of its old content filed under its new one, for every checkout to link.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Only library headers, so that no change of ours invalidates it.
set(precompiled_headers <algorithm> <array> <chrono> <cmath> <deque> <filesystem> <functional> <map> <memory> <numeric>
    <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/core.h> <nlohmann/json_fwd.hpp>)

# The undefined-behaviour sanitizer keeps a record of each place it checks, some 300 MB, which a position-independent
# program relocates, page by page, at every start: most of a second for each process of the tests. The sanitized
# builds link their programs at a fixed address instead.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    add_link_options(-no-pie)
endif()
