#include "local_server/handlers/accounts.hpp"
#include "local_server/guess_limit.hpp"
#include "local_server/handlers/device_groups.hpp"
#include "local_server/handlers/phone.hpp"
#include "local_server/handlers/service_tokens.hpp"
#include "local_server/handlers/social.hpp"
#include "local_server/text_limits.hpp"

#include <fmt/core.h>

// Accounts and logins. Every account is a row of `players`, which also holds the save that a login brings back.
namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS players (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        email TEXT DEFAULT '', password TEXT DEFAULT '', facebook_id TEXT DEFAULT '', google_id TEXT DEFAULT '',
        phone TEXT DEFAULT '', phone_key TEXT DEFAULT '', is_guest INTEGER DEFAULT 0, banned_until INTEGER DEFAULT 0,
        chat_name TEXT DEFAULT '', user_name TEXT DEFAULT '', avatar INTEGER DEFAULT 0, friend_code TEXT DEFAULT '',
        xp NUMERIC DEFAULT 0, level INTEGER DEFAULT 1, cash NUMERIC DEFAULT 0, stars NUMERIC DEFAULT 0,
        boosts NUMERIC DEFAULT 0, likes INTEGER DEFAULT 0, name_hint INTEGER DEFAULT 0,
        town TEXT DEFAULT '', colors TEXT DEFAULT '', plots TEXT DEFAULT '', timers TEXT DEFAULT '',
        timer_count INTEGER DEFAULT 0, evaluations TEXT DEFAULT '', mg_progress TEXT DEFAULT '',
        last_saved INTEGER DEFAULT 0, last_login INTEGER DEFAULT 0, last_award INTEGER DEFAULT 0,
        streak INTEGER DEFAULT 0);

    -- When each account made by a learner was made, for the rights that come only with time, such as a report
    -- that counts towards a ban. Accounts from before it, and those a teacher's group makes, are established.
    CREATE TABLE IF NOT EXISTS account_births (user_id INTEGER PRIMARY KEY, at INTEGER);

    -- Ids start above the small numbers that the game gives a meaning of its own.
    INSERT INTO sqlite_sequence SELECT 'players', 1000 WHERE NOT EXISTS
        (SELECT 1 FROM sqlite_sequence WHERE name = 'players');
)";

constexpr int login_reply = 9;
constexpr int creation_reply = 103;
constexpr std::int64_t hour = 3600;
constexpr std::int64_t award_interval = 20 * hour;
constexpr std::int64_t streak_limit = 48 * hour;

/// Null when no account has the value; an empty one names nobody.
Json player_with(Call& call, std::string_view column, const std::string& value)
{
    return value.empty() ? Json() : call.db.row(fmt::format("SELECT * FROM players WHERE {} = ?", column), {value});
}

/// The Facebook or Google id of a new account comes from the service's token, never from the request alone.
std::optional<std::pair<const char*, std::string>> service_of_new_account(Call& call)
{
    if (call.text("s").empty() && call.text("gs").empty()) return std::pair<const char*, std::string>{"", ""};
    const bool is_google = !call.text("gs").empty();
    const auto user = verified_identity(call, is_google ? "google" : "facebook");
    if (!user || user->id != call.text(is_google ? "gs" : "s")) return std::nullopt;
    return std::pair<const char*, std::string>{is_google ? "google_id" : "facebook_id", user->id};
}

Json creation_refused(const char* why)
{
    return {{"rtype", creation_reply}, {"bFail", true}, {"sMessage", why}};
}

