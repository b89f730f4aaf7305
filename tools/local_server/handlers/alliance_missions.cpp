/*
 * Keeps the shared weekly missions as definitions, one entry for each time an alliance is given a
 * mission, and each member's share in an entry. No timer drives them: asking for the list starts
 * whatever the alliance lacks, and an entry ends when its time_limit passes. Progress reports go
 * through one handler, which adds to the entry and to the member's share and, when the goal is
 * reached, pays out the chests in the same call. The two leaderboards only read what those reports
 * left behind.
 */
#include "local_server/handlers/alliances.hpp"

#include "local_server/handlers/inbox.hpp"
#include "local_server/handlers/missions.hpp"

#include <fmt/core.h>

// The missions an alliance works on together for a week. Every member's games, gains and donations count towards
// them; when one is reached, each member gets a chest. The leaderboards rank the alliances on a mission and the
// members of one alliance by what each did.
namespace wb::local {
namespace {

// The rule column names the payload key that count_progress reads, so it must match what the game
// sends letter for letter. Goals are in the unit progress is kept in: 2000 experience points are a
// goal of 20, since that rule is divided by xp_unit. INSERT OR IGNORE leaves an id alone once it
// is in the table, so a title or goal changed here does not reach a database that already holds
// it.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS alliance_mission_defs (id INTEGER PRIMARY KEY, title TEXT, description TEXT,
        rule TEXT, goal REAL, chest TEXT, chests INTEGER, days INTEGER);
    CREATE TABLE IF NOT EXISTS alliance_missions (id INTEGER PRIMARY KEY AUTOINCREMENT, alliance_id INTEGER,
        mission_id INTEGER, progress REAL DEFAULT 0, time_started INTEGER, time_limit INTEGER,
        is_finished INTEGER DEFAULT 0);
    CREATE TABLE IF NOT EXISTS alliance_mission_shares (alliance_mission_id INTEGER, user_id INTEGER,
        amount REAL DEFAULT 0, PRIMARY KEY (alliance_mission_id, user_id));
    INSERT OR IGNORE INTO alliance_mission_defs VALUES
        (101, 'Play together', 'Play ten games, all of you together.', 'mg_play', 10, 'SilverChest', 1, 7),
        (102, 'Word team', 'Earn 2000 experience points together.', 'player_item_xp', 20, 'GoldChest', 1, 7),
        (103, 'Star givers', 'Give your alliance ten stars.', 'social_donated_stars', 10, 'PlatinumChest', 1, 7),
        (104, 'Town builders', 'Build or upgrade five buildings together.', 'new_building_count', 5, 'BronzeChest',
            2, 7);
)";

/// Experience counts in hundreds, as the game shows it.
constexpr double xp_unit = 100;
constexpr std::int64_t day = 24 * 60 * 60;
// Counted from the call that reaches the goal, so a chest won on a mission's last day outlasts the
// mission.
constexpr std::int64_t reward_days = 7;
constexpr int reward_news = 10;
constexpr int leaderboard_places = 5;

// Starts each defined mission for which the alliance has no entry still within its time; called
// again, it finds those entries and inserts nothing. A finished entry counts too until its
// time_limit, so a mission reached on the second day is not handed out anew before its seven days
// are over.
void hand_out_missions(Call& call, std::int64_t alliance_id)
{
    for (const Json& mission : call.db.rows("SELECT id, days FROM alliance_mission_defs")) {
        if (call.db.value("SELECT COUNT(*) FROM alliance_missions WHERE alliance_id = ? AND mission_id = ? AND "
                          "time_limit > ?",
                          {alliance_id, mission["id"], call.now}, 0) > 0)
            continue;
        // The limit is fixed in the entry: 7 days give now + 604,800 seconds. Changing the
        // definition's days later leaves running entries as they are.
        call.db.insert("INSERT INTO alliance_missions (alliance_id, mission_id, time_started, time_limit) "
                       "VALUES (?, ?, ?, ?)",
                       {alliance_id, mission["id"], call.now, call.now + integer_in(mission["days"]) * day});
    }
}

