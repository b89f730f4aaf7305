/*
 * Keeps each player's town, plots, colours and timers as text columns of her row in `players`, and
 * lets others read and partly change them. All uploads go through one checked writer, and all
 * reads of a column through one reader. The order of a visitor's calls matters: a like counts only
 * after a recorded visit, and a prank needs both that visit and an earlier download of the
 * colours. That download is kept per visitor and owner, so that a later upload can be compared
 * with it and only the differences reach the owner.
 */
#include "local_server/feature.hpp"
#include "local_server/handlers/inbox.hpp"
#include "local_server/text_limits.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <sstream>

// Saved towns, and what visitors do: look, like and play pranks.
namespace wb::local {
namespace {

// `visits` holds one row for a visitor and owner, replaced at each visit, which sets `seen` back
// to 0. The number of visits needs the separate `visit_tally`, since a replaced row would lose it.
// `likes` gains a row for each like that counts; `again_at` is the time from which the next one
// may count.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS visits (
        visitor INTEGER, owner INTEGER, at INTEGER, seen INTEGER DEFAULT 0, PRIMARY KEY (visitor, owner));
    CREATE TABLE IF NOT EXISTS visit_tally (visitor INTEGER, owner INTEGER, times INTEGER DEFAULT 0,
        PRIMARY KEY (visitor, owner));
    CREATE TABLE IF NOT EXISTS likes (
        id INTEGER PRIMARY KEY, visitor INTEGER, owner INTEGER, again_at INTEGER, seen INTEGER DEFAULT 0);
    -- The colours that a visitor was shown, so that their upload tells what they changed.
    CREATE TABLE IF NOT EXISTS shown_colours (
        visitor INTEGER, owner INTEGER, colors TEXT, PRIMARY KEY (visitor, owner));
)";

/// The towns whose colours a visitor was shown that are kept for her pranks, the latest: she paints the town she is in.
constexpr std::int64_t most_towns_shown = 20;

constexpr int plots_reply = 16;
constexpr int other_town_reply = 17;
constexpr int colours_reply = 26;
constexpr int saved_reply = 113;
constexpr int like_reply = 140;
constexpr int like_message = 3;
constexpr std::int64_t hour = 3600;
// In hours, 720 of them. The like handler multiplies by `hour` only after clamping to this, so a
// huge number sent cannot overflow.
constexpr std::int64_t longest_like_pause = 30 * 24;

// The column name is put into the SQL because a name cannot be bound as a parameter, so callers
// must pass fixed names and nothing from a request.
Json store(Call& call, std::string_view column)
{
    // A missing "sp" is refused, but one that is sent empty passes and clears the column.
    // "3-4-1,5-6-2" passes; a space or a letter anywhere refuses the whole text, and nothing is
    // written.
    const std::string layout = call.text("sp");
    if (!call.has("sp") || layout.size() > longest_layout ||
        layout.find_first_not_of("0123456789-,") != std::string::npos)
        return acknowledgement(saved_reply, false);
    const std::string update = fmt::format("UPDATE players SET {} = ? WHERE id = ?", column);
    // An id without a player changes no row, and so is answered as a failure.
    return acknowledgement(saved_reply, call.db.run(update, {layout, call.integer("id")}) == 1);
}

Json stored(Call& call, std::string_view column, UserId owner)
{
    return call.db.value(fmt::format("SELECT {} FROM players WHERE id = ?", column), {owner}, "");
}

bool has_visited(Call& call, UserId owner)
{
    return !call.db.row("SELECT 1 FROM visits WHERE visitor = ? AND owner = ?", {call.user, owner}).is_null();
}

// 0 once a like may count again. With `again_at` 7600, a call at 4000 gives 3600 and one at 8000
// gives 0, as the difference is never let below zero.
std::int64_t seconds_until_next_like(Call& call, UserId owner)
{
    const Json again_at =
        call.db.value("SELECT MAX(again_at) FROM likes WHERE visitor = ? AND owner = ?", {call.user, owner}, 0);
    return std::max<std::int64_t>(0, integer_in(again_at) - call.now);
}