/// A number becomes an account's only with the key that its checked code earned, so that nobody takes it before its
/// owner has typed her code.
Json add_user(Call& call)
{
    const Json refused = creation_refused("The account exists already.");
    if (call.text("e").size() > longest_address || call.text("p").size() > longest_secret)
        return creation_refused("That is too long.");
    const auto service = service_of_new_account(call);
    if (!service) return creation_refused("The service did not vouch.");
    const bool by_phone = call.has("pn");
    if (by_phone && !is_key_of_number(call.db, call.text("p"), call.text("pn")))
        return creation_refused("The service did not vouch.");
    const std::pair<const char*, const char*> identities[] = {
        {"email", "e"}, {"facebook_id", "s"}, {"google_id", "gs"}, {"phone", "pn"}};
    for (const auto& [column, field] : identities)
        if (!player_with(call, column, call.text(field)).is_null()) return refused;

    const std::string facebook = std::string_view(service->first) == "facebook_id" ? service->second : "";
    const std::string google = std::string_view(service->first) == "google_id" ? service->second : "";
    const UserId id = open_account(
        call,
        "INSERT INTO players (email, password, facebook_id, google_id, phone, phone_key, is_guest, last_login, "
        "last_award) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {call.text("e"), by_phone ? "" : call.text("p"), facebook, google, call.text("pn"),
         by_phone ? call.text("p") : "", call.integer("g"), call.now, call.now});
    if (id == 0) return creation_refused("Too many new accounts were made here; try again in an hour.");
    return {{"rtype", creation_reply}, {"bFail", false}, {"iUserID", id}, {"sToken", call.issue_token(id)}};
}

Json saved_play(Database& db, const Json& player)
{
    Json sections{{"PlayerData",
                   {{"iXP", player["xp"]},
                    {"iLevel", player["level"]},
                    {"iCash", player["cash"]},
                    {"iSpecial", player["stars"]},
                    {"iSpecial2", player["boosts"]},
                    {"iLikes", player["likes"]},
                    {"bNameHint", player["name_hint"]}}},
                  {"PlayerTown", {{"dTown", player["town"]}}},
                  {"PlayerColors", {{"dColors", player["colors"]}}},
                  {"PlayerPlots", {{"dPlot", player["plots"]}}},
                  {"PlayerTimers", {{"dTimers", player["timers"]}, {"iTimersCount", player["timer_count"]}}},
                  {"playerevaldata", {{"dOut", player["evaluations"]}}},
                  {"FriendCode", {{"friend_code", player["friend_code"]}}}};
    sections.update(social_sections(db, player["id"].get<UserId>()));
    return sections;
}

Json admit(Call& call, const Json& player)
{
    const UserId id = player["id"];
    if (player["banned_until"] > call.now)
        return {{"rtype", login_reply},
                {"login", 1},
                {"iUID", id},
                {"bIsBanned", 1},
                {"iBanEnded", player["banned_until"]}};

    const std::int64_t since_award = call.now - player["last_award"].get<std::int64_t>();
    const bool award = since_award > award_interval;
    int streak = player["streak"];
    if (award) streak = since_award > streak_limit ? 1 : streak + 1;
    call.db.run("UPDATE players SET last_login = ?, last_award = ?, streak = ? WHERE id = ?",
                {call.now, award ? Json(call.now) : player["last_award"], streak, id});

    return {{"rtype", login_reply},
            {"login", 1},
            {"iUID", id},
            {"sChatName", player["chat_name"]},
            {"sUserName", player["user_name"]},
            {"iLocalIconIndex", player["avatar"]},
            {"bIsBanned", 0},
            {"iAward", award ? 1 : 0},
            {"iStreak", streak},
            {"sPhoneNumber", is_device_key_of(call.db, id, call.text("p")) ? "" : player["phone"]},
            {"sToken", call.issue_token(id)},
            {"sEmail", player["email"]},
            {"iLastSaved", player["last_saved"]},
            {"iLastLogin", player["last_login"]},
            {"lData", saved_play(call.db, player)}};
}

/// Whether the secret is the password's digest, or a key that a device of her class was given in its place.
bool opens_by_password(Database& db, const Json& player, const std::string& secret)
{
    return !secret.empty() && (player["password"] == secret || is_device_key_of(db, integer_in(player["id"]), secret));
}