// Shared so that mission_entry gets the same columns wherever an entry is read. It ends in a space
// because callers append their WHERE clause straight to it. Title, goal and chest come from the
// definition at reading time; the entry holds no copy of them.
constexpr const char* entries_query =
    "SELECT a.id, a.alliance_id, a.mission_id, a.progress, a.time_started, a.time_limit, a.is_finished, d.title, "
    "d.description, d.rule, d.goal, d.chest, d.chests FROM alliance_missions a JOIN alliance_mission_defs d ON "
    "d.id = a.mission_id ";

/// The running missions of the learner's own alliance; none for one who is in no alliance, or asks about another.
Json alliance_missions(Call& call)
{
    const auto me = membership_of(call, call.user);
    const std::int64_t asked = integer_in(call.payload().value("alliance_id", Json(0)));
    Json entries = Json::array();
    if (!me || me->alliance_id != asked) return {{"bFound", true}, {"alliance_missions", entries}};
    // Must come before the query, which would otherwise miss a mission due to start now. Both
    // compare with the same call.now, so an entry made here is in the list at once.
    hand_out_missions(call, me->alliance_id);
    for (const Json& row : call.db.rows(std::string(entries_query) + "WHERE a.alliance_id = ? AND a.time_limit > ? "
                                                                     "ORDER BY a.id",
                                        {me->alliance_id, call.now}))
        entries.push_back(mission_entry(call, row, "alliance_mission_id", "member"));
    return {{"bFound", true}, {"alliance_missions", entries}};
}

/// Each member of the alliance gets the mission's chests, and hears of it through her gift box.
void pay_members(Call& call, const Json& entry)
{
    // The members are those of the moment the goal is reached: one who added nothing is paid too,
    // and one who left before is not.
    for (const Json& member :
         call.db.column("SELECT user_id FROM alliance_members WHERE alliance_id = ?", {entry["alliance_id"]})) {
        const std::int64_t reward =
            call.db.insert("INSERT INTO mission_rewards (user_id, chest, name, qty, "
                           "timestamp_expired) VALUES (?, ?, ?, ?, ?)",
                           {member, entry["chest"], entry["title"], entry["chests"], call.now + reward_days * day});
        // Carries the id of the reward row, as in "31-alliance_mission", so the row has to be
        // inserted first.
        post_inbox_message(call.db, integer_in(member), reward_news, fmt::format("{}-alliance_mission", reward));
    }
}

/// Counts a member's amount towards a running mission of her alliance whose rule it is.
Json count_progress(Call& call)
{
    const auto me = membership_of(call, call.user);
    const Json entry = call.db.row(std::string(entries_query) + "WHERE a.id = ?", {call.payload_id()});
    // The is_finished test keeps the chests from being paid twice: the report that reaches the
    // goal sets the flag, and later ones stop here.
    if (!me || entry.is_null() || integer_in(entry["alliance_id"]) != me->alliance_id ||
        integer_in(entry["time_limit"]) <= call.now || integer_in(entry["is_finished"]) == 1)
        return {{"bDone", false}};
    const std::string rule = entry["rule"].get<std::string>();
    const Json payload = call.payload();
    const auto amount = payload.find(rule);
    // Only the key named by the entry's rule counts; other numbers in the payload are passed over.
    // Zero and less are turned away, so progress and shares can only grow.
    if (amount == payload.end() || !amount->is_number() || amount->get<double>() <= 0) return {{"bDone", false}};

    // For the experience mission with its goal of 20: at progress 18, a report of 250 is a step of
    // 2.5 and makes 20.5, which finishes it. Progress is not cut off at the goal, and the member's
    // share gets the whole 2.5.
    const double step = rule == "player_item_xp" ? amount->get<double>() / xp_unit : amount->get<double>();
    const double progress = entry["progress"].get<double>() + step;
    const bool finished = progress >= entry["goal"].get<double>();
    call.db.run("UPDATE alliance_missions SET progress = ?, is_finished = ? WHERE id = ?",
                {progress, finished ? 1 : 0, entry["id"]});
    // A member's first report makes her row and later ones add to it; excluded.amount is the value
    // this insert brought. The conflict clause depends on the table's primary key being exactly
    // these two columns.
    call.db.run("INSERT INTO alliance_mission_shares (alliance_mission_id, user_id, amount) VALUES (?, ?, ?) "
                "ON CONFLICT (alliance_mission_id, user_id) DO UPDATE SET amount = amount + excluded.amount",
                {entry["id"], call.user, step});
    if (finished) pay_members(call, entry);
    // Read again because entry still holds the progress and the flag from before the update.
    const Json updated = call.db.row(std::string(entries_query) + "WHERE a.id = ?", {entry["id"]});
    return {{"bDone", true},
            {"payload_object", {{"alliance_mission", mission_entry(call, updated, "alliance_mission_id", "member")}}}};
}

