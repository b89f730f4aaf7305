/*
 * Tests the XML store against known content and logs each comparison. An event picks a test, which
 * loads a document into `text_xml`; the get and set helpers then work on that document, so it must
 * be loaded before they are called. Their comparisons end in `log_verdict`, which keeps the
 * counts, and a failure does not stop the checks after it. The expected values repeat what
 * game_meta.xml and colors.xml hold, so a change to that data needs the same change here.
 */
#include "data/xml/_xmlTEST.hpp"

#include "core/diagnostics.hpp"
#include "core/numbers.hpp"

namespace wb {
namespace {

constexpr std::string_view roads = "39,40,41,42,43,44,45,46,47,48,49,50,51,52,63,64";

// The first of each pair is a path below "root.data.store", the second the exact text expected
// there, so even a space after a comma would fail.
constexpr std::pair<std::string_view, std::string_view> store_lists[] = {
    {"list", "1,2,3,4"},
    {"names", "strCat1,strCat2,strCat3,strCat4"},
    {"cat_1", "2,3,4,5,6,7,8,9,10,11,12,13,14,15,17,18,19,20,21,22,23,25"},
    {"cat_2", "53,54,55,56,57,58,59,60,61,62"},
    {"cat_3", "32,33,34,35,36,37,38"},
    {"cat_4", roads},
    {"builder.residences", "2-0,2-1,2-2,3-0,3-1,3-2"},
    {"builder.businesses", "4-0,5-0,6-0,11-0,13-0,14-0,17-0,18-0,19-0,23-0,25-0"},
    {"builder.recreation", "7-0,8-0,9-0,10-0,12-0,15-0,20-0,21-0,22-0"},
    {"builder.landmarks", "32-0,33-0,34-0,35-0,36-0,37-0,38-0"},
    {"decorator.roads", roads},
    {"decorator.flowers", "53,54,55,56,57"},
    {"decorator.trees", "58,59,60,61,62"},
};

// `numbered("Town ", 3, ", ")` gives "Town 1, Town 2, Town 3"; a `last` below 1 gives empty text.
std::string numbered(std::string_view prefix, int last, std::string_view separator)
{
    std::string text;
    for (int n = 1; n <= last; ++n) text += fmt::format("{}{}{}", n > 1 ? separator : "", prefix, n);
    return text;
}

void log_banner(std::string_view word)
{
    show_debug(fmt::format("!!!-- ###-- $$$-- %%%-- --- {} XML TESTING --- --%%% --$$$ --### --!!!", word));
}

// The root's address as decimal text. It tells two documents apart only while both are alive,
// since a freed address can be used again.
std::string handle_number(const Xml& document)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(document.root().get()));
}

} // namespace

void _xmlTEST::on_create()
{
    user_event(round_trip);
    user_event(upgrade_format);
}

void _xmlTEST::on_user_event(int event)
{
    if (event > upgrade_format) return;
    log_banner("START");
    switch (event) {
    case read_game_meta:
        text_xml = xmlFromFile("game_meta.xml");
        test_game_meta();
        break;
    case read_and_write_colours: test_colours(); break;
    case round_trip: test_round_trip(); break;
    // Saves under a third name, so game_meta.xml is not overwritten. It returns without the
    // closing banner and adds nothing to the counts.
    case upgrade_format: scp_is_xml_format_similar("game_meta.xml", "player_save.xml", "test_file.xml"); return;
    }
    log_banner("END");
}

void _xmlTEST::test_game_meta()
{
    scp_test_case_xmlGet("root.data.objects.list", numbered("", 64, ","));
    for (const auto& [name, list] : store_lists) scp_test_case_xmlGet(fmt::format("root.data.store.{}", name), list);
    scp_test_case_xmlGet("root.data.default_mayor_names", numbered("Mayor ", 10, ", "));
    scp_test_case_xmlGet("root.data.defailt_city_names", numbered("Town ", 10, ", "));
}