/// `secret_column` must hold the field "p", and an account without a secret opens to nobody. The session that a device
/// key opens is marked as such.
Json log_in(Call& call, const Json& player, const char* secret_column)
{
    if (player.is_null()) return {{"rtype", login_reply}, {"login", 0}};
    const std::string secret = call.text("p");
    const bool by_password = std::string_view(secret_column) == "password";
    const bool opens =
        by_password ? opens_by_password(call.db, player, secret) : !secret.empty() && player[secret_column] == secret;
    if (!opens) return {{"rtype", login_reply}, {"login", -1}};
    Json reply = admit(call, player);
    if (by_password && player["password"] != secret && reply.contains("sToken"))
        note_device_key_session(call.db, reply["sToken"].get<std::string>());
    return reply;
}

/// What changes how an account signs in must bring what signs it in now: the digest of its own password ("o_pwd"),
/// or a code just sent to its number and checked ("tkey" and "otp"). A device key is neither: the tablets of her
/// class hold it.
bool proves_own_credential(Call& call, const Json& player)
{
    const std::string old = call.text("o_pwd");
    if (!old.empty() && player["password"] == old) return true;
    return player["phone"].is_string() && spends_checked_code(call, player["phone"].get<std::string>());
}

/// A learner who signed up by phone has no address: a tablet of her class signs her in by its device key, with the
/// address she has, which is none.
Json try_login_unap(Call& call)
{
    const Json player = player_with(call, "email", call.text("e"));
    if (!player.is_null()) return log_in(call, player, "password");
    const UserId owner = owner_of_device_key(call.db, call.text("p"));
    const Json keyholder = call.db.row("SELECT * FROM players WHERE id = ?", {owner});
    if (keyholder.is_null() || keyholder["email"] != call.text("e")) return log_in(call, Json(), "password");
    return log_in(call, keyholder, "password");
}

/// A Facebook or Google id is no proof of who sends it: the service's token is, and it names the account. A phone
/// brings the key that its one-time code earned.
Json try_login_service(Call& call)
{
    const std::string type = call.text("type");
    if (type == "phone") return log_in(call, player_with(call, "phone", call.text("phone")), "phone_key");
    const bool is_google = type == "google";
    const auto user = verified_identity(call, is_google ? "google" : "facebook");
    if (!user) return {{"rtype", login_reply}, {"login", -1}};
    const Json player = player_with(call, is_google ? "google_id" : "facebook_id", user->id);
    if (player.is_null()) return {{"rtype", login_reply}, {"login", 0}};
    return admit(call, player);
}

/// Links the service's user, as its token names her, to the caller's account: 1 linked, 2 linked already, 0 hers is
/// another account.
Json set_service_link(Call& call)
{
    constexpr int link_reply = 104;
    if (opened_by_device_key(call)) return acknowledgement(link_reply, false);
    const bool is_google = call.text("type") == "google";
    const char* column = is_google ? "google_id" : "facebook_id";
    const auto user = verified_identity(call, is_google ? "google" : "facebook");
    if (!user || user->id != call.text("s")) return acknowledgement(link_reply, false);
    const Json holder = player_with(call, column, user->id);
    if (!holder.is_null() && integer_in(holder["id"]) != call.user) return acknowledgement(link_reply, false);
    const Json player = call.db.row("SELECT * FROM players WHERE id = ?", {call.user});
    if (player.is_null()) return acknowledgement(link_reply, false);
    const int verdict = player[column] == user->id ? 2 : 1;
    call.db.run(fmt::format("UPDATE players SET {} = ? WHERE id = ?", column), {user->id, call.user});
    Json reply{{"rtype", link_reply}, {"bDone", verdict}};
    reply[is_google ? "gs_id" : "s_id"] = user->id;
    return reply;
}

