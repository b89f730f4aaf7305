/*
 * Drives the game's text boxes as a player would, with taps, typed keys, pastes and waits, and
 * compares three things: the text in the box, the buffer of the shared keyboard, and what a
 * listener hears or the screen draws. A typical test creates a box, lets the game settle, taps the
 * box so that the keyboard opens, types, and steps the game before it looks. The keyboard, the
 * language and the global flags are shared by all boxes, so a loop over several kinds closes or
 * destroys one box before it opens the next. Most tests read the boxes' state, while the ones that
 * judge drawing take a picture and count its pixels.
 */
#include "accounts/_login.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "data/localisation/region_names.hpp"
#include "drive/virtual_device.hpp"
#include "rewards/rewards.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/keyboard.hpp"
#include "screens/social/chat/tb_chat.hpp"
#include "screens/social/chat_state.hpp"
#include "support/layout.hpp"
#include "support/lone_player.hpp"
#include "support/seen.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/text_input/countries.hpp"
#include "ui/text_input/obj_kb_disp.hpp"
#include "ui/text_input/phone_boxes.hpp"
#include "ui/text_input/tb_emoji_chat.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"
#include "ui/text_input/text_boxes.hpp"
#include "ui/text_input/ui_country_drop_list.hpp"

namespace wb {
namespace {

class TextInput : public testing::Test {
protected:
    // Opens the box and types at the end of what it already holds: "!" after "owls" gives "owls!".
    // An empty text only opens the box, or its list where it has one. To start from nothing, clear
    // the box's text first.
    void enter(Ref<> box, std::string_view text)
    {
        drive.wait(0.3s);
        drive.tap(box);
        drive.type(text);
        drive.step();
    }

