#include "core/globals.hpp"
#include "core/layers.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/values.hpp"
#include "support/stage.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/text_input/obj_kb_disp.hpp"
#include "ui/text_input/phone_boxes.hpp"
#include "ui/text_input/screen_keys_face.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <sstream>

// The keyboard that a phone draws across the foot of its screen.
namespace wb {
namespace {

using Role = ScreenKey::Role;

constexpr int tapped = 3;

/// Counts the back keys that reach the game.
class BackCounter : public Kind<BackCounter> {
public:
    int backs = 0;

private:
    void on_key_release(Key key) override { backs += key == Key::back; }
};

DriverOptions phone_stage()
{
    DriverOptions options = empty_stage();
    options.device = LaunchOptions::Profile::phone;
    options.room_start = [] {
        global().isPC = false;
        keyboard().draw_keys_with(draw_screen_keys);
    };
    return options;
}

class ScreenKeyboard : public testing::Test {
protected:
    /// Taps the box and waits for its keys to come up.
    void open(Ref<> box)
    {
        drive.wait(0.3s);
        drive.tap(box);
        drive.step(2);
        ASSERT_NE(keyboard().drawn_keys(), nullptr);
    }

    /// The key that types the label, of either case, or that has the role.
    static const ScreenKey& key(std::string_view name)
    {
        const std::pair<std::string_view, Role> roles[] = {{"shift", Role::shift},
                                                           {"backspace", Role::backspace},
                                                           {"space", Role::space},
                                                           {"return", Role::enter},
                                                           {"hide", Role::hide}};
        const ScreenKeys* keys = keyboard().drawn_keys();
        if (!keys) throw DriveError("no keys are drawn");
        for (const ScreenKey& each : keys->keys()) {
            const auto role = std::ranges::find(roles, name, &std::pair<std::string_view, Role>::first);
            if (role != std::end(roles) ? each.role == role->second : to_lower(each.label) == name) return each;
        }
        throw DriveError("no key " + std::string(name));
    }

    /// Taps the keys named one after the other, split at blanks.
    void tap_keys(std::string_view names)
    {
        std::istringstream words{std::string(names)};
        for (std::string name; words >> name;) drive.tap(key(name).area.centre());
        drive.step();
    }

