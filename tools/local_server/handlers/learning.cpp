/*
 * Keeps a learner's practice records in three tables and hands them back as JSON. The two setters
 * check numbers and sizes first, then write through within_share, which measures the learner's
 * rows in all three tables together, so growth in one leaves less room in the others. The getters
 * only read. A refused save is answered with a false acknowledgement under the same number as a
 * kept one, and leaves the stored rows as they were.
 */
#include "local_server/feature.hpp"
#include "local_server/text_limits.hpp"

#include <algorithm>
#include <array>

namespace wb::local {
namespace {

// The primary keys are what INSERT OR REPLACE goes by: a second save for the same user, module and
// minigame takes the place of the first. The shared table has no minigame, so all the games of a
// module read and overwrite one row.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS recycler_games (
        user_id INTEGER, module INTEGER, minigame INTEGER, difficulty TEXT, current TEXT, learned TEXT, words TEXT,
        PRIMARY KEY (user_id, module, minigame));
    CREATE TABLE IF NOT EXISTS recycler_shared (
        user_id INTEGER, module INTEGER, learned TEXT, words TEXT, PRIMARY KEY (user_id, module));
    CREATE TABLE IF NOT EXISTS recycler_progress (
        user_id INTEGER, minigame TEXT, record TEXT, PRIMARY KEY (user_id, minigame));
)";

// A learner with nothing saved yet gets {} in the reply, not null.
Json or_empty(const Json& row)
{
    return row.is_null() ? Json::object() : row;
}

Json get_qr_data(Call& call)
{
    // The column aliases become keys of the reply, as the row goes out whole; renaming one changes
    // what the client reads.
    const Json own = call.db.row("SELECT difficulty AS Categories_Difficulty, current AS QR_Current_Category,"
                                 " learned AS QR_Learned_Category, words AS Words_Data FROM recycler_games"
                                 " WHERE user_id = ? AND module = ? AND minigame = ?",
                                 {call.user, call.integer("mod"), call.integer("mg")});
    const Json shared = call.db.row("SELECT words AS Words_Data, learned AS Learned_Categories FROM recycler_shared"
                                    " WHERE user_id = ? AND module = ?",
                                    {call.user, call.integer("mod")});
    return {{"rtype", 37}, {"QRData", or_empty(own)}, {"sharedData", or_empty(shared)}};
}

/// The games and their sections are numbered from 1, in the tens at the most.
constexpr std::int64_t highest_number = 100;

/// A learner's games and sections, each with its records: some dozens.
constexpr std::int64_t most_records = 200;

/// What a game's records and its module's shared ones hold, each some kilobytes.
constexpr std::array<const char*, 6> recycler_texts{"catdiff",    "current_cat",        "learned_cat",
                                                    "words_data", "shared_learned_cat", "shared_words_data"};

// The inner IFNULL keeps one NULL column from making its whole row's length NULL. The outer one
// turns a sum over no rows, which is NULL in SQL, into 0, so a learner who is missing from one
// table still gets a total.
std::int64_t kept_of(Call& call)
{
    return integer_in(call.db.value(
        "SELECT (SELECT IFNULL(SUM(IFNULL(length(difficulty), 0) + IFNULL(length(current), 0) + "
        "IFNULL(length(learned), 0) + IFNULL(length(words), 0)), 0) FROM recycler_games WHERE user_id = ?1) + "
        "(SELECT IFNULL(SUM(IFNULL(length(learned), 0) + IFNULL(length(words), 0)), 0) FROM recycler_shared WHERE "
        "user_id = ?1) + (SELECT IFNULL(SUM(length(record)), 0) FROM recycler_progress WHERE user_id = ?1)",
        {call.user}));
}

/// Writes what `write` writes, unless it would leave the learner keeping more than her share; whether it was kept.
template <class Write>
bool within_share(Call& call, Write write)
{
    // The write is made first and measured afterwards, so a replaced record counts only by its new
    // length: with 10 left, changing a record of 50 to one of 55 still fits.
    call.db.run_script("SAVEPOINT share");
    write();
    const bool fits = kept_of(call) <= most_kept_of_a_learner;
    if (!fits) call.db.run_script("ROLLBACK TO share");
    // ROLLBACK TO undoes the write but leaves the savepoint open, so RELEASE is needed on both
    // paths.
    call.db.run_script("RELEASE share");
    return fits;
}