/// The alliances that have come furthest on a running mission of this kind.
Json alliance_ranking(Call& call)
{
    Json ranks = Json::object();
    int place = 0;
    // The id here is that of a definition, 101 for instance, which the entries of many alliances
    // share; member_ranking takes the id of one alliance's entry. On equal progress the older
    // entry comes first.
    for (const Json& row : call.db.rows("SELECT l.name, l.icon FROM alliance_missions a JOIN alliances l ON "
                                        "l.id = a.alliance_id WHERE a.mission_id = ? AND a.time_limit > ? AND "
                                        "a.progress > 0 ORDER BY a.progress DESC, a.id LIMIT ?",
                                        {call.payload_id(), call.now, leaderboard_places}))
        ranks[std::to_string(++place)] = {{"name", row["name"]}, {"icon", row["icon"]}};
    return {{"bFound", true}, {"leaderboard", ranks}};
}

/// The members of the learner's own alliance who did most for one of its missions, with their ranks.
Json member_ranking(Call& call)
{
    const auto me = membership_of(call, call.user);
    const Json entry = call.db.row("SELECT alliance_id FROM alliance_missions WHERE id = ?", {call.payload_id()});
    if (!me || entry.is_null() || integer_in(entry["alliance_id"]) != me->alliance_id) return {{"bFound", false}};
    Json ranks = Json::object();
    int place = 0;
    // The join with alliance_members leaves out those who have gone, though their shares stay in
    // the table. The level sent is the rank in the alliance, not the player's level. Equal amounts
    // are ordered by user id, which keeps the places steady between calls.
    for (const Json& row :
         call.db.rows("SELECT p.chat_name, m.rank FROM alliance_mission_shares s JOIN players p ON p.id = s.user_id "
                      "JOIN alliance_members m ON m.user_id = s.user_id AND m.alliance_id = ? WHERE "
                      "s.alliance_mission_id = ? AND s.amount > 0 ORDER BY s.amount DESC, s.user_id LIMIT ?",
                      {me->alliance_id, call.payload_id(), leaderboard_places}))
        ranks[std::to_string(++place)] = {{"user", {{"Chat_Name", row["chat_name"]}, {"level", row["rank"]}}}};
    return {{"bFound", true}, {"leaderboard", ranks}};
}

