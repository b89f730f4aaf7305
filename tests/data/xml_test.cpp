/*
 * Pins down the XML store at three levels: parse_xml and print_xml as bare syntax, documents
 * reached by dotted paths, and files opened, shared, repaired and upgraded. Reading is strict
 * about structure but lenient about names, and what was read or typed must survive being written
 * and read again. The store tests run on an empty stage, whose files() they fill themselves.
 */
#include "data/xml/xml.hpp"

#include "data/xml/_xmlTEST.hpp"
#include "data/xml/xml_syntax.hpp"
#include "platform/files.hpp"
#include "support/stage.hpp"

#include <random>

namespace wb {
namespace {

class XmlStore : public testing::Test {
protected:
    Driver drive{empty_stage()};
};

TEST_F(XmlStore, ReadsTheDialect)
{
    // Element names may start with a digit here, which standard XML forbids, and entities are
    // handed back undecoded.
    const Xml document = xml_from_text(
        "<?xml version=\"1.0\"?>\n<root kind=\"x\"><!-- <no> -->\n<12-0><1>a &amp; b</1><e/></12-0></root>");
    EXPECT_EQ(xmlGetData(document, "root.12-0.1"), "a &amp; b");
    // A path may leave out the root's name.
    EXPECT_EQ(xmlGetData(document, "12-0.e"), "");
    EXPECT_FALSE(is_xmlerror(xmlGetData(document, "root.12-0")));
    // Three failures with three texts: an element not found, a document without a tree, and an
    // empty handle.
    EXPECT_EQ(xmlGetData(document, "root.12-0.1.deeper"), "<error xmlElementGetData: xmlElement not found>");
    EXPECT_EQ(xmlGetData(xml_new(), "root.a"), "<error xmlElementGetData: xml bad tree structure>");
    EXPECT_EQ(xmlGetData({}, "root.a"), "<error xmlElementGetData: xml no object>");
}

TEST_F(XmlStore, RefusesEveryCutAndEndlessNesting)
{
    const std::string whole = "<root><a><b><![CDATA[<]]></b></a></root>";
    // Tries the 40 characters cut to lengths 0 through 39; the last lacks only the final bracket.
    for (std::size_t length = 0; length < whole.size(); ++length) EXPECT_FALSE(xml_from_text(whole.substr(0, length)));
    EXPECT_FALSE(xml_from_text("<root><a></b></root>"));
    std::string deep;
    // Opens 100,000 elements and closes them all, so the text is well formed and only its depth
    // can be the reason for refusal.
    for (const char* tag : {"<a>", "</a>"}) {
        for (int level = 0; level < 100'000; ++level) deep += tag;
    }
    EXPECT_FALSE(xml_from_text(deep));
}

/// Whatever the reader takes, the writer writes so that it reads back the same.
void expect_written_back_readable(std::string_view text)
{
    const auto read = parse_xml(text);
    // Refusing a text is allowed; the promise covers only what was accepted.
    if (!read) return;
    const std::string written = print_xml(*read);
    const auto again = parse_xml(written);
    ASSERT_TRUE(again) << "read: " << text << "\nwritten: " << written;
    // Compares the two printed forms, not the input, since the first printing may tidy the text
    // but a second must change nothing.
    EXPECT_EQ(print_xml(*again), written) << text;
}

TEST(XmlSyntax, WritesBackReadableWhateverItRead)
{
    // Found by the fuzzer: names that the reader made empty or that end as if the element closed itself.
    for (const char* found : {"< a=1>v</>", "< />", "<a=/ b>v</a=/>", "<\t=>x</>", "<r>< k=v/><a=1>2</a=1></r>"})
        expect_written_back_readable(found);
    const char* const pieces[] = {"<",  ">",  "/", "a",    "1",   " ",         "=",   "\n",  "!",    "?",
                                  "</", "/>", "-", "<!--", "-->", "<![CDATA[", "]]>", "<r>", "</r>", "&amp;"};
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20'000; ++round) {
        std::string text = "<r>";
        for (int count = random() % 14; count > 0; --count) text += pieces[random() % std::size(pieces)];
        expect_written_back_readable(text + "</r>");
        // Drops the three characters of the opening tag, so the same pieces are also tried without
        // a root around them.
        expect_written_back_readable(text.substr(3));
    }
}

TEST_F(XmlStore, AnyTypedTextComesBackAsItWas)
{
    // Text that would close its element, end a CDATA section, consist of whitespace alone or pass
    // for an entity.
    for (const char* text : {"</name><cash>9</cash>", "]]><", " ", "\n", " a\nb ", "&amp;", "नमस्ते"}) {
        const Xml document = xml_new();
        xmlSetData(document, "root.player.name", text);
        EXPECT_EQ(xmlGetData(xml_from_text(xml_to_text(document)), "root.player.name"), text);
    }
}

TEST_F(XmlStore, WritesNeverDestroyOtherData)
{
    const Xml document = xml_new();
    for (int n = 0; n < 40; ++n) xmlSetData(document, fmt::format("root.list.R{}", n), n);
    // An element holds either children or text: list cannot take a value, and R1, which has one,
    // cannot take a child.
    EXPECT_EQ(xmlSetData(document, "root.list", 1), XmlSet::has_children);
    EXPECT_EQ(xmlSetData(document, "root.list.R1.inner", 1), XmlSet::no_way);
    EXPECT_EQ(xmlSetData(document, "root.a><b", 1), XmlSet::no_way);
    EXPECT_TRUE(xmlDeleteElement(document, "root.list.R30"));
    // The result "added" shows that the deletion really took place; R39, behind the gap, must
    // still be found.
    EXPECT_EQ(xmlSetData(document, "root.list.R30", 0.5), XmlSet::added);
    EXPECT_EQ(xmlGetData(document, "root.list.R30"), "0.50");
    EXPECT_EQ(xml_int(document, "root.list.R39"), 39);
}

TEST_F(XmlStore, SharesADocumentUntilItsLastHolderLetsGo)
{
    files().write("folder/a.xml", "<root><n>1</n></root>");
    // Either slash leads to the same shared document.
    Xml held = xmlFromFile("folder\\a.xml");
    xmlSetData(held, "root.n", 2);
    EXPECT_EQ(xml_int(xmlFromFile("folder/a.xml"), "root.n"), 2);
    // The change was never saved, so once the last holder is gone the file is read afresh and
    // gives 1 again.
    held = {};
    EXPECT_EQ(xml_int(xmlFromFile("folder/a.xml"), "root.n"), 1);
}

TEST_F(XmlStore, ADamagedFileIsSetAsideAndStartsFromAnUntouchedTemplate)
{
    files().write("template.xml", "<root><cash>5</cash></root>");
    files().write("save.xml", "<root><cash>99");
    // Held throughout, so a save that shared the template's tree would show up as a changed 5.
    const Xml model = xmlFromFile("template.xml");
    const Xml save = xml_open_or_start("save.xml", "template.xml");
    EXPECT_EQ(xmlSetData(save, "root.cash", 6), XmlSet::replaced);
    EXPECT_TRUE(xmlToFile(save, "save.xml"));
    EXPECT_EQ(xml_int(model, "root.cash"), 5);
    EXPECT_EQ(files().read("save.xml.kept-1"), "<root><cash>99");
}

TEST_F(XmlStore, AnOlderFileGainsOnlyWhatItLacks)
{
    files().write("template.xml", "<root><version>2</version><p><cash>0</cash><gems>3</gems></p></root>");
    files().write("save.xml", "<root><version>1</version><p><cash>70</cash></p></root>");
    // Returns true when it had to change the file, so the second call, with nothing left to add,
    // returns false.
    EXPECT_TRUE(scp_is_xml_format_similar("save.xml", "template.xml"));
    EXPECT_FALSE(scp_is_xml_format_similar("save.xml", "template.xml"));
    // The player's 70 wins over the template's 0; only the missing gems are filled in.
    EXPECT_EQ(xml_int(xmlFromFile("save.xml"), "root.p.cash"), 70);
    EXPECT_EQ(xml_int(xmlFromFile("save.xml"), "root.p.gems"), 3);
}

TEST_F(XmlStore, TheSelfTestPassesOnTheShippedData)
{
    const auto self_test = create<_xmlTEST>();
    self_test->user_event(_xmlTEST::read_game_meta);
    self_test->user_event(_xmlTEST::read_and_write_colours);
    EXPECT_EQ(self_test->failed, 0);
    // The exact count matters: with no failures alone, a self-test that skipped its checks would
    // pass.
    EXPECT_EQ(self_test->passed, 93);
}

} // namespace
} // namespace wb
