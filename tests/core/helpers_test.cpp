/*
 * Checks the plain helper functions for numbers, texts, line breaks, addresses and versions by
 * comparing their results with fixed expectations. Most cases are pure calls; those that depend on
 * the language or on measured text first set up a Driver on an empty stage. The expectations pin
 * the edge cases, such as empty input, rounding and garbled text.
 */
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "core/version.hpp"
#include "core/word_wrap.hpp"
#include "support/stage.hpp"

#include <tuple>

namespace wb {
namespace {

using Texts = std::vector<std::string>;

TEST(CoreHelpers, ReadNumbersLeniently)
{
    // Commas and letters are dropped before reading, so "x4y2" gives 42. A minus anywhere but in
    // front, a second point or a text without digits gives 0 instead of a partial number.
    const std::pair<const char*, double> cases[] = {
        {"12", 12}, {"-3.5", -3.5}, {".5", 0.5}, {"-.5", -0.5}, {"7.", 7}, {"1,250", 1250}, {"x4y2", 42},
        {"", 0},    {"4-2", 0},     {"--4", 0},  {"1.7.0", 0},  {"-", 0},  {"none", 0}};
    for (const auto& [text, number] : cases) EXPECT_EQ(zero_or_value(text), number) << text;
    // This is 2^53 + 1, which a double cannot hold, so it comes back whole only if the parse never
    // passes through one.
    EXPECT_EQ(zero_or_int64("9007199254740993"), 9007199254740993);
}

TEST(CoreHelpers, NumbersTakeTheMarksOfTheLanguage)
{
    Driver drive(empty_stage());
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"en", "7,383", "-$1,234,567", "2.5"}, {"hi", "7,383", "-$1,234,567", "2.5"},
        {"pt", "7.383", "-$1.234.567", "2,5"}, {"es", "7.383", "-$1.234.567", "2,5"},
        {"id", "7.383", "-$1.234.567", "2,5"}, {"vi", "7.383", "-$1.234.567", "2,5"}};
    for (const auto& [language, count, change, part] : cases) {
        // The marks follow this global at the time of each call, so switching it is enough.
        global().lang = language;
        EXPECT_EQ(string_thousands(7383), count) << language;
        EXPECT_EQ(cash_change_text(-1234567), change) << language;
        EXPECT_EQ(amount_text(2.5), part) << language;
        EXPECT_EQ(amount_text(999), "999") << language;
    }
}

TEST(CoreHelpers, FormatNumbersAndTimes)
{
    // Fractions are cut off, not rounded: 999.9 stays below 1,000.
    EXPECT_EQ(string_thousands(999.9), "999");
    EXPECT_EQ(string_thousands(-123456), "-123,456");
    EXPECT_EQ(string_thousands(1234567, true), "1,234 K");
    // With 6 as the third argument, 1,234,567 shortens to millions while 123,456 stays whole;
    // without it, the same 1,234,567 shortens to thousands.
    EXPECT_EQ(string_thousands(1234567, true, 6), "1 M");
    EXPECT_EQ(string_thousands(123456, true, 6), "123,456");
    EXPECT_EQ(amount_text(2000), "2,000");
    // Cash without its coin: "$" before the figure, and a change's sign before the "$".
    EXPECT_EQ(cash_text(1500), "$1,500");
    EXPECT_EQ(cash_text(12345678, true, 6), "$12 M");
    EXPECT_EQ(cash_text(-40), "-$40");
    EXPECT_EQ(cash_change_text(250), "+$250");
    EXPECT_EQ(cash_change_text(-1500), "-$1,500");
    EXPECT_EQ(cash_change_text(0), "+$0");
    EXPECT_EQ(amount_text(2.5), "2.5");
    EXPECT_EQ(scp_format_time(59.9s), "0:59");
    EXPECT_EQ(scp_format_time(61s, true), "1m 01s");
    EXPECT_EQ(scp_format_time(3661s), "1:01:01");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    EXPECT_EQ(scp_format_time(90061s, true, true), "1d 01h 01m 01s");
    const DateTime leap_day = date_timestamp(1709210096);
    // The hour expected is that of UTC: the stamp lies 45,296 seconds into its day, which is
    // 12:34:56.
    EXPECT_EQ(std::tuple(leap_day.month, leap_day.day, leap_day.hour, leap_day.weekday), std::tuple(2, 29, 12, 4));
}

