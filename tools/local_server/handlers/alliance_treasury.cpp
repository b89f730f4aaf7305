/*
 * Moves cash, stars and experience out of a learner's purse in the players table, to her alliance
 * or to a fellow member. Donations and gifts run alike: membership, fixed size and time limit are
 * tested first, and the purse is charged last, so a refusal costs nothing. The limits are not
 * counters; they are worked out from the rows that earlier donations and gifts left, so each one
 * that goes through must write its row. A donation also raises the alliance's experience and then
 * its level, while a gift is announced through the inbox.
 */
#include "local_server/handlers/alliances.hpp"

#include "local_server/handlers/inbox.hpp"

#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "player/levels.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <string_view>

// What members give: to their alliance, a few donations of each kind in every three days, and to one another, one
// gift of each kind a day. What goes comes out of the giver's purse as the server holds it, and the game pays for it
// once the answer says it went.
namespace wb::local {
namespace {

// quota_of counts these rows, so deleting recent ones gives their donors the places back. Gifts
// are kept in social_gifts, which this schema does not create.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS alliance_donations (id INTEGER PRIMARY KEY AUTOINCREMENT, alliance_id INTEGER,
        user_id INTEGER, kind TEXT, amount REAL, at INTEGER);
)";

constexpr std::int64_t quota_period = 3 * 24 * 60 * 60;
constexpr int donations_per_period = 5;
// The one size of a cash donation, as donated_stars is for stars. donate compares with ==, which
// works because a double holds both whole numbers exactly. The refusal and its translations spell
// out $50,000 and 2 stars, so they have to change together with these.
constexpr double donated_cash = 50'000;
constexpr double donated_stars = 2;
constexpr double xp_per_donation = 50;
constexpr std::int64_t gift_period = 24 * 60 * 60;
constexpr int gift_news = 10;

/// The gifts as the chooser offers them: each kind has one size.
struct GiftKind {
    const char* type;
    int qty;
};
// send_gift accepts a gift only when type and qty both match one line here. The type also picks
// the purse column, where takes_from_purse treats an unknown word as xp, and it becomes a part of
// the inbox message, whose parts are divided by hyphens; a new type has to suit both.
constexpr std::array<GiftKind, 3> gift_kinds{{{"cash", 50'000}, {"stars", 25}, {"xp", 1'000}}};

struct Quota {
    int left = donations_per_period;
    std::int64_t renews_in = 0; ///< Only while nothing is left.
};

/// The donations of one kind in the current period: it starts with the first donation after the last one ended.
Quota quota_of(Call& call, UserId user, const char* kind)
{
    // The window reaches back three days from now and goes by user, not by alliance, so joining
    // another alliance frees nothing. Take five donations at seconds 0, 10, 20, 30 and 40, asked
    // about at 100: left is 0 and renews_in is 0 + 259,200 - 100 = 259,100. One place is free
    // then, and the others follow as their own three days run out.
    const Json rows = call.db.rows("SELECT at FROM alliance_donations WHERE user_id = ? AND kind = ? AND at > ? "
                                   "ORDER BY at",
                                   {user, kind, call.now - quota_period});
    Quota quota;
    // Held at zero for the case of more rows than places, as after donations_per_period has been
    // lowered.
    quota.left = std::max(0, donations_per_period - static_cast<int>(rows.size()));
    // rows[0] exists here, since nothing left means at least five rows, and ORDER BY at makes it
    // the oldest.
    if (quota.left == 0)
        quota.renews_in = std::max<std::int64_t>(0, integer_in(rows[0]["at"]) + quota_period - call.now);
    return quota;
}

// donate sends its refusals through here too, so the game learns the present count whatever the
// outcome. After a donation the new row is already counted: 5 left becomes 4.
Json with_quota(Call& call, Json reply)
{
    const Quota cash = quota_of(call, call.user, "cash");
    const Quota stars = quota_of(call, call.user, "stars");
    reply["quota_left"] = {{"cash", cash.left}, {"stars", stars.left}};
    reply["quota_decay"] = {{"cash", cash.renews_in}, {"stars", stars.renews_in}};
    return reply;
}