void _xmlTEST::test_colours()
{
    // Reads the file afresh because this test changes the document in memory. On a second run a
    // shared one would still hold 21 for "root.count_default", and the new keys would count as
    // replaced.
    text_xml = xmlFromFile("colors.xml", true);
    scp_test_case_xmlGet("root.count_default", "13");
    scp_test_case_xmlGet("root.Colors.C1.Name", "White");
    scp_test_case_xmlGet("root.Colors.C16.Name", "Pink");
    scp_test_case_xmlGet("root.Colors.C11.Green", "255");
    for (const char* path :
         {"root.count_oddball", "root.count_oddball", "root.Colors.oddball", "root.Colors.oddball.C1"})
        scp_test_case_xmlGet(path, "<error xmlElementGetData: xmlElement not found>");

    test_set("root.count_default", "21", XmlSet::replaced, "XML SET ");
    scp_test_case_xmlGet("root.count_default", "21", "XML GET AFTER SET ");
    // Neither path exists yet, so both must report `added`. The second also makes the elements
    // between the root and "name".
    for (const auto& [path, value] : {std::pair{"root.count_do_wait", "69"}, {"root.new_block.G1.name", "yarr"}}) {
        test_set(path, value, XmlSet::added, "XML SET NEW KEY ");
        scp_test_case_xmlGet(path, value, "XML GET NEW KEY AFTER SET ");
    }
}

void _xmlTEST::test_round_trip()
{
    const Xml original = xmlFromFile("game_meta.xml");
    xmlToFile(original, "flarg_xml.xml");
    text_xml = xmlFromFile("flarg_xml.xml");
    // `original` is still held here, so a different address shows that the file was read into a
    // document of its own.
    scp_test_case_real_notequal("XML OBJECT FREE ", "ObjectID", handle_number(text_xml), handle_number(original));
    test_game_meta();
}

bool _xmlTEST::scp_test_case_real(std::string_view label, std::string_view path, std::string_view value,
                                  std::string_view expected)
{
    return log_verdict(zero_or_value(value) == zero_or_value(expected),
                       fmt::format("REAL {}{} value = {} expected {}", label, path, value, expected));
}

bool _xmlTEST::scp_test_case_string(std::string_view label, std::string_view path, std::string_view value,
                                    std::string_view expected)
{
    return log_verdict(value == expected,
                       fmt::format("STRING {}{} value = {} expected {}", label, path, value, expected));
}

bool _xmlTEST::scp_test_case_real_notequal(std::string_view label, std::string_view path, std::string_view value,
                                           std::string_view other)
{
    return log_verdict(zero_or_value(value) != zero_or_value(other),
                       fmt::format("REAL {}{} value = {} did not equal {}", label, path, value, other));
}

bool _xmlTEST::scp_test_case_xmlGet(std::string_view path, std::string_view expected, std::string_view label)
{
    const std::string value = xmlGetData(text_xml, path);
    // Kept in a variable so that the text comparison runs and is logged even when the numeric one
    // fails. Each get therefore adds two verdicts.
    const bool as_number = scp_test_case_real(label, path, value, expected);
    return scp_test_case_string(label, path, value, expected) && as_number;
}

// Checks the result code, not the stored value: `replaced` is compared as "200" and `added` as
// "0". Reading the value back is up to the caller.
void _xmlTEST::test_set(std::string_view path, std::string_view value, XmlSet expected, std::string_view label)
{
    const std::string result = std::to_string(static_cast<int>(xmlSetData(text_xml, path, value)));
    const std::string wanted = std::to_string(static_cast<int>(expected));
    scp_test_case_real(label, path, result, wanted);
    scp_test_case_string(label, path, result, wanted);
}

bool _xmlTEST::log_verdict(bool is_right, std::string_view line)
{
    // The conditional yields the chosen member itself, so the increment lands on `passed` or
    // `failed`.
    ++(is_right ? passed : failed);
    show_debug(fmt::format("   {} {}", is_right ? "+ PASSED" : "- FAILED", line));
    return is_right;
}

} // namespace wb