TEST(CoreHelpers, SplitTexts)
{
    // Empty pieces vanish here, yet a text of separators alone comes back whole. split_fields
    // keeps each empty field, so the two cannot replace one another.
    EXPECT_EQ(scp_split_string(",a;;b,", ",;"), (Texts{"a", "b"}));
    EXPECT_EQ(scp_split_string(",,", ","), Texts{",,"});
    EXPECT_EQ(split_fields("a,,", ','), (Texts{"a", "", ""}));
    EXPECT_EQ(scp_split_string_with_pattern("[]a[][].", "[]"), (Texts{"[]", "a", "[]", "[]", "."}));
}

TEST(CoreHelpers, BreakLines)
{
    EXPECT_EQ(scp_split_at_nearest_char("one two three four", 8), "one two#three#four");
    // An existing "#" starts the count anew: "cdefg h" is exactly 7 long and stays unbroken.
    EXPECT_EQ(scp_split_at_nearest_char("ab#cdefg h", 7), "ab#cdefg h");
    // Length counts characters, not bytes, since "ñ" takes two bytes in UTF-8. A word too long for
    // the line is cut with a hyphen.
    EXPECT_EQ(scp_split_at_nearest_char("ñañañañaña", 4), "ñaña-#ñaña-#ña");

    const Driver drive(empty_stage());
    // The space before the break is kept. The extra 1 gives the line a little more room than the
    // text it must hold.
    EXPECT_EQ(string_wordwrap_width("mm mm mm", measure_text("mm mm").x + 1), "mm mm #mm");
    EXPECT_EQ(string_wordwrap_width("mmmmm", measure_text("mmm").x + 1, {}, true), "mmm#mm");

    // A list breaks where its separator stood, and an item wider than the line stands alone.
    const std::vector<std::string> items{"mm", "mm", "mmmmmm", "mm"};
    const double two = measure_text("mm - mm").x + 1;
    EXPECT_EQ(join_wrapped(items, " - ", two), "mm - mm#mmmmmm#mm");
    EXPECT_EQ(join_wrapped(items, " - ", 1000), "mm - mm - mmmmmm - mm");
    EXPECT_EQ(join_wrapped({}, " - ", two), "");
}

TEST(CoreHelpers, JudgeAddresses)
{
    for (const char* good : {"a@b.co", "first.last_1@mail-box.example.org"}) EXPECT_TRUE(scr_string_is_email(good));
    // Among the refusals are a one-letter ending, a dot found only before the "@", a dot right
    // after it, a leading underscore and a second "@".
    for (const char* bad : {"", "@b.co", "a@", "a@b.c", "a.b@co", "a@.b.co", "_a@b.co", "a b@c.de", "a@b@c.de"})
        EXPECT_FALSE(scr_string_is_email(bad)) << bad;
}

TEST(CoreHelpers, CompareVersionsByNumber)
{
    // The arguments are the running version, the newest and the lowest allowed. A missing part
    // counts as 0, so "1.7" equals "1.7.0"; 10 beats 7 although it sorts lower as text; and
    // falling below the lowest allowed outweighs a merely newer version.
    EXPECT_EQ(needed_update("1.7.0", "1.7", "1.6.9"), Update::none);
    EXPECT_EQ(needed_update("1.7.0", "1.10.0", "1.7.0"), Update::optional);
    EXPECT_EQ(needed_update("1.7.0", "2.0.0", "1.7.1"), Update::mandatory);
    EXPECT_EQ(needed_update("1.7.0", "", "error 500"), Update::none);
    // What is no version asks for nothing, however it reads number by number.
    for (const char* garbled : {"1.7.01.7.0", "1..8", "1.8.", ".1.8", "1.8.0.0.0", "99999999999", "1.-8", "1.8 "})
        EXPECT_EQ(needed_update("1.7.0", garbled, garbled), Update::none) << garbled;
}

} // namespace
} // namespace wb