Json donation_status(Call& call)
{
    const auto me = membership_of(call, call.user);
    if (!me || me->alliance_id != call.payload_id()) return {{"bFound", false}};
    return with_quota(call, {{"bFound", true}});
}

/// One donation of one kind, of the one size, within the quota.
/// The game's own table of experience, so that the level the server gives an alliance is the one its members see.
const Xml& experience_table()
{
    // Made on the first call and kept as long as the server runs, so a changed DB_XP.xml is seen
    // only after a restart. C++ lets one thread run the initialiser while others wait, so the
    // indexing is finished before anyone else gets the table.
    static const Xml table = [] {
        Xml read = xml_from_text(Files({}, shipped_content_folder()).read_shipped("DB_XP.xml").value_or(""));
        level_span(read, 1); // Its lookups are indexed on the first; from here on the table is only read.
        return read;
    }();
    return table;
}

/// Raises the alliance's level as far as its experience now reaches.
void update_level(Call& call, std::int64_t alliance)
{
    // Takes the experience from the table, so it has to be called after the donation's experience
    // has been added there.
    const Json row = call.db.row("SELECT level, xp FROM alliances WHERE id = ?", {alliance});
    const int level = level_reached(experience_table(), static_cast<int>(integer_in(row["level"])),
                                    row["xp"].is_number() ? row["xp"].get<double>() : 0);
    call.db.run("UPDATE alliances SET level = ? WHERE id = ?", {level, alliance});
}

/// Takes a gift or a donation out of the giver's purse as the server holds it, which her game keeps up to date after
/// every change; false, and nothing taken, when it holds less.
bool takes_from_purse(Call& call, std::string_view kind, double amount)
{
    // A column name cannot be bound with ?, so it is formatted into the statement; choosing among
    // these three words keeps the request's own text out of the SQL.
    const std::string column = kind == "cash" ? "cash" : kind == "stars" ? "stars" : "xp";
    // Test and subtraction are one statement, so the balance cannot change between them, and the
    // number of rows changed tells the outcome. With 60,000 cash, a gift of 50,000 leaves 10,000;
    // a second one matches no row, and the answer is false.
    return call.db.run(fmt::format("UPDATE players SET {0} = {0} - ? WHERE id = ? AND {0} >= ?", column),
                       {amount, call.user, amount}) == 1;
}

Json donate(Call& call)
{
    const auto me = membership_of(call, call.user);
    if (!me || me->alliance_id != call.payload_id())
        return with_quota(call, refusal("You are not in this alliance any more."));
    const Json payload = call.payload();
    // A kind that is missing or not a number counts as 0, so a request may name one kind or both.
    const auto amount_of = [&payload](const char* kind) {
        const Json given = payload.value(kind, Json(0));
        return given.is_number() ? given.get<double>() : 0.0;
    };
    const double cash = amount_of("cash");
    const double stars = amount_of("stars");
    // Exactly one kind at its full size: 50,000 cash together with 2 stars is refused, and so is
    // 100,000 cash.
    const bool gives_cash = cash == donated_cash && stars == 0;
    const bool gives_stars = stars == donated_stars && cash == 0;
    if (!gives_cash && !gives_stars) return with_quota(call, refusal("A donation is $50,000 or 2 stars."));
    const char* kind = gives_cash ? "cash" : "stars";
    if (quota_of(call, call.user, kind).left == 0)
        return with_quota(call, refusal("You have given all you can for now. Thank you!"));
    const double amount = gives_cash ? cash : stars;
    // The last test, because it already takes the amount. A refusal added below this line would
    // leave the giver charged for nothing.
    if (!takes_from_purse(call, kind, amount)) return with_quota(call, refusal("You do not have that much to give."));
    call.db.insert("INSERT INTO alliance_donations (alliance_id, user_id, kind, amount, at) VALUES (?, ?, ?, ?, ?)",
                   {me->alliance_id, call.user, kind, amount, call.now});
    // The statements differ only in the column that grows; either kind brings the alliance the
    // same 50 experience.
    call.db.run(gives_cash ? "UPDATE alliances SET cash = cash + ?, xp = xp + ? WHERE id = ?"
                           : "UPDATE alliances SET stars = stars + ?, xp = xp + ? WHERE id = ?",
                {amount, xp_per_donation, me->alliance_id});
    update_level(call, me->alliance_id);
    return with_quota(call, {{"bDone", true}, {"sMessage", "Thank you for helping your alliance!"}});
}

