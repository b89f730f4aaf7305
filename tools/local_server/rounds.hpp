#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace wb::local {

/// Work that waits for a few workers, taken a piece of each sender in turn and a few of one sender at once: one who
/// sends many waits for her own, and the others wait for a few of hers at most.
template <class Work>
class Rounds {
public:
    Rounds(int most_at_once, int most_of_a_sender) : most_at_once(most_at_once), most_of_a_sender(most_of_a_sender) {}

    void add(const std::string& sender, Work work)
    {
        std::deque<Work>& hers = waiting[sender];
        if (hers.empty()) turns.push_back(sender); // Whoever waits has a turn; she who has nothing waiting, none.
        hers.push_back(std::move(work));
    }

    /// The next work to do, and whose it is; none while as many are under way as may be, or every sender who waits
    /// has hers under way.
    std::optional<std::pair<std::string, Work>> next()
    {
        if (under_way >= most_at_once) return std::nullopt;
        for (std::size_t passed = 0; passed < turns.size(); ++passed) {
            std::string sender = std::move(turns.front());
            turns.pop_front();
            const auto busy = under_way_of.find(sender);
            if (busy != under_way_of.end() && busy->second >= most_of_a_sender) {
                turns.push_back(std::move(sender));
                continue;
            }
            std::deque<Work>& hers = waiting[sender];
            Work work = std::move(hers.front());
            hers.pop_front();
            if (hers.empty())
                waiting.erase(sender);
            else
                turns.push_back(sender);
            ++under_way;
            ++under_way_of[sender];
            return std::pair(std::move(sender), std::move(work));
        }
        return std::nullopt;
    }

    /// The sender's work that next() gave is done.
    void done(const std::string& sender)
    {
        --under_way;
        if (--under_way_of[sender] == 0) under_way_of.erase(sender);
    }

    /// The newest work of the sender who has most waiting, when she has more than one: it is no longer to be done.
    std::optional<Work> take_back_a_share()
    {
        const auto most = std::ranges::max_element(waiting, {}, [](const auto& entry) { return entry.second.size(); });
        if (most == waiting.end() || most->second.size() < 2) return std::nullopt;
        Work work = std::move(most->second.back());
        most->second.pop_back();
        return work;
    }

private:
    const int most_at_once;
    const int most_of_a_sender;
    std::map<std::string, std::deque<Work>> waiting;
    std::deque<std::string> turns; ///< Senders with work waiting, by turn.
    std::map<std::string, int> under_way_of;
    int under_way = 0;
};

} // namespace wb::local
