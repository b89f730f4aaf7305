/*
 * Times the practice window's servings at three record counts, prints the figures and turns them
 * into an exit code. For each count, a fresh driver gets a made-up module and exactly that many
 * records, and the median cost of a serving goes back to be compared.
 */
#include "bench/bench.hpp"
#include "core/_mgc.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "runtime/random.hpp"
#include "support/practice_window.hpp"

// What one serving costs a learner who has met many words.
namespace wb::bench {
namespace {

constexpr int words_per_category = 10;
constexpr int words_per_serving = 6;
constexpr int servings_per_run = 50;
constexpr int runs = 15;

constexpr double frame_ms = 1000.0 / frame_rate;
// For ten times the records: growth in proportion passes with room to spare, while quadratic
// growth, about 100 times, fails.
constexpr double most_times_small = 15;

void make_controllers()
{
    create<_meta>();
    create<_mgc>();
    create<_player>();
    create<_QR_system>();
}

double serving_ms(int records)
{
    Driver drive{{.room_start = make_controllers}};
    drive.game();
    QueryFields leaves;
    // One leaf for each ten ids: the first is 1-1.C0 with 0-9, the next 1-1.C10 with 10-19, so 500
    // records make 50 leaves.
    for (int id = 0; id < records; id += words_per_category)
        leaves.emplace_back(fmt::format("1-1.C{}", id), fmt::format("{}-{}", id, id + words_per_category - 1));
    write_made_up_module(leaves);

    const auto window = practice_window::open(drive, 4, made_up_module);
    window->arr_qr_shared_data.clear();
    for (int id = 0; id < records; ++id)
        window->arr_qr_shared_data.push_back(
            {.module = made_up_module, .id = id, .stamp = unix_time() - random_int(0, 10) * 86400, .level = id % 5});

    const auto serve_many = [&] {
        for (int serving = 0; serving < servings_per_run; ++serving)
            if (window->serve(words_per_serving).size() != words_per_serving) throw DriveError("a serving fell short");
    };
    std::vector<double> costs;
    // Each timing spans 50 servings and is divided by them, which evens out the cost of single
    // ones.
    for (int run = 0; run < runs; ++run) costs.push_back(time_ms(serve_many) / servings_per_run);
    const Spread cost = spread(costs);
    fmt::print("{:5} records: one serving {} ms\n", records, describe(cost, 4));
    return cost.middle;
}

int run(Arguments /*none*/)
{
    const double small = serving_ms(500);
    const double large = serving_ms(5000);
    const double largest = serving_ms(50'000);
    fmt::print("5000 records take {:.3f} ms (under {:.0f}), {:.1f} times as long as 500 (at most {})\n", large,
               frame_ms, large / small, most_times_small);
    fmt::print("50000 records take {:.3f} ms (under {:.0f})\n", largest, frame_ms);
    // The largest count is held to the frame's length only; the ratio binds 5000 against 500, so
    // 0.2 ms for the small one allows 3 ms.
    return large < frame_ms && largest < frame_ms && large <= most_times_small * small ? 0 : 1;
}

const Command recycler("recycler", "   one serving of the question recycler for 500, 5,000 and 50,000 records", run);

} // namespace
} // namespace wb::bench