// Seconds until the caller may send this kind to this member again; 0 if she never has, as MAX
// over no rows is NULL. Sent at 1,000 and asked about at 4,600, it gives 1,000 + 86,400 - 4,600 =
// 82,800. It measures a full 24 hours, not the calendar day, and each kind and each receiver has a
// wait of its own.
std::int64_t gift_wait(Call& call, UserId to, const char* type)
{
    const Json last = call.db.value("SELECT MAX(sent) FROM social_gifts WHERE sender_id = ? AND user_id = ? AND "
                                    "type = ?",
                                    {call.user, to, type});
    if (last.is_null()) return 0;
    return std::max<std::int64_t>(0, integer_in(last) + gift_period - call.now);
}

Json gift_time_left(Call& call)
{
    const UserId to = integer_in(call.payload().value("target_user_id", Json(0)));
    Json left = Json::object();
    // These are waiting times and no more: whether the target may get a gift at all is decided in
    // send_gift.
    for (const GiftKind& kind : gift_kinds) left[kind.type] = gift_wait(call, to, kind.type);
    return {{"bFound", true}, {"timeleft", left}};
}

/// A gift goes only to another member of the giver's alliance, in one of the three sizes, once a day of each kind.
Json send_gift(Call& call)
{
    const Json payload = call.payload();
    const UserId to = integer_in(payload.value("target_user", Json(0)));
    const Json named = payload.value("type", Json(""));
    const std::string type = named.is_string() ? named.get<std::string>() : "";
    const auto kind = std::ranges::find_if(gift_kinds, [&](const GiftKind& k) { return type == k.type; });
    const auto me = membership_of(call, call.user);
    const auto them = membership_of(call, to);
    // The test against call.user is needed because a member shares an alliance with herself.
    if (!me || !them || me->alliance_id != them->alliance_id || to == call.user)
        return refusal("You can send gifts only to the members of your alliance.");
    // An unknown type leaves kind at the end of the array, where it must not be read; || stops
    // before kind->qty in that case.
    if (kind == gift_kinds.end() || integer_in(payload.value("qty", Json(0))) != kind->qty)
        return refusal("That gift cannot be sent.");
    if (gift_wait(call, to, kind->type) > 0) return refusal("You sent this mayor that gift today. Try tomorrow!");
    // Only the giver's purse changes in this handler; for the receiver the gift is a row in
    // social_gifts.
    if (!takes_from_purse(call, kind->type, kind->qty)) return refusal("You do not have that much to give.");
    // Comes before the message, which opens with the new id: gift 12, 50,000 cash from user 7,
    // reads "12-social-cash-50000-7-alliance". The row also starts the 24 hours that gift_wait
    // measures.
    const std::int64_t id = call.db.insert("INSERT INTO social_gifts (user_id, sender_id, type, qty, sent) "
                                           "VALUES (?, ?, ?, ?, ?)",
                                           {to, call.user, kind->type, kind->qty, call.now});
    // The gift box counts it: the gift, "social", what it is, how much, from whom and from where.
    post_inbox_message(call.db, to, gift_news,
                       std::to_string(id) + "-social-" + kind->type + "-" + std::to_string(kind->qty) + "-" +
                           std::to_string(call.user) + "-alliance");
    return {{"bDone", true},
            {"sMessage", "Your gift is on its way!"},
            {"social_gift", {{"social_gift_id", id}, {"type", kind->type}, {"qty", kind->qty}}}};
}

