#include "local_server/feature.hpp"

#include <fmt/format.h>

// The learning videos by CEFR step. A teacher adds her own to the table `videos`; a new store starts with a few of
// each step, whose addresses are examples.
namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS videos (level TEXT, link TEXT, title TEXT, duration INTEGER, UNIQUE (level, link));
)";

constexpr const char* steps[] = {"Pre-A", "Pre-A.1", "Pre-A.2", "A",    "A1.1", "A1.2", "A1.3", "A2.1", "A2.2",
                                 "A2.3",  "B1.1",    "B1.2",    "B1.3", "B2.1", "B2.2", "B2.3", "C1.1", "C1.2"};
constexpr std::pair<const char*, int> first_videos[] = {
    {"Hello and goodbye", 95},   {"Colours all around", 130}, {"Animals on the farm", 184},
    {"Counting to twenty", 152}, {"My family and me", 201},   {"What is the weather like?", 166},
    {"At the shop", 248},        {"A day at school", 3725},
};

void stock(Database& db)
{
    if (db.value("SELECT COUNT(*) FROM videos").get<std::int64_t>() > 0) return;
    for (const char* step : steps)
        for (int n = 0; const auto& [title, seconds] : first_videos)
            db.run("INSERT OR IGNORE INTO videos VALUES (?, ?, ?, ?)",
                   {step, fmt::format("https://wordborough.example/watch?v={}-{}", step, ++n), title, seconds});
}

Json get_videos(Call& call)
{
    stock(call.db);
    const Json videos =
        call.db.rows("SELECT link, title, duration FROM videos WHERE level = ? ORDER BY rowid", {call.text("level")});
    return {{"rtype", 53}, {"bdone", true}, {"data", {{"videos", videos}}}};
}

const Feature videos({
    .schema = schema,
    .endpoints = {{"getYoutubeClassifier.php", get_videos, Access::signed_in}},
});

} // namespace
} // namespace wb::local