/// Gives an account without a password its address and password, as the game does after a Google login. A forced
/// link replaces a password that the account has, and so must prove it. An address that another account has stays
/// that account's: a login by address would otherwise find the other.
Json set_unap_link(Call& call)
{
    constexpr int link_reply = 105;
    const std::string address = call.text("e");
    if (opened_by_device_key(call) || address.size() > longest_address || call.text("p").size() > longest_secret)
        return acknowledgement(link_reply, false);
    const Json holder = player_with(call, "email", address);
    if (!holder.is_null() && integer_in(holder["id"]) != call.user) return acknowledgement(link_reply, false);
    const Json player = call.db.row("SELECT * FROM players WHERE id = ?", {call.user});
    if (player.is_null()) return acknowledgement(link_reply, false);
    const bool replaces = player["password"] != "";
    if (replaces && (call.integer("force") == 0 || !proves_own_credential(call, player)))
        return acknowledgement(link_reply, false);
    call.db.run("UPDATE players SET email = ?, password = ? WHERE id = ?", {address, call.text("p"), call.user});
    return acknowledgement(link_reply);
}

/// The caller must name the address or digest that the account has now.
Json replace_email(Call& call)
{
    const std::string address = call.text("n_email");
    if (address.empty() || address.size() > longest_address || opened_by_device_key(call) ||
        !player_with(call, "email", address).is_null())
        return acknowledgement(132, false);
    const int changed = call.db.run("UPDATE players SET email = ? WHERE id = ? AND email = ?",
                                    {address, call.user, call.text("o_email")});
    return acknowledgement(132, changed > 0);
}

Json replace_password(Call& call)
{
    const std::string digest = call.text("n_pwd");
    if (digest.empty() || digest.size() > longest_secret || opened_by_device_key(call))
        return acknowledgement(131, false);
    const Json player = call.db.row("SELECT * FROM players WHERE id = ?", {call.user});
    if (player.is_null() || !proves_own_credential(call, player)) return acknowledgement(131, false);
    call.db.run("UPDATE players SET password = ? WHERE id = ?", {digest, call.user});
    return acknowledgement(131);
}

Json set_guest_flag(Call& call)
{
    call.db.run("UPDATE players SET is_guest = ? WHERE id = ?", {call.integer("isGuest") != 0 ? 1 : 0, call.user});
    return acknowledgement(135);
}

/// Whether an address is taken. It names the account but hands out nothing that signs anybody in.
/// Whether an address is taken. Whose it is the caller learns only when it is her own: any id but hers stands for
/// another's account.
Json is_account_email(Call& call)
{
    constexpr int somebody_else = 0;
    const Json player = player_with(call, "email", call.text("e"));
    if (player.is_null()) return {{"rtype", 500}, {"id", -1}};
    if (integer_in(player["id"]) != call.user) return {{"rtype", 500}, {"id", somebody_else}, {"sid", 0}};
    return {{"rtype", 500}, {"id", player["id"]}, {"email", player["email"]}, {"sid", 0}};
}

/// It comes before any login, so the guest's generated address stands in for the token.
Json set_account_delete(Call& call)
{
    const bool deleted = call.db.run("DELETE FROM players WHERE id = ? AND email = ? AND is_guest",
                                     {call.integer("id"), call.text("email")}) > 0;
    if (deleted) call.revoke_tokens(call.integer("id"));
    return acknowledgement(142, deleted);
}

