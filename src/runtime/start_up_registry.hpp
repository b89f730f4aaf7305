#pragma once

#include <stdexcept>
#include <vector>

namespace wb {

/// What the features register from their own folders while the program starts, before main: the entries are fixed
/// from their first reading on, and one that comes later is a fault of the program. A registry keeps it as a
/// function's static, so that it is there before the first registration reaches it.
template <class Entry>
class StartUpRegistry {
public:
    /// The entries to add to; `too_late` is the fault's text once the program has started.
    std::vector<Entry>& to_fill(const char* too_late)
    {
        if (sealed) throw std::logic_error(too_late);
        return entries;
    }

    /// The entries as the program plays with them.
    const std::vector<Entry>& fixed()
    {
        sealed = true;
        return entries;
    }

private:
    std::vector<Entry> entries;
    bool sealed = false;
};

} // namespace wb