// The English keys repeat the titles and descriptions of the schema word for word, so a text
// reworded there has to be reworded here as well. The 2000 in them is the goal of 20 times
// xp_unit.
const std::vector<Wording> wordings = {
    {"Play together",
     {{"es", "Jugad juntos"},
      {"te", "కలిసి ఆడండి"},
      {"my", "အတူ ကစားကြ"},
      {"bn", "একসাথে খেলো"},
      {"ne", "सँगै खेल"},
      {"pt", "Joguem juntos"},
      {"id", "Main bersama"},
      {"vi", "Cùng nhau chơi"},
      {"hi", "साथ मिलकर खेलो"}}},
    {"Play ten games, all of you together.",
     {{"es", "Jugad diez partidas entre todos."},
      {"te", "అందరూ కలిసి పది ఆటలు ఆడండి."},
      {"my", "အားလုံးပေါင်း ဂိမ်း ဆယ်ပွဲ ကစားကြ။"},
      {"bn", "সবাই মিলে দশটি খেলা খেলো।"},
      {"ne", "सबै मिलेर दसवटा खेल खेल।"},
      {"pt", "Joguem dez jogos, todos juntos."},
      {"id", "Mainkan sepuluh permainan, semuanya bersama-sama."},
      {"vi", "Cả nhóm cùng chơi mười trò."},
      {"hi", "सब मिलकर दस खेल खेलो।"}}},
    {"Word team",
     {{"es", "Equipo de palabras"},
      {"te", "పదాల జట్టు"},
      {"my", "စကားလုံးအသင်း"},
      {"bn", "শব্দের দল"},
      {"ne", "शब्दको समूह"},
      {"pt", "Time das palavras"},
      {"id", "Tim kata"},
      {"vi", "Đội từ vựng"},
      {"hi", "शब्दों की टीम"}}},
    {"Earn 2000 experience points together.",
     {{"es", "Ganad 2000 puntos de experiencia entre todos."},
      {"te", "కలిసి 2000 అనుభవ పాయింట్లు సంపాదించండి."},
      {"my", "အတူတူ အတွေ့အကြုံအမှတ် 2000 ရယူကြ။"},
      {"bn", "সবাই মিলে 2000 অভিজ্ঞতা পয়েন্ট জেতো।"},
      {"ne", "सबै मिलेर 2000 अनुभव अंक कमाऊ।"},
      {"pt", "Ganhem 2000 pontos de experiência juntos."},
      {"id", "Dapatkan 2000 poin pengalaman bersama-sama."},
      {"vi", "Cùng nhau giành 2000 điểm kinh nghiệm."},
      {"hi", "मिलकर 2000 अनुभव अंक कमाओ।"}}},
    {"Star givers",
     {{"es", "Regalaestrellas"},
      {"te", "నక్షత్రాలు ఇచ్చేవారు"},
      {"my", "ကြယ်ပေးသူများ"},
      {"bn", "তারা দাতা"},
      {"ne", "तारा दिने"},
      {"pt", "Doadores de estrelas"},
      {"id", "Pemberi bintang"},
      {"vi", "Người tặng sao"},
      {"hi", "तारे देने वाले"}}},
    {"Give your alliance ten stars.",
     {{"es", "Dale diez estrellas a tu alianza."},
      {"te", "నీ కూటమికి పది నక్షత్రాలు ఇవ్వు."},
      {"my", "အဖွဲ့ကို ကြယ် ဆယ်ပွင့် ပေးပါ။"},
      {"bn", "তোমার জোটকে দশটি তারা দাও।"},
      {"ne", "आफ्नो टोलीलाई दसवटा तारा देऊ।"},
      {"pt", "Dê dez estrelas à sua aliança."},
      {"id", "Berikan sepuluh bintang untuk aliansimu."},
      {"vi", "Tặng liên minh của bạn mười ngôi sao."},
      {"hi", "अपनी टोली को दस तारे दो।"}}},
    {"Town builders",
     {{"es", "Constructores de ciudades"},
      {"te", "పట్టణ నిర్మాతలు"},
      {"my", "မြို့ တည်ဆောက်သူများ"},
      {"bn", "শহর নির্মাতা"},
      {"ne", "सहर निर्माता"},
      {"pt", "Construtores de cidades"},
      {"id", "Pembangun kota"},
      {"vi", "Những người xây thị trấn"},
      {"hi", "शहर बनाने वाले"}}},
    {"Build or upgrade five buildings together.",
     {{"es", "Construid o mejorad cinco edificios entre todos."},
      {"te", "కలిసి ఐదు భవనాలు కట్టండి లేదా మెరుగుపరచండి."},
      {"my", "အတူတူ အဆောက်အအုံ ငါးလုံး ဆောက် ဒါမှမဟုတ် မြှင့်ကြ။"},
      {"bn", "সবাই মিলে পাঁচটি ভবন বানাও বা উন্নত করো।"},
      {"ne", "सबै मिलेर पाँचवटा भवन बनाऊ वा सुधार।"},
      {"pt", "Construam ou melhorem cinco prédios juntos."},
      {"id", "Bangun atau tingkatkan lima bangunan bersama-sama."},
      {"vi", "Cùng nhau xây hoặc nâng cấp năm tòa nhà."},
      {"hi", "मिलकर पाँच इमारतें बनाओ या बेहतर करो।"}}},
};

// Has to stay below wordings: objects like these are initialised from top to bottom within a file,
// and this one reads the list while it is being made.
const Feature alliance_missions_feature({
    .schema = schema,
    .game_data = {{"alliance_mission", "list", 56, alliance_missions},
                  {"alliance_mission", "update", 159, count_progress},
                  {"alliance_mission", "leaderboard", 56, member_ranking},
                  {"mission", "leaderboard", 56, alliance_ranking}},
    .wordings = wordings,
});

} // namespace
} // namespace wb::local
