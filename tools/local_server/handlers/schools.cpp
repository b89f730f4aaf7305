#include "local_server/handlers/schools.hpp"

#include "data/packages/archive.hpp"
#include "local_server/guess_limit.hpp"
#include "local_server/handlers/accounts.hpp"

// Schools: a teacher makes a seat for each learner, and a guest takes hers from the settings of her own town. The
// school's server is given the password as it was typed; this one keeps only a digest of it.
namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS school_seats (email TEXT PRIMARY KEY, secret TEXT, player INTEGER DEFAULT 0);
)";

constexpr int link_reply = 143;

std::string seat_secret(const std::string& password)
{
    return md5_hex("school seat:" + password);
}

/// The seat must exist, open with its password, and belong to nobody else; the guest then counts as registered.
Json set_account_school(Call& call)
{
    const std::string password = call.text("p");
    const Json seat = call.db.row("SELECT * FROM school_seats WHERE email = ?", {call.text("e")});
    if (seat.is_null()) return acknowledgement(link_reply, false);
    const std::string email = seat["email"].get<std::string>();
    if (!may_guess(call, seat_passwords, email)) return acknowledgement(link_reply, false);
    if (password.empty() || seat["secret"] != seat_secret(password)) {
        count_wrong_guess(call, seat_passwords, email);
        return acknowledgement(link_reply, false);
    }
    forget_wrong_guesses(call, seat_passwords, email);
    const UserId holder = integer_in(seat["player"]);
    if (holder != 0 && holder != call.user) return acknowledgement(link_reply, false);
    // The account becomes the seat's, so that its address and password sign her in on any device; an account of
    // somebody else's that has the address already keeps it.
    const Json owner = call.db.row("SELECT id FROM players WHERE email = ?", {seat["email"]});
    if (!owner.is_null() && integer_in(owner["id"]) != call.user) return acknowledgement(link_reply, false);
    call.db.run("UPDATE school_seats SET player = ? WHERE email = ?", {call.user, seat["email"]});
    call.db.run("UPDATE players SET is_guest = 0, email = ?, password = ? WHERE id = ?",
                {seat["email"], md5_hex(password + game_digest_salt), call.user});
    return acknowledgement(link_reply);
}

const Feature schools({
    .schema = schema,
    .endpoints = {{"setAccountSchool.php", set_account_school, Access::signed_in}},
});

} // namespace

void make_school_seat(Database& db, const std::string& email, const std::string& password)
{
    db.run("INSERT INTO school_seats (email, secret) VALUES (?, ?)", {email, seat_secret(password)});
}

} // namespace wb::local
