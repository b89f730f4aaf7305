/*
 * Keeps the links between learners and observers as rows whose `monitored` value moves through
 * three states: 0 while a request waits, then accepted or rejected. The two endpoints serve the
 * learner, listing her links and opening a request, while the exported functions serve the
 * observer's side. An observer must exist before a learner can ask for her, and an answer counts
 * only while the request still waits. The report reads accepted links alone.
 */
#include "local_server/handlers/observers.hpp"

#include "local_server/handlers/inbox.hpp"
#include "minigames/framework/catalogue.hpp"

#include <fmt/core.h>

// Teachers and parents who follow a learner. A learner asks by an observer's code; the observer answers on the web
// portal, which here is observer_answers, and the answer reaches the learner's inbox as a message of type 8.
namespace wb::local {
namespace {

// The key allows one link for each learner and observer, so asking again can only change that row.
// NOCASE on both code columns lets a code typed as "ab12" find "AB12" and join to it.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS observers (code TEXT PRIMARY KEY COLLATE NOCASE, name TEXT, kind TEXT);
    CREATE TABLE IF NOT EXISTS observer_links (user_id INTEGER, code TEXT COLLATE NOCASE,
        monitored INTEGER DEFAULT 0, PRIMARY KEY (user_id, code));
)";

constexpr int list_reply = 50;
constexpr int code_reply = 152;
constexpr int observer_message = 8;
constexpr int accepted = 1;
// The numeric order matters: get_teacher_list takes every state below this one as still worth
// showing.
constexpr int rejected = 2;

Json get_teacher_list(Call& call)
{
    Json parents = Json::array();
    // Waiting (0) and accepted (1) links are listed, and a rejected one (2) drops out until the
    // learner asks again.
    for (const Json& row : call.db.rows("SELECT o.name, o.code, l.monitored, o.kind FROM observer_links l JOIN "
                                        "observers o ON o.code = l.code WHERE l.user_id = ? AND l.monitored < ? "
                                        "ORDER BY o.name",
                                        {call.user, rejected}))
        parents.push_back({{"parentName", row["name"]},
                           {"Veskaro_Code", row["code"]},
                           {"isMonitored", row["monitored"]},
                           {"statusMonitor", row["kind"]}});
    return {{"rtype", list_reply}, {"parents", parents}};
}

/// Status 0 looks the code up; status 1 also asks the observer, who then answers on the portal.
Json set_teacher_code(Call& call)
{
    const Json observer = call.db.row("SELECT code, name FROM observers WHERE code = ?", {call.text("lcode")});
    // Leaving here for an unknown code also means that no link is ever written for an observer who
    // does not exist.
    if (observer.is_null()) return {{"rtype", code_reply}, {"bdone", 0}};
    // The conflict clause reopens only a rejected link. Asking again while a request waits or
    // after it was accepted changes nothing, so a repeated request cannot undo an observer's yes.
    if (call.integer("status") == 1)
        call.db.run("INSERT INTO observer_links (user_id, code) VALUES (?, ?) ON CONFLICT (user_id, code) DO UPDATE "
                    "SET monitored = 0 "
                    "WHERE monitored = ?",
                    {call.user, observer["code"], rejected});
    return {{"rtype", code_reply}, {"bdone", 1}, {"parentName", observer["name"]}};
}

const Feature observers({
    .schema = schema,
    .endpoints = {{"getTeacherList.php", get_teacher_list}, {"setTeacherCode.php", set_teacher_code}},
});

} // namespace

void make_observer(Database& db, const std::string& code, const std::string& name, const std::string& kind)
{
    // Calling this again with a known code renames the observer in place and leaves her links as
    // they are.
    db.run("INSERT INTO observers (code, name, kind) VALUES (?, ?, ?) ON CONFLICT (code) DO UPDATE SET name = "
           "excluded.name, "
           "kind = excluded.kind",
           {code, name, kind});
}

std::int64_t answer_observer_request(Database& db, const std::string& code, UserId learner, bool accept)
{
    // Requiring `monitored = 0` makes an answer final: a second one finds no row, returns 0 and
    // posts no second message.
    const Json observer = db.row("SELECT o.code, o.name FROM observer_links l JOIN observers o ON o.code = l.code "
                                 "WHERE l.user_id = ? AND l.code = ? AND l.monitored = 0",
                                 {learner, code});
    if (observer.is_null()) return 0;
    db.run("UPDATE observer_links SET monitored = ? WHERE user_id = ? AND code = ?",
           {accept ? accepted : rejected, learner, code});
    const Json detail{{"Code", observer["code"]}, {"Name", observer["name"]}, {"Status", accept ? accepted : rejected}};
    return post_inbox_message(db, learner, observer_message, observer["code"].get<std::string>(), detail);
}

std::vector<std::string> observer_report(Database& db, const std::string& code)
{
    std::vector<std::string> lines;
    // The placeholders are filled by position, so the placement game comes twice, once for each
    // subquery, before the code and the state. A learner without scores still gets her line, with
    // 0 games and a best score of 0.
    for (const Json& learner :
         db.rows("SELECT p.id, p.chat_name, p.user_name, p.level, p.stars, "
                 "(SELECT count(*) FROM scores s WHERE s.user_id = p.id AND s.game <> ?) AS games, "
                 "(SELECT coalesce(max(score), 0) FROM scores s WHERE s.user_id = p.id AND s.game <> ?) AS best "
                 "FROM observer_links l JOIN players p ON p.id = l.user_id WHERE l.code = ? AND l.monitored = ? "
                 "ORDER BY p.chat_name, p.id",
                 {placement_game, placement_game, code, accepted})) {
        const auto games = learner["games"].get<std::int64_t>();
        const std::string stars = learner["stars"].dump();
        // The plural endings follow the values: 1 star and 0 games read "1 star, 0 games played".
        lines.push_back(fmt::format("{} of {}: level {}, {} star{}, {} game{} played, best score {}",
                                    learner["chat_name"].get<std::string>(), learner["user_name"].get<std::string>(),
                                    learner["level"].dump(), stars, stars == "1" ? "" : "s", games,
                                    games == 1 ? "" : "s", learner["best"].dump()));
    }
    return lines;
}

} // namespace wb::local
