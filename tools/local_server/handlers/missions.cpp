/*
 * Answers the game's calls about missions, the rewards they earn and gifts from other players.
 * Listing the missions also hands out new ones; reported amounts then raise a mission's progress
 * until it reaches its goal, which adds one row of unopened chests to mission_rewards. Opening
 * that row settles and records its contents. Time limits are compared with call.now whenever a row
 * is read, so nothing has to run when a mission or reward expires. mission_entry stands outside
 * the unnamed namespace, so that other code can build the same JSON from its own rows.
 */
#include "local_server/handlers/missions.hpp"

#include <fmt/core.h>

// The learner's own missions: a week of small goals that the games and the town count towards, the chests they pay,
// and the gifts other players sent. The progress is added up here, as the game leaves it to the server.
namespace wb::local {
namespace {

// The missions have fixed ids and go in with INSERT OR IGNORE, so a database that already holds an
// id keeps its old row: changing a title or goal here reaches new databases only. The values
// follow the columns: id, title, description, rule, goal, chest, chests, days. The rule is the
// very key that count_progress looks up in the reported payload, and the chest is a kind from
// chest_contents.
constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS missions (id INTEGER PRIMARY KEY, title TEXT, description TEXT, rule TEXT,
        goal REAL, chest TEXT, chests INTEGER, days INTEGER);
    CREATE TABLE IF NOT EXISTS user_missions (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER,
        mission_id INTEGER, progress REAL DEFAULT 0, time_started INTEGER, time_limit INTEGER,
        is_finished INTEGER DEFAULT 0);
    CREATE TABLE IF NOT EXISTS mission_rewards (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER, chest TEXT,
        name TEXT, qty INTEGER, timestamp_expired INTEGER, is_taken INTEGER DEFAULT 0, chest_item TEXT DEFAULT '',
        chest_qty INTEGER DEFAULT 0);
    CREATE TABLE IF NOT EXISTS social_gifts (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER, sender_id INTEGER,
        type TEXT, qty INTEGER, is_accepted INTEGER DEFAULT 0, sent INTEGER DEFAULT 0);
    INSERT OR IGNORE INTO missions VALUES
        (1, 'Play three games', 'Play any three games this week.', 'mg_play', 3, 'BronzeChest', 1, 7),
        (2, 'Letter Jumble fan', 'Put the letters in order in two games of Letter Jumble.', 'mg_1_play', 2,
            'SilverChest', 1, 7),
        (3, 'Listen and spell', 'Play Spell It twice.', 'mg_6_play', 2, 'SilverChest', 1, 7),
        (4, 'A new building', 'Build or upgrade a building in your town.', 'new_building_count', 1, 'GoldChest', 1, 7),
        (5, 'Busy mayor', 'Earn 1,000 coins for your town.', 'player_item_cash', 1000, 'BronzeChest', 2, 7),
        (6, 'Keep learning', 'Earn 500 experience points.', 'player_item_xp', 5, 'GoldChest', 1, 7),
        (7, 'See you tomorrow', 'Come back to your town on another day.', 'login_consecutive_day', 1, 'BronzeChest',
            1, 7);
)";

/// Experience counts in hundreds, as the missions window shows it.
constexpr double xp_unit = 100;
// In seconds, 86,400, so call.now and the time columns must be in seconds too: a mission of 7 days
// ends 604,800 after it is handed out.
constexpr std::int64_t day = 24 * 60 * 60;
// How long a reward can be opened, counted from the moment the mission is finished and not from
// the end of the mission's own days.
constexpr std::int64_t reward_days = 7;

/// What opening a chest gives, by its kind.
struct ChestContents {
    // Matched letter by letter with the chest column of missions and mission_rewards.
    const char* kind;
    // Stored as chest_item and sent to the game under that name.
    const char* item;
    // For one chest; open_reward multiplies it by the number of chests in the reward.
    int qty;
};
// The first entry is also what contents_of falls back on, so the order matters there: keep the
// plainest chest in front.
constexpr ChestContents chest_contents[] = {
    {"BronzeChest", "cash", 250},  {"SilverChest", "stars", 3},       {"GoldChest", "xp", 150},
    {"PlatinumChest", "stars", 6}, {"AquamarineChest", "cash", 1500}, {"RubyChest", "stars", 10},
    {"EmeraldChest", "xp", 600},   {"DiamondChest", "stars", 15},     {"JadeChest", "cash", 5000},
};

// An unknown kind gets the first entry's contents, 250 cash, so opening a reward gives something
// even if its chest is not in the table.
ChestContents contents_of(const std::string& chest)
{
    for (const ChestContents& contents : chest_contents)
        if (chest == contents.kind) return contents;
    return chest_contents[0];
}

/// Gives the learner each mission of the week that she is not doing already; one that ran out starts again.
void hand_out_missions(Call& call)
{
    for (const Json& mission : call.db.rows("SELECT id, days FROM missions")) {
        // Only the time limit is asked for, not is_finished: a finished mission still counts as
        // running, so it is not handed out again before its days are over. A limit equal to now
        // has run out, as it has in own_missions and count_progress, so the new entry takes over
        // at the same second in which the old one drops out.
        const bool running = call.db.value("SELECT COUNT(*) FROM user_missions WHERE user_id = ? AND mission_id = ? "
                                           "AND time_limit > ?",
                                           {call.user, mission["id"], call.now}, 0) > 0;
        if (running) continue;
        // Starting again means a new row, with progress and is_finished at their defaults of 0.
        // The expired row stays in the table, so a learner can have several rows for one mission,
        // told apart by their own ids.
        call.db.insert("INSERT INTO user_missions (user_id, mission_id, time_started, time_limit) VALUES (?, ?, ?, ?)",
                       {call.user, mission["id"], call.now, call.now + integer_in(mission["days"]) * day});
    }
}

// Selects the columns that mission_entry reads. The id is that of the learner's entry, while the
// mission's own goes out as mission_id. The text ends in a space because the callers append their
// WHERE to it.
constexpr const char* entries_query =
    "SELECT u.id, u.mission_id, u.progress, u.time_started, u.time_limit, u.is_finished, m.title, m.description, "
    "m.rule, m.goal, m.chest, m.chests FROM user_missions u JOIN missions m ON m.id = u.mission_id ";

Json own_missions(Call& call)
{
    // Has to come before the query, so that a learner's first list already holds her missions.
    // Nothing else calls hand_out_missions, so an expired mission starts again when the list is
    // next asked for, and its days count from then.
    hand_out_missions(call);
    Json entries = Json::array();
    // Finished missions stay in the list until their time runs out, marked by is_finished.
    for (const Json& row : call.db.rows(std::string(entries_query) + "WHERE u.user_id = ? AND u.time_limit > ? "
                                                                     "ORDER BY u.id",
                                        {call.user, call.now}))
        entries.push_back(mission_entry(call, row, "user_mission_id", "user"));
    return {{"bFound", true}, {"user_missions", entries}};
}

// Copies the chest, title and number of chests into the reward, so it no longer depends on the
// mission's row. What the chests hold is left at the column defaults until open_reward fills it
// in.
void pay_chest(Call& call, const Json& entry)
{
    call.db.insert("INSERT INTO mission_rewards (user_id, chest, name, qty, timestamp_expired) VALUES (?, ?, ?, ?, ?)",
                   {call.user, entry["chest"], entry["title"], entry["chests"], call.now + reward_days * day});
}

/// Counts an amount towards one of the learner's running missions, if its rule is the one reported.
Json count_progress(Call& call)
{
    // The id comes from the payload, so the user is part of the condition: an entry of another
    // learner gives no row and is refused like an unknown id.
    const Json entry =
        call.db.row(std::string(entries_query) + "WHERE u.id = ? AND u.user_id = ?", {call.payload_id(), call.user});
    // Kept in a variable because `amount` below is an iterator into it.
    const Json payload = call.payload();
    // The null test must stay first, as the others read fields of the row. Refusing a finished
    // mission is what keeps its chest from being paid twice.
    if (entry.is_null() || integer_in(entry["time_limit"]) <= call.now || integer_in(entry["is_finished"]) == 1)
        return acknowledgement(161, false);
    const std::string rule = entry["rule"].get<std::string>();
    const auto amount = payload.find(rule);
    // The payload must name the mission's own rule with a number above zero, so a report can never
    // lower the progress.
    if (amount == payload.end() || !amount->is_number() || amount->get<double>() <= 0)
        return acknowledgement(161, false);

    // The experience mission has a goal of 5, which stands for 500 points: a report of 250 adds
    // 2.5, and a second one brings the progress to 5 and finishes it. Other rules count the amount
    // as it is.
    const double step = rule == "player_item_xp" ? amount->get<double>() / xp_unit : amount->get<double>();
    // Not cut off at the goal: 900 coins and then 300 are stored as 1,200 of 1,000. mission_entry
    // limits what is shown.
    const double progress = entry["progress"].get<double>() + step;
    const bool finished = progress >= entry["goal"].get<double>();
    call.db.run("UPDATE user_missions SET progress = ?, is_finished = ? WHERE id = ?",
                {progress, finished ? 1 : 0, entry["id"]});
    // The entry was read before the update, which is fine here, as pay_chest takes only the chest,
    // title and number of chests from it, and the update changes none of these.
    if (finished) pay_chest(call, entry);
    return acknowledgement(161);
}

/// The name is the mission's, kept in English, and said in the learner's language when she asks.
Json reward_of(const Call& call, const Json& row)
{
    const std::int64_t now = call.now;
    // is_expired is worked out for each reply and not stored. A reward whose time equals now has
    // expired, which agrees with the ">" in claimable: what is shown as expired can no longer be
    // opened.
    return {{"mission_reward_id", row["id"]},
            {"reward_type", row["chest"]},
            {"reward_name", call.in_language(row["name"].get<std::string>())},
            {"reward_qty", row["qty"]},
            {"timestamp_expired", row["timestamp_expired"]},
            {"is_expired", integer_in(row["timestamp_expired"]) <= now ? 1 : 0},
            {"is_taken", row["is_taken"]},
            {"chest_item", row["chest_item"]},
            {"chest_qty", row["chest_qty"]}};
}

// Lists every reward of the learner, also those taken or expired; the flags in each tell them
// apart. A row leaves the list when clear_rewards deletes it.
Json mission_rewards(Call& call)
{
    Json rewards = Json::array();
    for (const Json& row : call.db.rows("SELECT * FROM mission_rewards WHERE user_id = ? ORDER BY id", {call.user}))
        rewards.push_back(reward_of(call, row));
    return {{"bFound", true}, {"mission_rewards", rewards}};
}

/// Opens the chests of one reward; what they hold is decided now.
Json open_reward(Call& call, const Json& row)
{
    const ChestContents contents = contents_of(row["chest"].get<std::string>());
    // A stored number of chests below 1 counts as one, so a reward never opens to nothing. The
    // coins mission pays two bronze chests: 250 * 2 gives 500 cash.
    const int qty = contents.qty * static_cast<int>(std::max<std::int64_t>(1, integer_in(row["qty"])));
    // Makes no check of its own whether the reward may be opened: both callers pick their rows
    // with claimable. Setting is_taken takes the row out of that query, and the contents are kept
    // so that later lists can show them.
    call.db.run("UPDATE mission_rewards SET is_taken = 1, chest_item = ?, chest_qty = ? WHERE id = ?",
                {contents.item, qty, row["id"]});
    return {{"chest_item", contents.item}, {"chest_qty", qty}};
}

// Binds the user first and the time second. It ends in a space so that take_reward can add a
// condition on the id, whose value then comes third.
constexpr const char* claimable = "SELECT * FROM mission_rewards WHERE user_id = ? AND is_taken = 0 AND "
                                  "timestamp_expired > ? ";

Json take_reward(Call& call)
{
    // One query covers each way to miss: an unknown id, another learner's reward, one already
    // taken and one that has expired all give no row and the same message.
    const Json row = call.db.row(std::string(claimable) + "AND id = ?", {call.user, call.now, call.payload_id()});
    if (row.is_null()) return {{"bDone", false}, {"sMessage", "This reward has gone."}};
    return {{"bDone", true}, {"sMessage", "Well done!"}, {"mission_rewards", open_reward(call, row)}};
}

// Opens each claimable reward in turn, so mission_rewards is an array here, while take_reward
// sends a single object under the same key.
Json take_every_reward(Call& call)
{
    Json opened = Json::array();
    for (const Json& row : call.db.rows(claimable, {call.user, call.now})) opened.push_back(open_reward(call, row));
    if (opened.empty()) return {{"bDone", false}, {"sMessage", "There is nothing to collect."}};
    return {{"bDone", true}, {"sMessage", "Well done!"}, {"mission_rewards", opened}};
}

Json clear_rewards(Call& call)
{
    // Goes by the time alone: an expired reward is deleted whether it was opened or not, and one
    // that was opened but has not expired stays. The result is the number of rows deleted.
    const int cleared =
        call.db.run("DELETE FROM mission_rewards WHERE user_id = ? AND timestamp_expired <= ?", {call.user, call.now});
    // The pattern depends on the language, so it is known only at run time and fmt::runtime is
    // needed to pass it. Each translation may hold one {} and no more, since a second would have
    // no argument and make fmt throw. Zero takes the plural: "0 old rewards were cleared."
    return {{"bDone", true},
            {"sMessage", fmt::format(fmt::runtime(call.in_language(cleared == 1 ? "{} old reward was cleared."
                                                                                : "{} old rewards were cleared.")),
                                     cleared)}};
}

// The LEFT JOIN keeps a gift whose sender has no row in players; the name and avatar are then
// null. Accepted gifts drop out of the list.
Json received_gifts(Call& call)
{
    Json gifts = Json::array();
    for (const Json& row :
         call.db.rows("SELECT g.id, g.type, g.qty, g.is_accepted, p.chat_name, p.avatar FROM social_gifts g "
                      "LEFT JOIN players p ON p.id = g.sender_id WHERE g.user_id = ? AND g.is_accepted = 0 "
                      "ORDER BY g.id",
                      {call.user}))
        gifts.push_back({{"social_gift_id", row["id"]},
                         {"type", row["type"]},
                         {"qty", row["qty"]},
                         {"is_accepted", row["is_accepted"]},
                         {"sender", {{"Chat_Name", row["chat_name"]}, {"Avatar_Index", row["avatar"]}}}});
    return {{"bFound", true}, {"social_gifts", gifts}};
}

/// Only the one it was sent to may take a gift, and only once.
Json accept_gift(Call& call)
{
    // Test and change are one statement, so the number of changed rows is the answer: the first
    // call changes 1, while a repeat, an unknown id or someone else's gift changes 0 and gives
    // bDone false.
    const int taken = call.db.run("UPDATE social_gifts SET is_accepted = 1 WHERE id = ? AND user_id = ? AND "
                                  "is_accepted = 0",
                                  {call.payload_id(), call.user});
    return {{"bDone", taken == 1}};
}

// Each entry starts with the English text exactly as it stands in the schema's missions or in the
// messages above, and lists its translations by language code. A text changed in one place has to
// be changed in the other too, down to the full stop, and a new mission needs two entries, for its
// title and its description.
const std::vector<Wording> wordings = {
    {"Play three games",
     {{"es", "Juega tres partidas"},
      {"te", "మూడు ఆటలు ఆడు"},
      {"my", "ဂိမ်း သုံးပွဲ ကစားပါ"},
      {"bn", "তিনটি খেলা খেলো"},
      {"ne", "तीनवटा खेल खेल"},
      {"pt", "Jogue três jogos"},
      {"id", "Mainkan tiga permainan"},
      {"vi", "Chơi ba trò"},
      {"hi", "तीन खेल खेलो"}}},
    {"Play any three games this week.",
     {{"es", "Juega tres partidas cualesquiera esta semana."},
      {"te", "ఈ వారం ఏవైనా మూడు ఆటలు ఆడు."},
      {"my", "ဒီအပတ် ဘယ်ဂိမ်းမဆို သုံးပွဲ ကစားပါ။"},
      {"bn", "এই সপ্তাহে যেকোনো তিনটি খেলা খেলো।"},
      {"ne", "यो हप्ता कुनै पनि तीनवटा खेल खेल।"},
      {"pt", "Jogue quaisquer três jogos esta semana."},
      {"id", "Mainkan tiga permainan apa saja minggu ini."},
      {"vi", "Chơi ba trò bất kỳ trong tuần này."},
      {"hi", "इस हफ़्ते कोई भी तीन खेल खेलो।"}}},
    {"Letter Jumble fan",
     {{"es", "Fan de Letras revueltas"},
      {"te", "అక్షరాల గందరగోళం అభిమాని"},
      {"my", "စာလုံးရောနှော ဝါသနာရှင်"},
      {"bn", "অক্ষরের জটের ভক্ত"},
      {"ne", "अक्षरको खेलको सोखिन"},
      {"pt", "Fã de Letras embaralhadas"},
      {"id", "Penggemar Acak Huruf"},
      {"vi", "Người mê Xếp chữ"},
      {"hi", "अक्षरों की उलझन के दीवाने"}}},
    {"Put the letters in order in two games of Letter Jumble.",
     {{"es", "Ordena las letras en dos partidas de Letras revueltas."},
      {"te", "అక్షరాల గందరగోళం రెండు ఆటల్లో అక్షరాలను వరుసలో పెట్టు."},
      {"my", "စာလုံးရောနှော နှစ်ပွဲမှာ စာလုံးတွေကို စီပါ။"},
      {"bn", "অক্ষরের জটের দুটি খেলায় অক্ষরগুলো সাজাও।"},
      {"ne", "अक्षरको खेलका दुई खेलमा अक्षरहरू क्रममा मिलाऊ।"},
      {"pt", "Coloque as letras em ordem em duas partidas de Letras embaralhadas."},
      {"id", "Susun huruf dengan urut dalam dua permainan Acak Huruf."},
      {"vi", "Xếp các chữ cái theo thứ tự trong hai lượt Xếp chữ."},
      {"hi", "अक्षरों की उलझन के दो खेलों में अक्षर सही क्रम में लगाओ।"}}},
    {"Listen and spell",
     {{"es", "Escucha y deletrea"},
      {"te", "విని స్పెల్లింగ్ చెప్పు"},
      {"my", "နားထောင်ပြီး စာလုံးပေါင်း"},
      {"bn", "শোনো আর বানান বলো"},
      {"ne", "सुन र हिज्जे भन"},
      {"pt", "Escute e soletre"},
      {"id", "Dengar dan eja"},
      {"vi", "Nghe và đánh vần"},
      {"hi", "सुनो और स्पेलिंग बताओ"}}},
    {"Play Spell It twice.",
     {{"es", "Juega dos veces a Deletréalo."},
      {"te", "స్పెల్లింగ్ చెప్పు రెండుసార్లు ఆడు."},
      {"my", "စာလုံးပေါင်းပါ ကို နှစ်ခါ ကစားပါ။"},
      {"bn", "বানান বলো দুবার খেলো।"},
      {"ne", "हिज्जे भन दुई पटक खेल।"},
      {"pt", "Jogue Soletre duas vezes."},
      {"id", "Mainkan Eja Kata dua kali."},
      {"vi", "Chơi Đánh vần hai lần."},
      {"hi", "स्पेलिंग बताओ दो बार खेलो।"}}},
    {"A new building",
     {{"es", "Un edificio nuevo"},
      {"te", "ఒక కొత్త భవనం"},
      {"my", "အဆောက်အအုံသစ်"},
      {"bn", "একটি নতুন ভবন"},
      {"ne", "एउटा नयाँ भवन"},
      {"pt", "Um prédio novo"},
      {"id", "Bangunan baru"},
      {"vi", "Một tòa nhà mới"},
      {"hi", "एक नई इमारत"}}},
    {"Build or upgrade a building in your town.",
     {{"es", "Construye o mejora un edificio de tu ciudad."},
      {"te", "నీ పట్టణంలో ఒక భవనం కట్టు లేదా మెరుగుపరచు."},
      {"my", "မြို့ထဲမှာ အဆောက်အအုံ တစ်လုံး ဆောက် ဒါမှမဟုတ် မြှင့်ပါ။"},
      {"bn", "তোমার শহরে একটা ভবন বানাও বা উন্নত করো।"},
      {"ne", "आफ्नो सहरमा एउटा भवन बनाऊ वा सुधार।"},
      {"pt", "Construa ou melhore um prédio da sua cidade."},
      {"id", "Bangun atau tingkatkan sebuah bangunan di kotamu."},
      {"vi", "Xây hoặc nâng cấp một tòa nhà trong thị trấn."},
      {"hi", "अपने शहर में एक इमारत बनाओ या उसे बेहतर करो।"}}},
    {"Busy mayor",
     {{"es", "Alcalde ocupado"},
      {"te", "బిజీ మేయర్"},
      {"my", "အလုပ်များတဲ့ မြို့တော်ဝန်"},
      {"bn", "ব্যস্ত মেয়র"},
      {"ne", "व्यस्त मेयर"},
      {"pt", "Prefeito ocupado"},
      {"id", "Wali kota sibuk"},
      {"vi", "Thị trưởng bận rộn"},
      {"hi", "व्यस्त मेयर"}}},
    {"Earn 1,000 coins for your town.",
     {{"es", "Gana 1,000 monedas para tu ciudad."},
      {"te", "నీ పట్టణానికి 1,000 నాణేలు సంపాదించు."},
      {"my", "မြို့အတွက် ဒင်္ဂါး 1,000 ရယူပါ။"},
      {"bn", "তোমার শহরের জন্য 1,000 কয়েন জেতো।"},
      {"ne", "आफ्नो सहरका लागि 1,000 सिक्का कमाऊ।"},
      {"pt", "Ganhe 1.000 moedas para sua cidade."},
      {"id", "Dapatkan 1.000 koin untuk kotamu."},
      {"vi", "Kiếm 1.000 xu cho thị trấn của bạn."},
      {"hi", "अपने शहर के लिए 1,000 सिक्के कमाओ।"}}},
    {"Keep learning",
     {{"es", "Sigue aprendiendo"},
      {"te", "నేర్చుకుంటూ ఉండు"},
      {"my", "ဆက်သင်ယူပါ"},
      {"bn", "শিখতে থাকো"},
      {"ne", "सिकिरहू"},
      {"pt", "Continue aprendendo"},
      {"id", "Terus belajar"},
      {"vi", "Học tiếp nào"},
      {"hi", "सीखते रहो"}}},
    {"Earn 500 experience points.",
     {{"es", "Gana 500 puntos de experiencia."},
      {"te", "500 అనుభవ పాయింట్లు సంపాదించు."},
      {"my", "အတွေ့အကြုံအမှတ် 500 ရယူပါ။"},
      {"bn", "500 অভিজ্ঞতা পয়েন্ট জেতো।"},
      {"ne", "500 अनुभव अंक कमाऊ।"},
      {"pt", "Ganhe 500 pontos de experiência."},
      {"id", "Dapatkan 500 poin pengalaman."},
      {"vi", "Giành 500 điểm kinh nghiệm."},
      {"hi", "500 अनुभव अंक कमाओ।"}}},
    {"See you tomorrow",
     {{"es", "Hasta mañana"},
      {"te", "రేపు కలుద్దాం"},
      {"my", "မနက်ဖြန် တွေ့မယ်"},
      {"bn", "কাল দেখা হবে"},
      {"ne", "भोलि भेटौँला"},
      {"pt", "Até amanhã"},
      {"id", "Sampai besok"},
      {"vi", "Hẹn gặp ngày mai"},
      {"hi", "कल मिलते हैं"}}},
    {"Come back to your town on another day.",
     {{"es", "Vuelve a tu ciudad otro día."},
      {"te", "ఇంకో రోజు నీ పట్టణానికి తిరిగి రా."},
      {"my", "နောက်နေ့ မြို့ကို ပြန်လာခဲ့ပါ။"},
      {"bn", "অন্য একদিন তোমার শহরে ফিরে এসো।"},
      {"ne", "अर्को दिन आफ्नो सहरमा फर्क।"},
      {"pt", "Volte para sua cidade em outro dia."},
      {"id", "Kembali ke kotamu di hari lain."},
      {"vi", "Quay lại thị trấn vào một ngày khác."},
      {"hi", "किसी और दिन अपने शहर में वापस आना।"}}},
    {"This reward has gone.",
     {{"es", "Este premio ya no está."},
      {"te", "ఈ బహుమతి ఇక లేదు."},
      {"my", "ဒီဆု မရှိတော့ဘူး။"},
      {"bn", "এই পুরস্কার আর নেই।"},
      {"ne", "यो पुरस्कार अब छैन।"},
      {"pt", "Este prêmio não existe mais."},
      {"id", "Hadiah ini sudah tidak ada."},
      {"vi", "Phần thưởng này không còn nữa."},
      {"hi", "यह इनाम अब नहीं है।"}}},
    {"Well done!",
     {{"es", "¡Muy bien!"},
      {"te", "శభాష్!"},
      {"my", "တော်လိုက်တာ!"},
      {"bn", "দারুণ!"},
      {"ne", "स्याबास!"},
      {"pt", "Muito bem!"},
      {"id", "Bagus sekali!"},
      {"vi", "Giỏi lắm!"},
      {"hi", "शाबाश!"}}},
    {"There is nothing to collect.",
     {{"es", "No hay nada que recoger."},
      {"te", "తీసుకోవడానికి ఏమీ లేదు."},
      {"my", "ယူစရာ မရှိဘူး။"},
      {"bn", "নেওয়ার মতো কিছু নেই।"},
      {"ne", "लिने केही छैन।"},
      {"pt", "Não há nada para coletar."},
      {"id", "Tidak ada yang bisa diambil."},
      {"vi", "Không có gì để nhận."},
      {"hi", "लेने को कुछ नहीं है।"}}},
    {"{} old reward was cleared.",
     {{"es", "Se borró {} premio viejo."},
      {"te", "{} పాత బహుమతి తుడిచేశాం."},
      {"my", "ဆုဟောင်း {} ခု ဖျက်လိုက်ပြီ။"},
      {"bn", "{}টি পুরোনো পুরস্কার মোছা হয়েছে।"},
      {"ne", "{} पुरानो पुरस्कार मेटियो।"},
      {"pt", "{} prêmio antigo foi apagado."},
      {"id", "{} hadiah lama sudah dihapus."},
      {"vi", "Đã xóa {} phần thưởng cũ."},
      {"hi", "{} पुराना इनाम हटा दिया गया।"}}},
    {"{} old rewards were cleared.",
     {{"es", "Se borraron {} premios viejos."},
      {"te", "{} పాత బహుమతులు తుడిచేశాం."},
      {"my", "ဆုဟောင်း {} ခု ဖျက်လိုက်ပြီ။"},
      {"bn", "{}টি পুরোনো পুরস্কার মোছা হয়েছে।"},
      {"ne", "{} पुराना पुरस्कार मेटिए।"},
      {"pt", "{} prêmios antigos foram apagados."},
      {"id", "{} hadiah lama sudah dihapus."},
      {"vi", "Đã xóa {} phần thưởng cũ."},
      {"hi", "{} पुराने इनाम हटा दिए गए।"}}},
};

// Must stay below wordings: objects in one source file are built from top to bottom, and this one
// takes its contents while it is being built. Each line of game_data ties a table and an action to
// a number and a handler. count_progress repeats its 161 in its acknowledgements, so the two have
// to change together; the other handlers put no number in what they return.
const Feature missions({
    .schema = schema,
    .game_data = {{"user_mission", "list", 60, own_missions},
                  {"user_mission", "update", 161, count_progress},
                  {"mission_rewards", "list", 61, mission_rewards},
                  {"mission_rewards", "accept", 162, take_reward},
                  {"mission_rewards", "accept_all", 162, take_every_reward},
                  {"mission_rewards", "clear", 162, clear_rewards},
                  {"social_gift", "list", 58, received_gifts},
                  {"social_gift", "accept", 58, accept_gift}},
    .wordings = wordings,
});

} // namespace