Json set_town(Call& call)
{
    // An empty town is refused here, as the shared writer would accept it and wipe the saved one.
    // Plots have no such check and may be emptied.
    return call.text("sp").empty() ? acknowledgement(saved_reply, false) : store(call, "town");
}

Json set_plots(Call& call)
{
    return store(call, "plots");
}

// "1-2-5,3-4-6" gives two entries. Empty text gives none, and a comma at the end adds no empty
// entry.
std::vector<std::string> entries_of(const std::string& colours)
{
    std::vector<std::string> entries;
    std::istringstream list(colours);
    for (std::string entry; std::getline(list, entry, ',');) entries.push_back(entry);
    return entries;
}

/// An entry begins with its object's cell, "i-j".
std::string cell_of(const std::string& entry)
{
    // For "12-7-3" the second dash is at index 4, which leaves "12-7". With fewer than two dashes
    // the search finds nothing and the whole entry serves as its cell.
    return entry.substr(0, entry.find('-', entry.find('-') + 1));
}

std::map<std::string, std::string> entries_by_cell(const std::string& colours)
{
    std::map<std::string, std::string> entries;
    // Where a cell occurs twice, the later entry wins.
    for (const std::string& entry : entries_of(colours)) entries[cell_of(entry)] = entry;
    return entries;
}

/// What the visitor changed in the colours they were shown, laid over the owner's colours as they are now: the owner's
/// own painting since then stays, and no object is added or removed.
std::string with_pranks(const std::string& current, const std::string& shown, const std::string& uploaded)
{
    // With current "1-1-5,2-2-8", shown "1-1-5,2-2-6" and uploaded "1-1-9,2-2-6", the result is
    // "1-1-9,2-2-8": the visitor changed only cell 1-1, and the owner's new 2-2-8 stays.
    const auto before = entries_by_cell(shown);
    const auto after = entries_by_cell(uploaded);
    std::string merged;
    for (const std::string& entry : entries_of(current)) {
        const auto was = before.find(cell_of(entry));
        const auto is = after.find(cell_of(entry));
        // Both sides must know the cell. Where the visitor and the owner have both changed it, the
        // visitor's entry wins.
        const bool pranked = was != before.end() && is != after.end() && was->second != is->second;
        merged += (merged.empty() ? "" : ",") + (pranked ? is->second : entry);
    }
    return merged;
}

/// Pranks travel with the colours, so a visitor may write them too, but only what they changed.
Json set_colours(Call& call)
{
    const UserId owner = call.integer("id");
    if (owner == call.user) return store(call, "colors");
    const Json shown =
        call.db.value("SELECT colors FROM shown_colours WHERE visitor = ? AND owner = ?", {call.user, owner});
    // Without the colours she was shown there is nothing to compare with, and the conversion to
    // text below needs a string.
    if (!shown.is_string() || !has_visited(call, owner)) return acknowledgement(saved_reply, false);

    // Must be read before the upload is stored, which overwrites this very column.
    const Json current = stored(call, "colors", owner);
    const std::string uploaded = call.text("sp");
    const std::string pranked = with_pranks(current.is_string() ? current.get<std::string>() : "", shown, uploaded);
    // The colours that pranks leave her are within the length of those she uploads herself.
    if (pranked.size() > longest_layout) return acknowledgement(saved_reply, false);
    Json reply = store(call, "colors"); // Checks the text and that the owner exists.
    if (reply["bDone"] != 1) return reply;
    // The call above has put the raw upload in the owner's column; this replaces it with the
    // merged colours. The server runs a handler in one transaction, so the raw text is never
    // committed.
    call.db.run("UPDATE players SET colors = ? WHERE id = ?", {pranked, owner});
    // The upload is what she sees from now on. Were the old colours kept, her next upload would
    // count her earlier pranks as new and lay them again over what the owner has since repainted.
    call.db.run("UPDATE shown_colours SET colors = ? WHERE visitor = ? AND owner = ?", {uploaded, call.user, owner});
    return reply;
}