Json set_qr_data(Call& call)
{
    const auto numbered = [&](const char* field) {
        return call.integer(field) > 0 && call.integer(field) <= highest_number;
    };
    const auto fits = [&](const char* field) { return call.text(field).size() <= longest_records; };
    if (!numbered("mg") || !numbered("mod") || !std::ranges::all_of(recycler_texts, fits))
        return acknowledgement(137, false);
    const bool is_new = call.db.value("SELECT COUNT(*) FROM recycler_games WHERE user_id = ? AND module = ? AND "
                                      "minigame = ?",
                                      {call.user, call.integer("mod"), call.integer("mg")}) == 0;
    // The cap holds back new rows only: with 200 kept, a 201st is refused while the 200 can still
    // be saved again.
    if (is_new &&
        integer_in(call.db.value("SELECT COUNT(*) FROM recycler_games WHERE user_id = ?", {call.user})) >= most_records)
        return acknowledgement(137, false);
    // Both rows are written under one savepoint, so a save that goes over the share undoes the
    // game's row and the shared row together.
    return acknowledgement(137, within_share(call, [&] {
                               call.db.run("INSERT OR REPLACE INTO recycler_games VALUES (?, ?, ?, ?, ?, ?, ?)",
                                           {call.user, call.integer("mod"), call.integer("mg"), call.text("catdiff"),
                                            call.text("current_cat"), call.text("learned_cat"),
                                            call.text("words_data")});
                               call.db.run("INSERT OR REPLACE INTO recycler_shared VALUES (?, ?, ?, ?)",
                                           {call.user, call.integer("mod"), call.text("shared_learned_cat"),
                                            call.text("shared_words_data")});
                           }));
}

// Each record is stored as JSON text and decoded here, so the reply nests it under its minigame's
// name. With none stored, MGsQRProgress is still there as an empty object.
Json get_progress(Call& call)
{
    Json reply = acknowledgement(52);
    Json& records = reply["MGsQRProgress"] = Json::object();
    for (const Json& row :
         call.db.rows("SELECT minigame, record FROM recycler_progress WHERE user_id = ?", {call.user}))
        records[row["minigame"].get<std::string>()] = decode_json(row["record"].get<std::string>());
    return reply;
}

/// The user id is in the JSON body, so the owner is checked here.
Json set_progress(Call& call)
{
    // Not const, as looking up a missing key adds it as null: a body without "data" then fails the
    // is_object test and is refused.
    Json body = call.json_body();
    if (!body.is_object() || integer_in(body["id"]) != call.user || !body["data"].is_object() ||
        body["data"].size() > highest_number)
        return acknowledgement(155, false);
    return acknowledgement(
        155, within_share(call, [&] {
            // A record that is no object, or is too long, is passed over while the others are
            // saved. The WHERE lets a record in if its minigame is stored already or fewer than
            // 100 are: at 100, a known minigame is replaced and a new one is dropped. The count is
            // taken afresh for each record, so rows added earlier in the loop count too.
            for (const auto& [minigame, record] : body["data"].items())
                if (record.is_object() && minigame.size() <= longest_label && record.dump().size() <= longest_records)
                    call.db.run(
                        "INSERT OR REPLACE INTO recycler_progress SELECT ?1, ?2, ?3 WHERE EXISTS (SELECT 1 FROM "
                        "recycler_progress WHERE user_id = ?1 AND minigame = ?2) OR (SELECT COUNT(*) FROM "
                        "recycler_progress WHERE user_id = ?1) < ?4",
                        {call.user, minigame, record, highest_number});
        }));
}

const Feature learning({
    .schema = schema,
    .endpoints = {{"getQRDataNew.php", get_qr_data},
                  {"setQRDataNew.php", set_qr_data},
                  {"getMGsQRProgress.php", get_progress},
                  {"setMGsQRProgress.php", set_progress, Access::signed_in}},
});

} // namespace
} // namespace wb::local
