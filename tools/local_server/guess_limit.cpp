#include "local_server/guess_limit.hpp"

namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS wrong_guesses (secret TEXT, subject TEXT, at INTEGER);
    CREATE INDEX IF NOT EXISTS wrong_guesses_by_subject ON wrong_guesses (secret, subject);
)";

const Feature guess_limit({.schema = schema});

} // namespace

bool may_guess(Call& call, const GuessLimit& limit, const std::string& subject)
{
    call.db.run("DELETE FROM wrong_guesses WHERE secret = ? AND subject = ? AND at <= ?",
                {limit.secret, subject, call.now - limit.window});
    const Json wrong =
        call.db.value("SELECT COUNT(*) FROM wrong_guesses WHERE secret = ? AND subject = ?", {limit.secret, subject});
    return integer_in(wrong) < limit.most;
}

void count_wrong_guess(Call& call, const GuessLimit& limit, const std::string& subject)
{
    call.db.run("INSERT INTO wrong_guesses VALUES (?, ?, ?)", {limit.secret, subject, call.now});
}

void forget_wrong_guesses(Call& call, const GuessLimit& limit, const std::string& subject)
{
    call.db.run("DELETE FROM wrong_guesses WHERE secret = ? AND subject = ?", {limit.secret, subject});
}

} // namespace wb::local