/// What its replies say, in the languages the game asks in.
const std::vector<Wording> wordings = {
    {"The account exists already.",
     {{"es", "Esa cuenta ya existe."},
      {"te", "ఈ ఖాతా ఇప్పటికే ఉంది."},
      {"my", "ဒီအကောင့် ရှိပြီးသား။"},
      {"bn", "এই অ্যাকাউন্ট আগে থেকেই আছে।"},
      {"ne", "यो खाता पहिल्यै छ।"},
      {"pt", "Essa conta já existe."},
      {"id", "Akun itu sudah ada."},
      {"vi", "Tài khoản này đã có rồi."},
      {"hi", "यह खाता पहले से है।"}}},
    {"The service did not vouch.",
     {{"es", "El servicio no confirmó quién eres."},
      {"te", "ఇది నువ్వేనని ఆ సేవ నిర్ధారించలేదు."},
      {"my", "ဒါ မင်းဖြစ်ကြောင်း ဝန်ဆောင်မှုက အတည်မပြုခဲ့ဘူး။"},
      {"bn", "সেবাটি নিশ্চিত করেনি যে এটা তুমি।"},
      {"ne", "सेवाले यो तिमी नै हौ भनेर पुष्टि गरेन।"},
      {"pt", "O serviço não confirmou quem você é."},
      {"id", "Layanan itu tidak memastikan bahwa ini kamu."},
      {"vi", "Dịch vụ chưa xác nhận đó là bạn."},
      {"hi", "सेवा ने पुष्टि नहीं की कि यह तुम हो।"}}},
    {"Too many new accounts were made here; try again in an hour.",
     {{"es", "Aquí se crearon demasiadas cuentas nuevas; inténtalo de nuevo en una hora."},
      {"te", "ఇక్కడ చాలా కొత్త ఖాతాలు చేశారు; ఒక గంట తర్వాత మళ్ళీ ప్రయత్నించు."},
      {"my", "ဒီမှာ အကောင့်အသစ် အများကြီး လုပ်ပြီးပြီ၊ တစ်နာရီကြာမှ ထပ်ကြိုးစားပါ။"},
      {"bn", "এখানে অনেক নতুন অ্যাকাউন্ট বানানো হয়েছে; এক ঘণ্টা পরে আবার চেষ্টা করো।"},
      {"ne", "यहाँ धेरै नयाँ खाता बनाइए; एक घण्टापछि फेरि प्रयास गर।"},
      {"pt", "Muitas contas novas foram criadas aqui; tente de novo daqui a uma hora."},
      {"id", "Terlalu banyak akun baru dibuat di sini; coba lagi satu jam lagi."},
      {"vi", "Ở đây đã tạo quá nhiều tài khoản mới; hãy thử lại sau một giờ."},
      {"hi", "यहाँ बहुत सारे नए खाते बन चुके हैं; एक घंटे बाद फिर कोशिश करो।"}}},
    {"That is too long.",
     {{"es", "Es demasiado largo."},
      {"te", "ఇది చాలా పొడవుగా ఉంది."},
      {"my", "ဒါ အရမ်းရှည်တယ်။"},
      {"bn", "এটা খুব লম্বা।"},
      {"ne", "यो धेरै लामो छ।"},
      {"pt", "É longo demais."},
      {"id", "Itu terlalu panjang."},
      {"vi", "Cái này dài quá."},
      {"hi", "यह बहुत लंबा है।"}}},
};

const Feature accounts({
    .schema = schema,
    .endpoints = {{"addUser.php", add_user, Access::open},
                  {"tryLoginUNAP.php", try_login_unap, Access::open},
                  {"tryLoginService.php", try_login_service, Access::open},
                  {"setUNAPLink.php", set_unap_link},
                  {"setServiceLink.php", set_service_link},
                  {"setReplaceEmail.php", replace_email},
                  {"setReplacePassword.php", replace_password},
                  {"setPlayerIsGuest.php", set_guest_flag},
                  {"isAccountEmail.php", is_account_email, Access::signed_in},
                  {"setAccountDelete.php", set_account_delete, Access::open}},
    .wordings = wordings,
});

} // namespace

UserId open_account(Call& call, std::string_view insert, Database::Parameters values)
{
    if (!may_issue(call, accounts_by_caller, call.caller)) return 0;
    count_issued(call, accounts_by_caller, call.caller);
    const UserId id = call.db.insert(insert, values);
    call.db.run("INSERT INTO account_births (user_id, at) VALUES (?, ?)", {id, call.now});
    return id;
}

bool reset_password(Database& db, const std::string& email, const std::string& digest)
{
    if (email.empty() || digest.empty()) return false;
    const Json player = db.row("SELECT id FROM players WHERE email = ?", {email});
    if (player.is_null()) return false;
    db.run("UPDATE players SET password = ? WHERE id = ?", {digest, player["id"]});
    db.run("DELETE FROM tokens WHERE user_id = ?", {player["id"]});
    return true;
}

} // namespace wb::local