// The row needs the columns of entries_query, under the same names. id_name is the key under which
// the row's id goes out, and chest_for the key around the chests: with "user", a mission that pays
// two bronze chests gets completion_rewards of {"user": {"BronzeChest": 2}}.
Json mission_entry(const Call& call, const Json& row, const char* id_name, const char* chest_for)
{
    const std::int64_t now = call.now;
    const double goal = row["goal"].get<double>();
    // current_progress is a share from 0 to 1, not the stored amount: 1 of 2 games gives 0.5, and
    // 1,200 of 1,000 coins is held at 1. A goal of zero or less gives 0, which avoids the
    // division. goal_value keeps the stored unit, so the experience mission sends 5.
    // completion_rules is a list within a list, such as [["mg_play"]].
    return {{id_name, row["id"]},
            {"current_progress", goal > 0 ? std::min(1.0, row["progress"].get<double>() / goal) : 0.0},
            {"is_expired", integer_in(row["time_limit"]) <= now ? 1 : 0},
            {"is_finished", row["is_finished"]},
            {"time_started", row["time_started"]},
            {"time_limit", row["time_limit"]},
            {"mission",
             {{"mission_id", row["mission_id"]},
              {"title", call.in_language(row["title"].get<std::string>())},
              {"description", call.in_language(row["description"].get<std::string>())},
              {"goal_value", goal},
              {"completion_rules", Json::array({Json::array({row["rule"]})})},
              {"completion_rewards", {{chest_for, {{row["chest"].get<std::string>(), row["chests"]}}}}}}}};
}

} // namespace wb::local
