#pragma once

#include <algorithm>
#include <initializer_list>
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

    /// Adds each of `added`, where every entry has a `key` of its own: two with one key are a fault of the program,
    /// and `twice` is its text.
    template <class Key>
    void add_each_once(std::initializer_list<Entry> added, Key Entry::*key, const char* too_late, const char* twice)
    {
        std::vector<Entry>& filled = to_fill(too_late);
        for (const Entry& entry : added) {
            if (std::ranges::find(filled, entry.*key, key) != filled.end()) throw std::logic_error(twice);
            filled.push_back(entry);
        }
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
