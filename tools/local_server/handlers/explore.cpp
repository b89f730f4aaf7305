#include "local_server/feature.hpp"

// Towns of other players to visit. Only learners who have built a town are offered, never the one who asks.
namespace wb::local {
namespace {

constexpr std::int64_t most_towns = 50;

Json random_cities(Call& call)
{
    const std::int64_t wanted = std::clamp<std::int64_t>(call.integer("n"), 1, most_towns);
    const Json ids = call.db.column("SELECT id FROM players WHERE id != ? AND town != '' ORDER BY RANDOM() LIMIT ?",
                                    {call.user, wanted});
    return {{"rtype", 36}, {"iCount", ids.size()}, {"dList", json_text(ids)}};
}

const Feature explore({
    .endpoints = {{"getRandomCities.php", random_cities}},
});

} // namespace
} // namespace wb::local