    // Members are built in the order they are declared, so the driver has to stay above the
    // listener, which is created in the driver's game.
    Driver drive{empty_stage()};
    Ref<Listener> listener = create<Listener>();
};

// Each row first passes its filter and then meets its limit. For tb_otp, "1x2" keeps "12", two
// sevens fill it to 4, the "8" is refused, and a backspace leaves 3.
TEST_F(TextInput, EachBoxHasItsFilterAndItsLimit)
{
    const struct {
        const Type& type;
        std::string typed;
        std::string kept;
        // Counted in letters, not bytes, so the two-byte é of "abé" uses up one.
        int limit;
    } boxes[] = {
        {type_of<tb_password>(), "a b<>/\\#(é):;'\"", "abé", 64},
        {type_of<tb_password_2>(), "a b,[]{}|", "ab", 64},
        {type_of<tb_player_name>(), "zavu @town.org", "zavu@town.org", 64},
        {type_of<tb_player_city>(), "São Paulo!:", "São Paulo!", 16},
        {type_of<tb_player_chat>(), "आशा B#", "आशा B", 16},
        {type_of<tb_normal_input>(), "a (b)", "a b", 64},
        {type_of<tb_chat>(), "hi <you>", "hi you", 48},
        {type_of<tb_text_left_aligned>(), "a:([b]),{|}", "a:([b])", 64},
        {type_of<tb_numbers_only>(), "1a 2", "12", 64},
        {type_of<tb_enter_pin>(), "1-2", "12", 64},
        {type_of<tb_game_input>(), "a b", "ab", 64},
        {type_of<tb_phone_number>(), "0(20) 70", "2070", 15},
        {type_of<tb_otp>(), "1x2", "12", 4},
        {type_of<tb_country_code>(), "Côte d'Ivoire/", "Côte dIvoire", 32},
    };
    for (const auto& [type, typed, kept, limit] : boxes) {
        SCOPED_TRACE(type.name);
        const auto box = create(type, 640, 400, 0).as<p_btn_text_box>();
        drive.step(2);
        box->text.clear(); // The country box starts as the device's country.
        enter(box, typed);
        EXPECT_EQ(box->text, kept);
        // The buffer has to agree with the box: a character that the filter took from the text
        // alone would still be there for the next key to build on.
        EXPECT_EQ(keyboard().buffer(), kept);

        // Digits pass every filter in the table, so the filling arrives whole. A row's kept text
        // must not be longer than its limit, or the negative difference would turn into a huge
        // size here.
        const std::string filling(static_cast<std::size_t>(limit - letter_count(kept)), '7');
        drive.type(filling);
        // Unlike the sevens before it, so that a letter let in past the limit shows in the text.
        drive.type("8");
        drive.step();
        EXPECT_EQ(box->text, kept + filling);
        drive.key(Key::backspace);
        EXPECT_EQ(letter_count(box->text), limit - 1);
        // The box goes while it is still being typed into, which must also put the keyboard away;
        // otherwise the next row would begin with it open.
        box->destroy();
        EXPECT_FALSE(keyboard().is_visible());
    }
}

// The limit counts letters as a reader sees them: the last one of a full name keeps its vowel sign.
TEST_F(TextInput, ALimitCountsWholeLettersAndARefusedSpaceIsSaid)
{
    const auto box = create<tb_player_chat>(640, 400, 0);
    // Five letters of "Priya" and two of the Hindi word make exactly 7, though that word alone is
    // six code points. A count of code points would come to 11 and cut it short.
    box->limit = 7;
    box->can_space = false;
    drive.step(2);
    box->text.clear();
    enter(box, "Priya ");
    EXPECT_TRUE(box->refused_space);
    drive.type("प्रिया");
    drive.step();
    EXPECT_EQ(box->text, "Priyaप्रिया");
    EXPECT_TRUE(box->refused_space) << "still said as she types on";
    // Longer than the refusal is shown. Nothing is typed meanwhile, so it has to end by itself.
    drive.wait(3.5s);
    EXPECT_FALSE(box->refused_space);
    drive.type("x");
    drive.step();
    EXPECT_EQ(box->text, "Priyaप्रिया") << "full";
}

// A name must hold no letter that no font of the game draws, which would stand as an empty box: a name box does not
// take one, says so for a while, and takes every script that a font draws.
TEST_F(TextInput, ANameBoxTakesNoLetterThatNoFontDraws)
{
    const auto box = create<tb_player_chat>(640, 400, 0);
    drive.step(2);
    box->text.clear();
    // The last two letters are Thai, which stands here for a script that no font of the game has.
    // They are dropped one by one and the rest of the typing stays.
    enter(box, "Laylaนก");
    EXPECT_EQ(box->text, "Layla");
    EXPECT_EQ(keyboard().buffer(), "Layla");
    EXPECT_TRUE(box->refused_letter);
    // Arabic, Chinese and an emoji go in while the refusal is still up, so a refusal does not
    // block the letters after it. The eleven letters stay within this box's limit of 16, which
    // would otherwise refuse some for another reason.
    drive.type("ליلى美😀");
    drive.step();
    EXPECT_EQ(box->text, "Laylaליلى美😀");
    drive.wait(3.5s);
    EXPECT_FALSE(box->refused_letter);
}

// No box takes a letter that no font of the game draws, which would stand as an empty box, and each says why: below
// itself, or in the typed-text overlay that dims it, unless its screen says so in a place of its own, as the names
// panels do. A password, drawn as stars, keeps what it is given.
TEST_F(TextInput, NoBoxTakesALetterThatNoFontDraws)
{
    const struct {
        const Type& type;
        std::string kept;
        // True unless a row says otherwise; the two name boxes whose screens speak for them set it
        // to false. The password row leaves it true, although that box refuses nothing here.
        bool says_it = true;
    } boxes[] = {
        {type_of<tb_player_name>(), "aليلى美😀b"},
        {type_of<tb_normal_input>(), "aليلى美😀b"},
        {type_of<tb_chat>(), "aليلى美😀b"},
        {type_of<tb_text_left_aligned>(), "aليلى美😀b"},
        {type_of<tb_game_input>(), "aليلى美😀b"},
        {type_of<tb_country_code>(), "aليلى美😀b"},
        {type_of<tb_player_city>(), "aليلى美😀b", false},
        {type_of<tb_player_chat>(), "aليلى美😀b", false},
        {type_of<tb_password>(), "aليلى美😀นกb"},
    };
    for (const auto& [type, kept, says_it] : boxes) {
        SCOPED_TRACE(type.name);
        const auto box = create(type, 640, 400, 0).as<p_btn_text_box>();
        drive.step(2);
        box->text.clear();
        // The refused letters stand before a last "b", so the row also shows that typing goes on
        // after them.
        enter(box, "aليلى美😀นกb");
        EXPECT_EQ(box->text, kept);
        EXPECT_EQ(keyboard().buffer(), kept);
        // Only the password keeps the Thai letters, so it alone has no refusal to report.
        EXPECT_EQ(box->refused_letter, !box->is_password);
        EXPECT_EQ(box->says_refusal, says_it);
        drive.wait(3.5s);
        EXPECT_FALSE(box->refused_letter);
        box->destroy();
    }

    // The emoji editor keeps a cursor of its own, so it is checked apart from the table. Typing "
    // ok" afterwards shows that the dropped letters left the cursor in the right place: the new
    // text lands at the end.
    const auto editor = create<tb_emoji_chat>(400, 300, 0);
    enter(editor, "Hi นก🙂");
    EXPECT_EQ(editor->text, "Hi 🙂");
    EXPECT_EQ(keyboard().buffer(), "Hi 🙂");
    EXPECT_TRUE(editor->refused_letter);
    drive.type(" ok");
    drive.step();
    EXPECT_EQ(editor->text, "Hi 🙂 ok");
}

TEST_F(TextInput, TabMovesOnAndReturnEndsWithoutShowingThePassword)
{
    const auto name = create<tb_player_name>(640, 300, 0);
    const auto password = create<tb_password>(640, 400, 0);
    // With this set, the box sends its parent event when it closes. The name box has no parent
    // set, so the listener must hear exactly one 4, from Return and not from Tab.
    password->trigger_on_close = true;
    password->_parent = listener;
    password->_parent_event = 4;
    enter(name, "zavu2");
    drive.key(Key::tab);
    // No tap follows the Tab: the letters typed next reach the password only if Tab itself has
    // opened it.
    drive.step(2);
    drive.type("secret");
    drive.wait(0.3s);
    drive.shot("typed_text_overlay.png");
    drive.key(Key::enter);
    // Asked right after Return, before the overlay is given its half second to go, so that the
    // password may not flash up while it closes.
    EXPECT_FALSE(drive.shows("secret"));
    EXPECT_EQ(name->text, "zavu2");
    EXPECT_EQ(password->text, "secret");
    EXPECT_EQ(listener->events, std::vector{4});
    drive.gone<obj_kb_disp>(0.5s);
}

TEST_F(TextInput, TheOverlaysRibbonWidensForALongQuestion)
{
    enter(create<tb_normal_input>(640, 400, 0), "");
    // Gives the area of the label with exactly this text, or an empty one if none is drawn. That
    // is why the usual height must be above 0 before it serves as the measure.
    const auto line_of = [this](const std::string& text) {
        for (const Label& label : drive.labels())
            if (label.text == text) return label.area;
        return Rect{};
    };
    const Rect usual = line_of(the<obj_kb_disp>().s_text);
    ASSERT_GT(usual.height, 0) << drive.dump();
    // The longest question the overlay asks: the developers' local notification, in Spanish.
    scp_set_lang("es");
    // The question is put straight into the open overlay, so the box that would ask it is not
    // needed. The step after it draws the new text.
    the<obj_kb_disp>().s_text = localizedString("pn_local_delay");
    drive.step();
    const Rect asked = line_of(the<obj_kb_disp>().s_text);
    // A question broken over two lines would stand about twice as high, and one shrunk to fit
    // would be lower, so the same height means one line at full size.
    EXPECT_NEAR(asked.height, usual.height, 1) << "on one line at the ribbon's size: " << drive.dump();
    EXPECT_TRUE(within(asked, interface_view));
    scp_set_lang("en");
}

TEST_F(TextInput, AButtonFirstPutsTheOverlayAwayButTheFindButtonWorksAtOnce)
{
    const auto box = create<tb_text_left_aligned>(640, 300, 0);
    box->create_find_button = true;
    box->_parent = listener;
    box->_parent_event = 10;
    // Adds the find button, so the flag, the parent and the event number are set before it is
    // sent.
    box->user_event(tb_text_left_aligned::add_find_button);
    const auto button = createButtonTargeted(640, 500, 0, {listener, 1});
    enter(box, "owls");
    // The first tap only closes the overlay, and the button hears nothing. The second tap, with
    // the overlay gone, sends its 1.
    drive.tap(button);
    EXPECT_TRUE(listener->events.empty());
    drive.tap(button);
    enter(box, "!");
    // One tap is enough here: it closes the keyboard and sends the 10 as well, with no tap lost on
    // the overlay.
    drive.tap(box->btn_find);
    EXPECT_EQ(listener->events, (std::vector{1, 10}));
    EXPECT_FALSE(keyboard().is_visible());

    // While the question is up, a tap on the box behind it must not open it, so the "?" is typed
    // into nothing and the text stays "owls!".
    scpGetUserConfirm({.body = "confirm_exit"});
    enter(box, "?");
    EXPECT_EQ(box->text, "owls!");
}

TEST_F(TextInput, TheCountryListFillsTheDialCodeAndShieldsWhatLiesBeneath)
{
    // A device in no country of the list: the list opens at its top.
    drive.device().country_code = "zz";
    const auto code = create<tb_country_phone_num>(300, 300, 0);
    const auto name = create<tb_country_code>(640, 680, 0);
    const auto beneath = createButtonTargeted(640, 90, 0, {listener, 1});
    enter(code, "");
    drive.wait(1s);
    ASSERT_TRUE(code->drop_open);
    // Moves the list on before the tap, so the row picked has to be the one that is drawn there
    // after scrolling.
    drive.wheel(-1);
    drive.shot("country_list.png");
    // A tap on the bare point, not on the button, since the open list lies over it. It picks
    // Albania, which fills in both the dial code and the country's name.
    drive.tap(beneath->position());
    EXPECT_EQ(code->text, "355");
    EXPECT_EQ(name->text, "Albania");
    EXPECT_TRUE(listener->events.empty());
    // The list needs this time to fold up; until it has gone, it would still take the tap meant
    // for the button.
    drive.wait(0.6s);
    EXPECT_FALSE(code->drop_open);
    drive.tap(beneath);
    EXPECT_EQ(listener->events.size(), 1u);

    // The other way round: a country's name typed in full and ended with Return fills in the dial
    // code.
    name->text.clear();
    enter(name, "Nepal");
    drive.key(Key::enter);
    EXPECT_EQ(code->text, "977");
}

TEST_F(TextInput, TheCountryListNamesAndSortsTheCountriesInTheLearnersLanguage)
{
    // Sorted by code, so that the table's own order, which changes with the language, plays no
    // part. What is left to compare is which countries there are and their dial codes.
    const auto codes = [] {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const Country& country : country_table()) pairs.emplace_back(country.code, country.dial_code);
        std::ranges::sort(pairs);
        return pairs;
    };
    // A name that is not in the table gives the table's size. As the second name must come below
    // that size and the first below the second, both are proved to be there.
    const auto place = [](std::string_view name) {
        return std::ranges::find(country_table(), name, &Country::name) - country_table().begin();
    };
    const auto english = codes();
    const struct {
        const char* language;
        const char* germany;
        const char* first; ///< Sorts before `second` as a reader expects, though not by its bytes.
        const char* second;
    } languages[] = {{"es", "Alemania", "Bélgica", "Belice"}, {"hi", "जर्मनी", "जापान", "ज़ाम्बिया"}};
    for (const auto& [language, germany, first, second] : languages) {
        scp_set_lang(language);
        EXPECT_EQ(codes(), english) << language;
        // In bytes "Bélgica" would follow "Belice", as the first byte of é is greater than that of
        // l. Read as a plain e, it comes first, since g stands before l.
        EXPECT_LT(place(first), place(second)) << language;
        ASSERT_LT(place(second), std::ssize(country_table())) << language;

        const auto code = create<tb_country_phone_num>(300, 300, 0);
        const auto name = create<tb_country_code>(640, 680, 0);
        drive.step(2);
        EXPECT_EQ(name->text, region_name("US", language)); // The device's country.
        name->text.clear();
        enter(name, germany);
        drive.key(Key::enter);
        EXPECT_EQ(code->text, "49") << language;
        enter(code, "");
        drive.wait(1s);
        drive.shot(fmt::format("country_list_{}.png", language));
        // Both boxes go before the next language is set, so that the next round builds its names
        // and its list anew.
        destroy_instance(code);
        destroy_instance(name);
        drive.wait(1s);
    }
}

TEST_F(TextInput, AShortCountryListHasNothingToScroll)
{
    const auto code = create<tb_country_phone_num>(150, 300, 0);
    drive.step(2);
    // Cut to so few rows that all of them fit at once. The wheel must then leave the first row at
    // 0, and a tap on a row must still pick it.
    code->drop_menu->items_list.resize(8);
    enter(code, "");
    drive.wait(1s);
    drive.wheel(-3);
    EXPECT_EQ(code->drop_menu->first_list(), 0);
    drive.tap_text("Afghanistan");
    EXPECT_EQ(code->text, "93");
}

TEST_F(TextInput, BackspaceTakesAWholeLetterOutsideAsciiToo)
{
    const auto box = create<tb_normal_input>(640, 300, 0);
    // One letter of one byte, then two that take several. A backspace that removed a single byte
    // would leave a broken character behind.
    enter(box, "né👍");
    for (const char* left : {"né", "n", ""}) {
        drive.key(Key::backspace);
        EXPECT_EQ(box->text, left);
    }
    // One more on an empty box, which must change nothing.
    drive.key(Key::backspace);
    EXPECT_EQ(box->text, "");
}

TEST_F(TextInput, APasteIsOneChangeThatTheFilterAndTheLimitStillSee)
{
    const auto phone = create<tb_phone_number>(640, 300, 0);
    // Puts the text on the device's clipboard and then sends the paste event, in that order, since
    // the event itself carries no text.
    const auto paste = [&](std::string copied) {
        drive.device().copied_text = std::move(copied);
        drive.game().input.push({.kind = InputEvent::Kind::paste});
        drive.step(2);
    };
    enter(phone, "");
    paste("00 44 (20) 7946");
    // Spaces and brackets go, and so does one leading zero, but just one: "0044207946" becomes
    // "044207946".
    EXPECT_EQ(phone->text, "044207946");
    // 9 digits held and 7 pasted make 16, over the limit of 15. Nothing is cut to fit, and the
    // buffer must go back to the old text too.
    paste("1234567"); // One too many: the whole paste is refused.
    EXPECT_EQ(phone->text, "044207946");
    EXPECT_EQ(keyboard().buffer(), phone->text);
}

// For tests that need a player's own state, such as a chat ban or the names of an account, which
// the plain stage of the other fixture does not set up.
class TextInputOfAPlayer : public LonePlayerTest {};

TEST_F(TextInputOfAPlayer, ABannedChatterGetsTheNoticeAndADigitBoxReportsItsEnd)
{
    // Made before the tap, so that the notice of the ban has a queue to land in.
    ensure_notification_queue();
    player().feature_state<ChatBan>().b_chat_ban = true;
    const auto chat = create<tb_chat>(640, 200, 0);
    const auto year = create<tb_numbers_only>(640, 400, 0);
    const auto listener = create<Listener>();
    // This box reports through parent_ and parent_user_event, not through the _parent and
    // _parent_event that other boxes here use.
    year->parent_ = listener;
    year->parent_user_event = 6;
    drive.wait(0.3s);
    drive.tap(chat);
    drive.step(2);
    EXPECT_FALSE(keyboard().is_visible());
    EXPECT_TRUE(is_notification_available("chatbanned"));

    // The ban holds for the chat box alone: the digit box of the same player still opens and
    // types.
    drive.tap(year);
    drive.type("2019");
    drive.key(Key::enter);
    EXPECT_EQ(year->text, "2019");
    EXPECT_EQ(listener->events, std::vector{6});
}

TEST_F(TextInputOfAPlayer, TheNameBoxesStartWithTheAccountsNamesOnlyInTheTownAndStaySingle)
{
    const auto login = create<_login>();
    login->city_name = "Sun Town";
    login->username = "Maya";
    // The second round creates its boxes while those of the first still stand. The counts below
    // show that a new one does not stay beside the old. The texts are read with no step between,
    // so they must be set on creation.
    for (const bool in_town : {false, true}) {
        global().show_login = !in_town;
        const auto city = create<tb_player_city>(640, 200, 0);
        const auto chat = create<tb_player_chat>(640, 300, 0);
        EXPECT_EQ(city->text, in_town ? "Sun Town" : "");
        EXPECT_EQ(chat->text, in_town ? "Maya" : "");
    }
    EXPECT_EQ(count<tb_player_city>(), 1);
    EXPECT_EQ(count<tb_player_chat>(), 1);
}

TEST_F(TextInput, GalleryOfTheOtherBoxes)
{
    // No expectation stands here: the result is a picture to look at. One text is too long for its
    // box on purpose, to show how it is fitted in.
    create<tb_player_city>(330, 80, 0)->text = "Sun Town";
    create<tb_player_chat>(330, 180, 0)->placeholder = "Your mayor's name";
    create<tb_normal_input>(330, 280, 0)->text = "A reason that is much too long to fit on the box";
    create<tb_enter_pin>(330, 380, 0)->text = "1234";
    create<tb_chat>(330, 480, 0)->text = "See you in town!";
    create<tb_game_input>(330, 580, 0)->text = "apple";
    const auto country = create<tb_country_code>(930, 80, 0);
    drive.step(2);
    // Set after the steps, because this box first fills itself with the device's country.
    country->text = "Saint Vincent and the Grenadines";
    const auto editor = create<tb_emoji_chat>(760, 300, 0);
    enter(editor, "Hi 🙂 see you soon!");
    drive.wait(0.5s);
    drive.shot("ui_other_boxes.png");
}

// Typing adds to the end of the text as it was written, and the caret stands where the next letter will go: at the
// right of a Latin name, at the left of a Hebrew one, and after "Priya " where a Hebrew word follows it.
TEST(TextInputSeen, TheCaretStandsWhereTheNextLetterGoesInEitherDirection)
{
    const ScreenReading screens;
    Driver drive{{.shots = screens.folder(), .room_start = [] {}}};
    // The town's name is typed in the overlay at the top; a game's answer in its own box.
    const auto city = create<tb_player_city>(640, 360, 0);
    const auto answer = create<tb_game_input>(640, 600, 0);
    const struct {
        // Both boxes are held as their common base, found again by id, so that one table can hold
        // two kinds.
        Ref<p_btn_text_box> box;
        PixelBox row;
    } places[] = {{Ref<p_btn_text_box>(city.id()), {180, 160, 920, 40}},
                  {Ref<p_btn_text_box>(answer.id()), {400, 585, 480, 30}}};
    // Lists, from left to right, the columns that hold at least one wanted pixel, each once. So
    // front() is the left edge and back() the right edge, and neither may be asked for when the
    // list is empty.
    const auto columns = [](const Bitmap& screen, PixelBox row, auto wanted) {
        std::vector<int> found;
        for (int x = row.x; x < row.x + row.width; ++x)
            for (int y = row.y; y < row.y + row.height; ++y)
                if (wanted(screen.at(x, y))) {
                    found.push_back(x);
                    break;
                }
        return found;
    };
    const auto is_caret = [](Pixel pixel) {
        return pixel.red == colour::blue.red && pixel.green == colour::blue.green && pixel.blue == colour::blue.blue;
    };
    const auto is_ink = [](Pixel pixel) { return pixel.red < 120 && pixel.green < 120 && pixel.blue < 140; };
    const struct {
        std::string_view text;
        bool caret_at_left; ///< Of every letter.
        bool caret_at_right;
    } cases[] = {{"Priya", false, true}, {"שלום", true, false}, {"Priya שלום", false, false}};
    for (const auto& [box, row] : places)
        for (const auto& [text, caret_at_left, caret_at_right] : cases) {
            drive.wait(0.3s);
            drive.tap(Ref<>(box));
            drive.step(2);
            // The same box serves for every text, so what the last round typed is emptied first.
            keyboard().set_buffer("");
            drive.type(text);
            drive.step(2);
            // The answer takes no spaces.
            ASSERT_EQ(replace_all(box->text, " ", ""), replace_all(text, " ", ""));
            // The caret blinks.
            Bitmap screen;
            std::vector<int> caret;
            // Tries up to eight pictures, ten steps apart, until one shows the caret. That picture
            // stays in `screen`, so the letters are measured in the same frame as the caret.
            for (int tries = 0; tries < 8 && caret.empty(); ++tries, drive.step(10)) {
                screen = screens.shoot(drive, "caret.png");
                caret = columns(screen, row, is_caret);
            }
            const std::vector<int> ink = columns(screen, row, is_ink);
            ASSERT_FALSE(caret.empty()) << text;
            ASSERT_FALSE(ink.empty()) << text;
            const double middle = (caret.front() + caret.back()) / 2.0;
            // Counts the inked columns strictly between two places. Within 12 pixels of the caret
            // more than 3 are asked for, so a caret standing far off from the text fails even when
            // it is on the correct side.
            const auto inked = [&](double from, double to) {
                return std::ranges::count_if(ink, [&](int x) { return x > from && x < to; });
            };
            // For the mixed text both sides are expected to be false, which puts the caret between
            // the outermost letters.
            EXPECT_EQ(middle > ink.back(), caret_at_right) << text;
            EXPECT_EQ(middle < ink.front(), caret_at_left) << text;
            // It stands beside a letter: at the right of the last one in Latin, at the left of the last in Hebrew.
            if (caret_at_right)
                EXPECT_GT(inked(middle - 12, middle), 3) << text;
            else
                EXPECT_GT(inked(middle, middle + 12), 3) << text;
            // Ends the typing, so that the tap of the next round opens a box and is not spent on
            // closing this one.
            drive.key(Key::enter);
            drive.step(2);
        }
}

// The refusal is drawn where it is read: below a box that types in place, in the overlay that dims a box that has it,
// and, for a name box, by its screen alone.
TEST(TextInputSeen, ARefusedLetterIsSaidWhereItIsRead)
{
    const ScreenReading screens;
    Driver drive{{.shots = screens.folder(), .room_start = [] {}}};
    // Counts only pixels of exactly the refusal's red, so blended edges of letters are left out.
    // The checks ask for more than 20, enough to tell written words from a stray dot.
    const auto reds = [](const Bitmap& screen, PixelBox area) {
        int found = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x) {
                const Pixel pixel = screen.at(x, y);
                found +=
                    pixel.red == colour::red.red && pixel.green == colour::red.green && pixel.blue == colour::red.blue;
            }
        return found;
    };
    const PixelBox below_box{440, 445, 400, 45};
    const PixelBox below_overlay{340, 235, 600, 50};
    const struct {
        // 1 where the refusal must be drawn and 0 where it must not; the name box has 0 twice.
        const Type& type;
        int below_box;
        int below_overlay;
    } boxes[] = {
        {type_of<tb_game_input>(), 1, 0}, {type_of<tb_normal_input>(), 0, 1}, {type_of<tb_player_chat>(), 0, 0}};
    for (const auto& [type, on_box, on_overlay] : boxes) {
        SCOPED_TRACE(type.name);
        const auto box = create(type, 640, 400, 0).as<p_btn_text_box>();
        drive.wait(0.3s);
        drive.tap(Ref<>(box));
        drive.step(2);
        const Bitmap before = screens.shoot(drive, "before.png");
        // Neither place may hold red beforehand, or the red counted later would prove nothing.
        EXPECT_EQ(reds(before, below_box) + reds(before, below_overlay), 0);
        drive.type("aนก");
        drive.wait(0.5s);
        const Bitmap after = screens.shoot(drive, "refused.png");
        EXPECT_EQ(reds(after, below_box) > 20, on_box);
        EXPECT_EQ(reds(after, below_overlay) > 20, on_overlay);
        box->destroy();
        drive.step(2);
    }
}