Json set_timers(Call& call)
{
    const Json reply = store(call, "timers");
    // The count changes only together with an accepted text.
    if (reply["bDone"] == 1)
        call.db.run("UPDATE players SET timer_count = ? WHERE id = ?", {call.integer("vp"), call.user});
    return reply;
}

Json visit(Call& call)
{
    // Selecting from `players` inserts nothing for an owner who does not exist, so the count of 1
    // also proves that she does. SQLite leaves the replaced row out of that count, so a repeated
    // visit gives 1 as well.
    const UserId owner = call.integer("oid");
    // Each visit is news for the owner again, and counts.
    if (owner != call.user &&
        call.db.run("INSERT OR REPLACE INTO visits (visitor, owner, at) SELECT ?, id, ? FROM players WHERE id = ?",
                    {call.user, call.now, owner}) == 1) {
        // The first visit creates the row at 0 and later ones leave it alone; the update then adds
        // one in either case.
        call.db.run("INSERT OR IGNORE INTO visit_tally (visitor, owner) VALUES (?, ?)", {call.user, owner});
        call.db.run("UPDATE visit_tally SET times = times + 1 WHERE visitor = ? AND owner = ?", {call.user, owner});
        add_to_poll_count(call.db, owner, "new_visitor");
    }
    return {{"rtype", other_town_reply},
            {"iUser", owner},
            {"dTown", stored(call, "town", owner)},
            {"totalLikes", integer_in(stored(call, "likes", owner))},
            {"like_decay", seconds_until_next_like(call, owner)}};
}

Json get_colours(Call& call)
{
    const UserId owner = call.integer("id");
    const Json colours = stored(call, "colors", owner);
    if (owner != call.user) {
        // Replacing the row gives it a new, highest rowid, so the order of rowids is the order in
        // which towns were last shown. The deletion below relies on this: a 21st town pushes out
        // the one shown longest ago, and pranks there are refused until its colours are fetched
        // again.
        call.db.run("INSERT OR REPLACE INTO shown_colours VALUES (?, ?, ?)", {call.user, owner, colours});
        call.db.run("DELETE FROM shown_colours WHERE visitor = ?1 AND rowid NOT IN (SELECT rowid FROM shown_colours "
                    "WHERE visitor = ?1 ORDER BY rowid DESC LIMIT ?2)",
                    {call.user, most_towns_shown});
    }
    return {{"rtype", colours_reply}, {"iUser", owner}, {"dColors", colours}};
}

Json get_plots(Call& call)
{
    return {{"rtype", plots_reply}, {"dPlot", stored(call, "plots", call.integer("id"))}};
}

Json like(Call& call)
{
    const UserId owner = call.integer("visited_id");
    // Visits to one's own town are not recorded, so nobody can like her own.
    const bool counts = has_visited(call, owner) && seconds_until_next_like(call, owner) == 0;
    if (counts) {
        // 24 gives a pause of 86,400 seconds; 0 or less becomes one hour, and 5000 becomes 720
        // hours.
        const auto pause = std::clamp<std::int64_t>(call.integer("hour_decay"), 1, longest_like_pause) * hour;
        call.db.run("INSERT INTO likes (visitor, owner, again_at) VALUES (?, ?, ?)",
                    {call.user, owner, call.now + pause});
        call.db.run("UPDATE players SET likes = likes + 1 WHERE id = ?", {owner});
        // The owner hears of it at her next poll: one like, of the plain kind.
        post_inbox_message(call.db, owner, like_message, fmt::format("{}-1-0", call.user));
    }
    return {{"rtype", like_reply}, {"done", counts ? 1 : 0}};
}

const Feature town({
    .schema = schema,
    .endpoints =
        {
            {"setPlayerTown.php", set_town},
            {"setPlayerPlots.php", set_plots},
            {"setPlayerColors.php", set_colours, Access::signed_in},
            {"setPlayerTimers.php", set_timers},
            {"getOtherPlayerTown.php", visit},
            {"getPlayerColors.php", get_colours, Access::signed_in},
            {"getPlayerPlots.php", get_plots, Access::signed_in},
            {"setLikeCity.php", like},
        },
});

} // namespace
} // namespace wb::local