    Driver drive{phone_stage()};
    Ref<Listener> screen = create<Listener>();
};

TEST_F(ScreenKeyboard, ItsKeysTypeIntoTheBoxAndReturnPutsItAway)
{
    const struct {
        const char* keys;
        const char* typed;
    } cases[] = {
        {"c a t backspace", "Ca"}, {"shift c a", "ca"},      {"shift shift shift c a shift b", "CAb"},
        {"a space b", "A b"},      {"123 7 ! abc a", "7!a"},
    };
    for (const auto& [keys, typed] : cases) {
        SCOPED_TRACE(keys);
        const auto box = create<tb_normal_input>(640, 250, 0);
        open(box);
        tap_keys(keys);
        EXPECT_EQ(box->text, typed);
        EXPECT_TRUE(box->collect_text);
        // What she types stands above the keys, in the box's overlay.
        const std::vector<Label> labels = drive.labels();
        const auto shown = std::ranges::find(labels, std::string(typed), &Label::text);
        ASSERT_NE(shown, labels.end());
        EXPECT_LT(shown->area.bottom(), ScreenKeys::area().y);
        tap_keys("return");
        EXPECT_FALSE(keyboard().is_visible());
        EXPECT_FALSE(box->collect_text);
        box->destroy();
        drive.wait(0.5s);
    }
}

// As a phone's keys do, they start a text with a capital letter, also once backspace has emptied it, but never a
// password, nor a text that the box already holds.
TEST_F(ScreenKeyboard, ATextStartsWithACapital)
{
    const struct {
        const Type& type;
        const char* held;
        const char* keys;
        const char* typed;
    } cases[] = {
        {type_of<tb_normal_input>(), "", "m i a", "Mia"},       {type_of<tb_player_name>(), "", "m i a", "Mia"},
        {type_of<tb_normal_input>(), "", "m backspace i", "I"}, {type_of<tb_normal_input>(), "Mia", "space l", "Mia l"},
        {type_of<tb_password>(), "", "m i a", "mia"},
    };
    for (const auto& [type, held, keys, typed] : cases) {
        SCOPED_TRACE(std::string(type.name) + ": " + keys);
        const auto box = create(type, 640, 250, 0).as<p_btn_text_box>();
        box->text = held;
        open(box);
        tap_keys(keys);
        EXPECT_EQ(box->text, typed);
        box->destroy();
        drive.wait(0.5s);
    }
}

TEST_F(ScreenKeyboard, APressShowsTheKeyAndALiftElsewhereTypesWhereTheFingerIs)
{
    const auto box = create<tb_normal_input>(640, 250, 0);
    open(box);
    drive.press(key("c").area.centre());
    ASSERT_NE(keyboard().drawn_keys()->held(), nullptr);
    EXPECT_EQ(keyboard().drawn_keys()->held()->label, "C");
    drive.shot("screen_keys_held.png");
    EXPECT_EQ(box->text, "");
    drive.move(key("v").area.centre());
    drive.release(key("v").area.centre());
    drive.step();
    EXPECT_EQ(box->text, "V");
    EXPECT_EQ(keyboard().drawn_keys()->held(), nullptr);
}

// As on a phone, a held backspace goes on taking letters, and its lifting takes none more.
TEST_F(ScreenKeyboard, AHeldBackspaceRepeats)
{
    const auto box = create<tb_normal_input>(640, 250, 0);
    open(box);
    drive.type("abcdefghij");
    drive.press(key("backspace").area.centre());
    drive.wait(0.3s);
    EXPECT_EQ(box->text, "abcdefghij") << "not yet";
    drive.wait(0.5s);
    const int left = letter_count(box->text);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 9);
    drive.release(key("backspace").area.centre());
    drive.wait(0.5s);
    EXPECT_EQ(letter_count(box->text), left);
    tap_keys("backspace");
    EXPECT_EQ(letter_count(box->text), left - 1) << "a tap takes one";
}

TEST_F(ScreenKeyboard, EachKindOfBoxOpensOnItsOwnPage)
{
    const struct {
        const Type& type;
        ScreenKeys::Page page;
        const char* has;
        const char* lacks;
    } boxes[] = {
        {type_of<tb_normal_input>(), ScreenKeys::Page::letters, "q", "@"},
        {type_of<tb_player_name>(), ScreenKeys::Page::letters, "@", "1"},
        {type_of<tb_enter_pin>(), ScreenKeys::Page::digits, "0", "+"},
        {type_of<tb_phone_number>(), ScreenKeys::Page::phone, "+", "q"},
    };
    for (const auto& [type, page, has, lacks] : boxes) {
        SCOPED_TRACE(type.name);
        const auto box = create(type, 640, 250, 0).as<p_btn_text_box>();
        open(box);
        EXPECT_EQ(keyboard().drawn_keys()->page(), page);
        EXPECT_NO_THROW(key(has));
        EXPECT_THROW(key(lacks), DriveError);
        if (page != ScreenKeys::Page::letters) {
            tap_keys("1 2");
            EXPECT_EQ(box->text, "12");
        }
        box->destroy();
        drive.wait(0.5s);
    }
}

// The keys lie over a button of the game: a tap on them types and the button never hears of it, while a tap above
// them reaches the game as before: the first puts the keys and the overlay away, as a tap beside a box does.
TEST_F(ScreenKeyboard, ATapOnTheKeysReachesNoButtonUnderThem)
{
    const auto box = create<tb_normal_input>(640, 200, 0);
    const Vec2 on_keys = ScreenKeys::area().centre();
    const auto under =
        createButtonTargeted(on_keys.x, on_keys.y, layer_gui_elements, {screen, tapped}, {.size = {1200, 280}});
    const auto above = createButtonTargeted(640, 360, layer_gui_elements, {screen, tapped});
    open(box);
    tap_keys("g");
    drive.tap(on_keys);
    drive.wait(0.3s);
    EXPECT_TRUE(screen->events.empty());
    EXPECT_TRUE(keyboard().is_visible());
    EXPECT_TRUE(box->text.starts_with("G"));

    drive.tap(above);
    drive.wait(0.3s);
    EXPECT_FALSE(keyboard().is_visible());
    drive.tap(above);
    drive.wait(0.3s);
    EXPECT_EQ(screen->events, std::vector{tapped});
    drive.tap(under);
    drive.wait(0.3s);
    EXPECT_EQ(screen->events, (std::vector{tapped, tapped})) << "once the keys have gone";
}

TEST_F(ScreenKeyboard, TheBackKeyAndTheHideKeyPutOnlyTheKeysAway)
{
    const auto counter = create<BackCounter>();
    for (const bool by_back_key : {true, false}) {
        SCOPED_TRACE(by_back_key ? "back key" : "hide key");
        const auto box = create<tb_normal_input>(640, 250, 0);
        open(box);
        tap_keys("o k");
        if (by_back_key)
            drive.key(Key::back);
        else
            tap_keys("hide");
        drive.step();
        EXPECT_FALSE(keyboard().is_visible());
        EXPECT_EQ(keyboard().drawn_keys(), nullptr);
        EXPECT_FALSE(box->collect_text);
        EXPECT_EQ(box->text, "Ok");
        EXPECT_EQ(counter->backs, 0);
        box->destroy();
        drive.wait(0.5s);
    }
    drive.key(Key::back);
    EXPECT_EQ(counter->backs, 1) << "with no keys up, the back key is the game's";
}

// The physical keys type as well, so that a phone plugged into a keyboard, and every script, still can.
TEST_F(ScreenKeyboard, ThePhysicalKeysTypeBesideThem)
{
    const auto box = create<tb_normal_input>(640, 250, 0);
    open(box);
    // A physical letter also ends the capital that the drawn keys had ready.
    drive.type("h");
    drive.step();
    tap_keys("i");
    EXPECT_EQ(box->text, "hi");
}

// The whole start-up decides: a phone draws keys while a box is typed into, and a computer none.
TEST(ScreenKeyboardStart, APhoneDrawsItsKeysAndAComputerNone)
{
    for (const auto device : {LaunchOptions::Profile::pc, LaunchOptions::Profile::phone}) {
        const bool phone = device == LaunchOptions::Profile::phone;
        SCOPED_TRACE(phone ? "phone" : "pc");
        DriverOptions options;
        options.device = device;
        Driver drive(options);
        drive.wait(3s);
        // Opened as a tap opens it, whatever the front door shows over it.
        const auto box = create<tb_normal_input>(640, 250, layer_keyboard);
        drive.wait(0.3s);
        box->alarm[p_btn_text_box::open_keyboard] = 1;
        drive.step(2);
        ASSERT_TRUE(keyboard().is_visible());
        EXPECT_EQ(keyboard().drawn_keys() != nullptr, phone);
        // A text starts with a capital, so the keys stand shifted.
        const auto labels = drive.labels();
        EXPECT_EQ(std::ranges::count(labels, std::string("Q"), &Label::text), phone ? 1 : 0);
        drive.type("z");
        drive.step();
        EXPECT_EQ(box->text, "z");
    }
}

} // namespace
} // namespace wb
