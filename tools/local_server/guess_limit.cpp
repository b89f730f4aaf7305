/*
 * Keeps two kinds of count in the store: wrong guesses, which delay the next try, and things
 * issued within a window, which stop at a maximum. A handler asks may_guess before it weighs a
 * secret, then reports the outcome with count_wrong_guess or forget_wrong_guesses. The counts
 * share the request's transaction, so a handler that throws after counting loses the count as
 * well.
 */
#include "local_server/guess_limit.hpp"

#include <algorithm>

namespace wb::local {
namespace {

// The count of wrong guesses was once a row per guess, in `wrong_guesses`; it is now one row per secret.
constexpr const char* schema = R"(
    DROP TABLE IF EXISTS wrong_guesses;
    CREATE TABLE IF NOT EXISTS slowed_guesses (
        secret TEXT, subject TEXT, wrong INTEGER, last_wrong INTEGER, PRIMARY KEY (secret, subject));
    CREATE TABLE IF NOT EXISTS issued (what TEXT, subject TEXT, at INTEGER);
    CREATE INDEX IF NOT EXISTS issued_by_subject ON issued (what, subject);
    CREATE INDEX IF NOT EXISTS issued_by_age ON issued (what, at);
)";

const Feature guess_limit({.schema = schema});

/// The count's subject: what is guessed at, from the computer the guess comes from.
std::string guessed_from(const Call& call, const std::string& subject)
{
    return subject + " from " + call.caller;
}

} // namespace

std::int64_t wait_after(const GuessLimit& limit, std::int64_t wrong)
{
    // With phone_codes, 5 wrong guesses give 0, 10 give 5 seconds, and 10000 give the longest wait
    // of 7200 instead of 9995.
    if (wrong <= limit.free) return 0;
    return std::min(limit.step * (wrong - limit.free), limit.longest_wait);
}

bool may_guess(Call& call, const GuessLimit& limit, const std::string& secret_of)
{
    const std::string subject = guessed_from(call, secret_of);
    call.db.run("DELETE FROM slowed_guesses WHERE secret = ? AND subject = ? AND last_wrong <= ?",
                {limit.secret, subject, call.now - limit.forgotten_after});
    const Json count = call.db.row("SELECT wrong, last_wrong FROM slowed_guesses WHERE secret = ? AND subject = ?",
                                   {limit.secret, subject});
    if (count.is_null()) return true;
    // With seven wrong phone codes, the last at 1000, the wait is 2: a try at 1001 is refused, one
    // at 1002 is weighed.
    return call.now >= integer_in(count["last_wrong"]) + wait_after(limit, integer_in(count["wrong"]));
}

void count_wrong_guess(Call& call, const GuessLimit& limit, const std::string& secret_of)
{
    const std::string subject = guessed_from(call, secret_of);
    // The first wrong guess makes a row with 0, which the update raises to 1; for later ones the
    // primary key makes the insert do nothing.
    call.db.run("INSERT OR IGNORE INTO slowed_guesses VALUES (?, ?, 0, ?)", {limit.secret, subject, call.now});
    call.db.run("UPDATE slowed_guesses SET wrong = wrong + 1, last_wrong = ? WHERE secret = ? AND subject = ?",
                {call.now, limit.secret, subject});
}

void forget_wrong_guesses(Call& call, const GuessLimit& limit, const std::string& secret_of)
{
    const std::string subject = guessed_from(call, secret_of);
    call.db.run("DELETE FROM slowed_guesses WHERE secret = ? AND subject = ?", {limit.secret, subject});
}

bool may_issue(Call& call, const IssueLimit& limit, const std::string& subject)
{
    // Clears this kind's old rows for every subject, including those that never come back. With a
    // window of 3600 at time 10000, rows from 6400 or before go.
    call.db.run("DELETE FROM issued WHERE what = ? AND at <= ?", {limit.what, call.now - limit.window});
    const Json made =
        call.db.value("SELECT COUNT(*) FROM issued WHERE what = ? AND subject = ?", {limit.what, subject});
    // With a maximum of 6, five rows still allow the sixth, and six refuse.
    return integer_in(made) < limit.most;
}

void count_issued(Call& call, const IssueLimit& limit, const std::string& subject)
{
    // One row for each thing, not a running total, so that each leaves the window at its own time.
    call.db.run("INSERT INTO issued VALUES (?, ?, ?)", {limit.what, subject, call.now});
}

bool issue(Call& call, const IssueLimit& limit, const std::string& subject)
{
    // A refusal adds no row, so asking again does not lengthen the wait.
    if (!may_issue(call, limit, subject)) return false;
    count_issued(call, limit, subject);
    return true;
}

} // namespace wb::local