TEST(TextInputOnAPhone, TheDialCodeStartsAsTheDevicesCountry)
{
    DriverOptions options = empty_stage();
    // The flag is set as the room starts, so it already holds when the box is created and picks
    // its first text.
    options.room_start = [] { global().isPC = false; };
    Driver drive(options);
    const auto code = create<tb_country_phone_num>(300, 300, 0);
    drive.step(2);
    // The device's country is the United States, whose dial code is 1.
    EXPECT_EQ(code->text, "1");
}

TEST_F(TextInput, TheEmojiEditorTypesAtTheCursorAndCountsAnEmojiAsOne)
{
    const auto editor = create<tb_emoji_chat>(400, 300, 0);
    editor->max_length = 4;
    // Three letters to a reader, though the thumb is two code points, a hand and its skin tone.
    // With a limit of 4, there is room for one more.
    enter(editor, "b👍🏽#");
    // Lands before the "b", so the "a" goes in front and fills the last place, and the "x" is
    // refused.
    drive.tap(Vec2{405, 340});
    drive.type("a");
    drive.type("x");
    drive.step();
    EXPECT_EQ(editor->text, "ab👍🏽#");
    // With the cursor at the front, the buffer holds just the "a" and not the whole text, as it
    // does in the boxes that type at their end.
    EXPECT_EQ(keyboard().buffer(), "a");
    EXPECT_TRUE(gmkb_char_get_sprite("👍🏽"));

    // Room for five letters and a little over, so that five fit and a sixth does not.
    const double room = gmkb_input_get_line_width(gmkb_string_get_chars("ooooo", {}, -1, true)[0], 5) + 1;
    std::vector<std::size_t> lengths;
    for (const auto& line : gmkb_string_get_chars("oo oooo ooooooo", {}, room, true)) lengths.push_back(line.size());
    // The lines are "oo ", "oooo ", "ooooo" and "oo": a blank stays with the line it ends, and a
    // word of seven is split after five. The sizes add up to 15, the length of the text, so no
    // letter is lost.
    EXPECT_EQ(lengths, (std::vector<std::size_t>{3, 5, 5, 2}));
}

} // namespace
} // namespace wb
