#include "runtime/values.hpp"

#include "drive/virtual_device.hpp"
#include "runtime/json.hpp"
#include "support/stage.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

TEST(Values, NumbersBecomeTextWholeOrWithTwoDecimals)
{
    const std::pair<double, const char*> cases[] = {
        {3, "3"}, {-0.0, "0"}, {2.5, "2.50"}, {-1.0 / 3, "-0.33"}, {1e15, "1000000000000000"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(to_text(number), text);
    EXPECT_EQ(round_even(2.5), 2);
    EXPECT_EQ(round_even(3.5), 4);
    EXPECT_EQ(to_int(1e300), INT_MAX);
    EXPECT_EQ(to_int64(std::nan("")), 0);
}

TEST(Values, PositionsCountCharacters)
{
    EXPECT_EQ(char_count("añ😀"), 3);
    EXPECT_EQ(substring("añ😀b", 1, 2), "ñ😀");
    EXPECT_EQ(substring("abc", 9), "");
    EXPECT_EQ(substring("a\xF0\x9F", 0), "a\uFFFD\uFFFD");
}

// A name is limited and cut by the letters a reader sees, so that none loses its vowel sign, accent or skin tone.
TEST(Values, LettersKeepTheirMarks)
{
    const struct {
        std::string text;
        int letters;
        std::string first_two;
    } cases[] = {
        {"प्रिया", 2, "प्रिया"},       {"Priyaप्रिया", 7, "Pr"},
        {"e\u0301a", 2, "e\u0301a"}, {"👋🏽👍", 2, "👋🏽👍"},
        {"שלום", 4, "של"},           {"", 0, ""},
    };
    for (const auto& [text, letters, first_two] : cases) {
        EXPECT_EQ(letter_count(text), letters) << text;
        EXPECT_EQ(first_letters(text, 2), first_two) << text;
    }
    EXPECT_EQ(first_letters("Priyaप्रिया", 6), "Priyaप्रि");
    EXPECT_EQ(first_letters("abc", 0), "");
}

// A title in capitals keeps its accents capital too: "CÓDIGO DE AMIGO", never "CóDIGO DE AMIGO".
TEST(Values, CapitalsTakeTheAccentedLettersAndLeaveOtherScripts)
{
    EXPECT_EQ(to_upper("Código de amigo, niño, über, ça"), "CÓDIGO DE AMIGO, NIÑO, ÜBER, ÇA");
    EXPECT_EQ(to_lower("CÓDIGO ÑANDÚ"), "código ñandú");
    EXPECT_EQ(to_upper("× ÷ ß"), "× ÷ ß") << "signs, and a letter without a capital of its own";
    EXPECT_EQ(to_upper("trợ giúp, liên hệ, đã chọn"), "TRỢ GIÚP, LIÊN HỆ, ĐÃ CHỌN") << "Vietnamese keeps its marks";
    EXPECT_EQ(to_lower("ĐÃ CHỌN"), "đã chọn");
    EXPECT_EQ(to_upper("मित्र कोड ab"), "मित्र कोड AB");
}

TEST(Values, JsonIsAnObjectOrNothing)
{
    EXPECT_EQ(json_text(parse_json("[1,2]")), R"({"default":[1,2]})");
    const std::string abyss = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& text : {std::string("7"), std::string("{"), std::string(), abyss})
        EXPECT_TRUE(parse_json(text).is_null());
}

// A peer's record nested deeper than any would be copied and printed by recursion: it is no value. Brackets inside a
// text nest nothing, and a long list of objects is read whole.
TEST(Values, JsonTooDeepIsNoValueWhateverItsKind)
{
    const std::string abyss = R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    EXPECT_TRUE(parse_any_json(abyss).is_discarded());
    const std::string in_texts = R"([")" + std::string(100, '[') + R"(", "\")" + std::string(100, '{') + R"("])";
    EXPECT_EQ(parse_any_json(in_texts)[1], '"' + std::string(100, '{'));
    EXPECT_EQ(parse_any_json("7"), 7);
    std::string many = "[";
    for (int entry = 0; entry < 100'000; ++entry) many += entry == 0 ? "{}" : ",{}";
    EXPECT_EQ(parse_any_json(many + "]").size(), 100'000u);
}

TEST(Links, QueriesEncodeEveryValueAndOnlyWebAddressesOpen)
{
    EXPECT_EQ(build_query({{"name", "a&b=c +%é"}, {"id", "7"}}), "name=a%26b%3Dc%20%2B%25%C3%A9&id=7");
    EXPECT_EQ(url_decode("%C3%a9%2%zz%41"), "é%2%zzA");

    Driver drive{empty_stage()};
    for (const char* url :
         {"file:///etc/passwd", "javascript:x", "http://", "http://a b", "-x", "HTTPS://example.org/a"})
        open_link(url);
    EXPECT_EQ(drive.device().opened_urls, std::vector<std::string>{"HTTPS://example.org/a"});
}

} // namespace
} // namespace wb