/// What its replies say, in the languages the game asks in.
const std::vector<Wording> wordings = {
    {"Thank you for helping your alliance!",
     {{"es", "¡Gracias por ayudar a tu alianza!"},
      {"te", "నీ కూటమికి సహాయం చేసినందుకు ధన్యవాదాలు!"},
      {"my", "အဖွဲ့ကို ကူညီပေးလို့ ကျေးဇူးပါ!"},
      {"bn", "তোমার জোটকে সাহায্য করার জন্য ধন্যবাদ!"},
      {"ne", "आफ्नो टोलीलाई मद्दत गरेकोमा धन्यवाद!"},
      {"pt", "Obrigado por ajudar sua aliança!"},
      {"id", "Terima kasih sudah membantu aliansimu!"},
      {"vi", "Cảm ơn bạn đã giúp liên minh!"},
      {"hi", "अपनी टोली की मदद करने के लिए धन्यवाद!"}}},
    {"Your gift is on its way!",
     {{"es", "¡Tu regalo va de camino!"},
      {"te", "నీ బహుమతి వెళ్తోంది!"},
      {"my", "လက်ဆောင် ပို့နေပြီ!"},
      {"bn", "তোমার উপহার যাচ্ছে!"},
      {"ne", "तिम्रो उपहार जाँदैछ!"},
      {"pt", "Seu presente está a caminho!"},
      {"id", "Hadiahmu sedang dikirim!"},
      {"vi", "Món quà của bạn đang được gửi đi!"},
      {"hi", "तुम्हारा तोहफ़ा भेज दिया गया!"}}},
    {"A donation is $50,000 or 2 stars.",
     {{"es", "Una donación es de 50.000 $ o 2 estrellas."},
      {"te", "ఒక విరాళం $50,000 లేదా 2 నక్షత్రాలు."},
      {"my", "လှူဒါန်းမှု တစ်ခါက $50,000 ဒါမှမဟုတ် ကြယ် 2 ပွင့်။"},
      {"bn", "একবারের দান $50,000 বা 2টি তারা।"},
      {"ne", "एक पटकको दान $50,000 वा 2 तारा हो।"},
      {"pt", "Uma doação é de $50.000 ou 2 estrelas."},
      {"id", "Satu sumbangan adalah $50.000 atau 2 bintang."},
      {"vi", "Mỗi lần quyên góp là $50.000 hoặc 2 ngôi sao."},
      {"hi", "दान 50,000 $ या 2 तारों का होता है।"}}},
    {"You do not have that much to give.",
     {{"es", "No tienes tanto para dar."},
      {"te", "ఇవ్వడానికి నీ దగ్గర అంత లేదు."},
      {"my", "ပေးဖို့ အဲဒီလောက် မရှိဘူး။"},
      {"bn", "দেওয়ার মতো তোমার কাছে এতটা নেই।"},
      {"ne", "दिनका लागि तिमीसँग त्यति छैन।"},
      {"pt", "Você não tem tanto para dar."},
      {"id", "Kamu tidak punya sebanyak itu untuk diberikan."},
      {"vi", "Bạn không có đủ để tặng."},
      {"hi", "तुम्हारे पास देने के लिए इतना नहीं है।"}}},
    {"That gift cannot be sent.",
     {{"es", "Ese regalo no se puede enviar."},
      {"te", "ఆ బహుమతి పంపలేం."},
      {"my", "အဲဒီလက်ဆောင် မပို့နိုင်ဘူး။"},
      {"bn", "ওই উপহার পাঠানো যাবে না।"},
      {"ne", "त्यो उपहार पठाउन सकिँदैन।"},
      {"pt", "Esse presente não pode ser enviado."},
      {"id", "Hadiah itu tidak bisa dikirim."},
      {"vi", "Món quà đó không gửi được."},
      {"hi", "यह तोहफ़ा नहीं भेजा जा सकता।"}}},
    {"You can send gifts only to the members of your alliance.",
     {{"es", "Solo puedes enviar regalos a los miembros de tu alianza."},
      {"te", "నీ కూటమి సభ్యులకు మాత్రమే బహుమతులు పంపగలవు."},
      {"my", "အဖွဲ့ဝင်တွေကိုသာ လက်ဆောင် ပို့နိုင်တယ်။"},
      {"bn", "তুমি শুধু তোমার জোটের সদস্যদের উপহার পাঠাতে পারো।"},
      {"ne", "तिमी आफ्नो टोलीका सदस्यलाई मात्र उपहार पठाउन सक्छौ।"},
      {"pt", "Você só pode mandar presentes para os membros da sua aliança."},
      {"id", "Kamu hanya bisa mengirim hadiah kepada anggota aliansimu."},
      {"vi", "Bạn chỉ gửi quà được cho thành viên trong liên minh."},
      {"hi", "तुम सिर्फ़ अपनी टोली के सदस्यों को तोहफ़े भेज सकते हो।"}}},
    {"You have given all you can for now. Thank you!",
     {{"es", "Por ahora ya has dado todo lo que puedes. ¡Gracias!"},
      {"te", "ఇప్పటికి నువ్వు ఇవ్వగలిగినదంతా ఇచ్చావు. ధన్యవాదాలు!"},
      {"my", "အခုအတွက် ပေးနိုင်သမျှ ပေးပြီးပြီ။ ကျေးဇူးပါ!"},
      {"bn", "এখনকার মতো যতটা পারো দিয়েছ। ধন্যবাদ!"},
      {"ne", "अहिलेका लागि सकेजति दियौ। धन्यवाद!"},
      {"pt", "Por enquanto você já deu tudo o que podia. Obrigado!"},
      {"id", "Untuk sekarang kamu sudah memberi sebanyak yang kamu bisa. Terima kasih!"},
      {"vi", "Bây giờ bạn đã tặng hết mức có thể rồi. Cảm ơn bạn!"},
      {"hi", "अभी के लिए तुमने जितना दे सकते थे, दे दिया। धन्यवाद!"}}},
    {"You sent this mayor that gift today. Try tomorrow!",
     {{"es", "Hoy ya enviaste ese regalo a este alcalde. ¡Prueba mañana!"},
      {"te",
       "ఈరోజు నువ్వు ఈ మేయర్‌కి ఆ బహుమతి పంపావు. "
       "రేపు "
       "ప్రయత్నించు!"},
      {"my", "ဒီနေ့ ဒီမြို့တော်ဝန်ကို အဲဒီလက်ဆောင် ပို့ပြီးပြီ။ မနက်ဖြန် ထပ်စမ်းပါ!"},
      {"bn", "আজ তুমি এই মেয়রকে ওই উপহার পাঠিয়েছ। কাল চেষ্টা করো!"},
      {"ne", "आज तिमीले यी मेयरलाई त्यो उपहार पठायौ। भोलि प्रयास गर!"},
      {"pt", "Você já mandou esse presente para este prefeito hoje. Tente amanhã!"},
      {"id", "Kamu sudah mengirim hadiah itu ke wali kota ini hari ini. Coba besok!"},
      {"vi", "Hôm nay bạn đã gửi món quà đó cho thị trưởng này. Mai thử lại nhé!"},
      {"hi", "तुमने आज इस मेयर को यह तोहफ़ा भेज दिया है। कल फिर कोशिश करना!"}}},
};

// donate_status and timeleft only read. donate and send work out the limits again for themselves,
// so an old answer to the first two does not entitle anyone to give.
const Feature alliance_treasury({
    .schema = schema,
    .game_data = {{"alliance", "donate_status", 56, donation_status},
                  {"alliance", "donate", 159, donate},
                  {"social_gift", "timeleft", 58, gift_time_left},
                  {"social_gift", "send", 160, send_gift}},
    .wordings = wordings,
});

} // namespace
} // namespace wb::local
