#pragma once

namespace wb {

/// The checks for the recommended speech synthesiser on a phone: `state<VoiceChecks>()`.
struct VoiceChecks {
    bool googletts_available = false;
    bool googletts_asked = false;         ///< Recommended once this run.
    bool googletts_stoprecommend = false; ///< Found missing after the recommendation.
};

} // namespace wb
