/*
 * Checks the parental control on two levels: first the bare rules for stored secrets, waiting
 * times, new PINs and birthdays, then the panels, driven by taps and keys. The panel tests build
 * on one path: fill in the child's birthday, set a PIN with the parent's birthday, lock, and come
 * back through the PIN dialog, where repeated failures lead to a recovery by the parent's
 * birthday. The PIN, the recovery answer and the failure count belong to the device's record,
 * while the lock and the child's data belong to the account's. The fixture's helpers must run in
 * the order in which the panels open, since each acts on what is on screen.
 */
#include "screens/settings/gui_parental_control_ask_for_pin.hpp"
#include "screens/settings/gui_parental_control_settings.hpp"
#include "screens/settings/gui_parental_security.hpp"
#include "screens/settings/parental_rules.hpp"

#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "runtime/services.hpp"
#include "screens/settings/gui_new_settings.hpp"
#include "screens/social/fwd.hpp"
#include "support/full_disk.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace wb {
namespace {

// The digest function handed to secret_matches for the legacy form. Its output begins with
// "legacy:", so the salted and clear cases below cannot match by way of it.
std::string legacy(std::string_view text)
{
    return "legacy:" + std::string(text);
}

TEST(ParentalRules, ASecretMatchesInEachOfItsStoredForms)
{
    // The salt goes into the digest, so the right PIN with another salt must fail just as a wrong
    // PIN does. The stored text names its algorithm and does not contain the PIN.
    const std::string salted = parental_digest("1234", "pepper");
    EXPECT_EQ(stored_secret_form(salted), StoredSecret::salted);
    EXPECT_NE(salted.find("pbkdf2"), std::string::npos);
    EXPECT_EQ(salted.find("1234"), std::string::npos);
    EXPECT_TRUE(secret_matches(salted, "1234", "pepper", legacy));
    EXPECT_FALSE(secret_matches(salted, "1234", "salt", legacy));
    EXPECT_FALSE(secret_matches(salted, "1235", "pepper", legacy));
    // Two devices with the same PIN store different digests.
    EXPECT_NE(parental_digest("1234", new_parental_salt()), parental_digest("1234", new_parental_salt()));

    // Thirty-two letters count as the legacy form. The callback ignores its input and returns the
    // same letters, so the match shows that the stored text is compared with the callback's
    // output; the entry "x" and the empty salt play no part.
    const std::string old = std::string(32, 'a');
    EXPECT_EQ(stored_secret_form(old), StoredSecret::legacy);
    EXPECT_TRUE(secret_matches(old, "x", "", [](std::string_view) { return std::string(32, 'a'); }));

    // Four plain digits are a secret kept in the clear. They are compared as text and not as a
    // number, so "042" does not match "0042".
    EXPECT_EQ(stored_secret_form("0042"), StoredSecret::clear);
    EXPECT_TRUE(secret_matches("0042", "0042", "", legacy));
    EXPECT_FALSE(secret_matches("0042", "042", "", legacy));
    // An empty stored secret means that none is set, and it matches nothing, not even an empty
    // entry.
    EXPECT_FALSE(secret_matches("", "", "", legacy));
}

TEST(ParentalRules, EachRoundOfWrongTriesWaitsTwiceAsLong)
{
    // Failures come in rounds of three. The first two only use up tries; the third starts a wait
    // of 30 seconds and hands out three new tries for when it is over.
    Backoff backoff;
    EXPECT_EQ(backoff.tries_left(), 3);
    backoff.count_failure(1000);
    backoff.count_failure(1000);
    EXPECT_EQ(backoff.tries_left(), 1);
    EXPECT_EQ(backoff.wait_at(1000), 0);
    backoff.count_failure(1000);
    EXPECT_EQ(backoff.wait_at(1000), 30);
    EXPECT_EQ(backoff.tries_left(), 3);
    // The second round is counted from its own time, 2000, and waits 60 seconds, twice the first.
    for (int i = 0; i < 3; ++i) backoff.count_failure(2000);
    EXPECT_EQ(backoff.wait_at(2000), 60);
    // Thirty more failures are ten more rounds. Doubling 60 ten times would give 61440 seconds, so
    // the 3600 here is the upper limit of the wait.
    for (int i = 0; i < 30; ++i) backoff.count_failure(3000);
    EXPECT_EQ(backoff.wait_at(3000), 3600);
}

TEST(ParentalRules, ANewPinIsFourDigitsTypedTwice)
{
    struct Case {
        std::string pin, confirmation, problem;
    };
    // The length is checked before the confirmation, so an empty PIN beside a long confirmation
    // reports the length. "12a4" has four characters but not four digits and gets the same
    // message. An empty confirmation is not yet a mismatch, so "1234" alone is no problem.
    for (const Case& c : {Case{"1234", "1234", ""},
                          {"123", "", "pin_error_length"},
                          {"", "12345678901234567890", "pin_error_length"},
                          {"12a4", "12a4", "pin_error_length"},
                          {"1234", "4321", "pin_error_mismatch"},
                          {"1234", "", ""}})
        EXPECT_EQ(new_pin_problem(c.pin, c.confirmation), c.problem) << c.pin << " " << c.confirmation;
}

TEST(ParentalRules, AParentIsAnAdultBornOnARealDay)
{
    // A fixed today makes the age limit exact to the day: a parent born on 15 June 2008 turns
    // eighteen on it and passes, and one born a day later does not.
    const Today today{.year = 2026, .month = 6, .day = 15};
    struct Case {
        DateBoxes date;
        std::string message;
        bool clears_year = false;
    };
    // The message depends on how the date fails. One day short of eighteen gives birthday_error,
    // while the years 2009, 1899 and 2030 give parent_birthday_error; both empty the year box. A
    // day that the month does not have gives invalid_date and keeps the year: 29 February fails in
    // 1981 and passes in the leap year 1980.
    for (const Case& c : {Case{{"15", "6", "2008"}, ""},
                          {{"16", "6", "2008"}, "birthday_error", true},
                          {{"1", "12", "2009"}, "parent_birthday_error", true},
                          {{"1", "1", "1899"}, "parent_birthday_error", true},
                          {{"1", "1", "2030"}, "parent_birthday_error", true},
                          {{"31", "4", "1980"}, "invalid_date"},
                          {{"29", "2", "1981"}, "invalid_date"},
                          {{"29", "2", "1980"}, ""},
                          {{"32", "13", "1980"}, "date_days_error"},
                          {{"", "13", ""}, "date_months_error"}}) {
        // Boxes out of range are reported before the calendar is consulted, and the day before the
        // month: 32 and 13 together give the message for days. An empty day does not hide the
        // wrong month beside it.
        const DateProblem problem = parent_birthday_problem(c.date, today);
        EXPECT_EQ(problem.message, c.message) << c.date.joined();
        EXPECT_EQ(problem.clear_year, c.clears_year) << c.date.joined();
    }
    // Every box that is wrong is emptied, though only the first message shows.
    const DateProblem both = parent_birthday_problem({"32", "13", "1980"}, today);
    EXPECT_TRUE(both.clear_day && both.clear_month && !both.clear_year);
}

TEST(ParentalRules, AChildIsAtMostEighteenAndBornAlready)
{
    // On this day a child born on 1 January 2008 is eighteen and passes, and one born a year
    // earlier is nineteen and does not. 1 July 2026 is still ahead, and an unborn child gets the
    // same message as one too old.
    const Today today{.year = 2026, .month = 6, .day = 15};
    EXPECT_EQ(child_birthday_problem({"1", "1", "2008"}, today).message, "");
    EXPECT_EQ(child_birthday_problem({"1", "1", "2007"}, today).message, "birthday_error");
    EXPECT_EQ(child_birthday_problem({"1", "7", "2026"}, today).message, "birthday_error");
    EXPECT_EQ(child_birthday_problem({"31", "6", "2019"}, today).message, "invalid_date");
    // The first failure ends the check.
    const DateProblem first = child_birthday_problem({"0", "13", "2019"}, today);
    EXPECT_EQ(first.message, "date_days_error");
    // Month 13 is wrong too, but its box is kept, unlike in the parent's check, which marks both
    // boxes at once.
    EXPECT_FALSE(first.clear_month);
}

class Parental : public TownTest {
protected:
    // Does not wait for a particular panel, because the same tap leads to the settings panel or,
    // once the lock is on, to the PIN dialog. The caller waits for the one it expects.
    void open_parental_control()
    {
        drive.wait(1s);
        drive.tap<btn_open_settings>();
        drive.until<gui_new_settings>();
        drive.wait(1.2s);
        drive.tap_text(localizedString("parental_control"));
        drive.wait(1.5s);
    }

    void fill(Ref<p_btn_text_box> box, std::string_view text)
    {
        drive.tap(Ref<>(box));
        drive.wait(0.3s);
        // The box may hold an earlier entry, so it is emptied first with one backspace for each
        // byte, which is one for each digit. The length is read once, before the first key, so the
        // shrinking text does not shorten the loop.
        for (int left = static_cast<int>(box->text.size()); left > 0; --left) drive.key(Key::backspace);
        drive.type(text);
        drive.key(Key::enter);
        drive.wait(0.5s);
    }

    /// The boxes of that type, left to right and top to bottom.
    template <class Box>
    std::vector<Ref<p_btn_text_box>> boxes()
    {
        std::vector<Ref<p_btn_text_box>> found;
        for (Box* box : all<Box>()) found.emplace_back(box);
        // Pairs compare y first, so a box higher up comes first, and x decides only between boxes
        // of exactly the same height. The callers depend on this: index 0 of the PIN boxes is the
        // PIN and index 1 its confirmation.
        std::ranges::sort(found, [](auto a, auto b) { return std::pair{a->y, a->x} < std::pair{b->y, b->x}; });
        return found;
    }

    void fill_date(std::string_view day, std::string_view month, std::string_view year)
    {
        const auto dates = boxes<tb_numbers_only>();
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // still runs its next step.
        ASSERT_EQ(dates.size(), 3U);
        fill(dates[0], day);
        fill(dates[1], month);
        fill(dates[2], year);
    }

    void tap_box(std::string_view label)
    {
        // The label is a localisation key and is compared with the shown text, so the language
        // must be the one in which the panel was opened. The return ends the search at the first
        // match and keeps the failure below for a label not found.
        for (btn_checkbox* box : all<btn_checkbox>())
            if (box->txt == localizedString(label)) {
                drive.tap(Ref<>(box));
                return drive.wait(0.5s);
            }
        FAIL() << "no box " << label;
    }

    /// The yes of the dialog, in front of the panel's own tick.
    void answer_yes()
    {
        // A smaller depth is nearer to the front. The dialog's yes and the panel's tick are of the
        // same type, so the smallest depth picks the dialog's.
        btn_gui_yes* front = nullptr;
        for (btn_gui_yes* button : all<btn_gui_yes>())
            if (!front || button->depth < front->depth) front = button;
        ASSERT_TRUE(front);
        drive.tap(Ref<>(front));
    }

    // Taps by type alone, for when the panel's tick is the yes that is wanted. With a dialog over
    // the panel, answer_yes is the one to use.
    void confirm()
    {
        drive.tap<btn_gui_yes>();
        drive.wait(0.8s);
    }

    /// Waits for the message, looks at it, and answers it.
    void expect_message(std::string_view key)
    {
        drive.until_text(localizedString(key), 3s);
        drive.wait(1.2s);
        drive.key(Key::back);
        // The dialog has to be gone before the next step, since a tap or key sent earlier could
        // still go to it and not to the panel behind.
        drive.gone<p_gui_user_confirm>();
        drive.wait(1.2s);
    }

    // Goes from the panel to the PIN screen and back. The birthday 4/5/1985 given here is the
    // answer that the recovery test must repeat, so the two have to change together.
    void set_pin(std::string_view pin)
    {
        drive.tap_text(localizedString("set_pin"));
        drive.until<gui_parental_security>();
        drive.wait(1s);
        const auto pins = boxes<tb_enter_pin>();
        ASSERT_EQ(pins.size(), 2U);
        fill(pins[0], pin);
        fill(pins[1], pin);
        fill_date("4", "5", "1985");
        drive.shot("parental_pin_setup.png");
        confirm();
        drive.gone<gui_parental_security>();
        drive.until<gui_parental_control_settings>();
        drive.wait(1s);
    }

    void type_pin(std::string_view pin)
    {
        // The Enter at the end of fill is what submits the PIN; the dialog needs no further tap.
        // With no PIN box on screen, at() throws and the test fails there.
        fill(boxes<tb_enter_pin>().at(0), pin);
        drive.wait(0.4s);
    }

    std::string accounts_file() const
    {
        // Writes can still be waiting, so they are flushed before the file is read; otherwise it
        // could hold an older state.
        files().flush();
        std::ifstream in(drive.home() / "accounts.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Parental, AParentSetsAPinLocksTheChatAndTheSettings)
{
    open_parental_control();
    drive.until<gui_parental_control_settings>();
    drive.shot("parental_settings.png");
    // The child's birthday is still empty, so the confirmation is refused with a message and the
    // panel stays open to be filled in.
    confirm();
    expect_message("full_birthday_error");
    fill_date("1", "2", "2017");
    // The lock needs a PIN.
    tap_box("lock_parental");
    // Reads what the panel would save, not what is saved. The box is ticked, but the confirmation
    // below is refused because there is no PIN yet.
    ASSERT_TRUE(the<gui_parental_control_settings>().scp_parental_control_prepare_settings_for_saving().locked);
    confirm();
    expect_message("lock_error_no_pin");

    set_pin("2580");
    // The screen comes back with what the parent had entered, and the PIN is now to be changed.
    EXPECT_TRUE(drive.shows(localizedString("update_pin")));
    // The PIN screen took the panel's place in between, so the birthday and the tick must have
    // been carried across. The date is written day first and without padding.
    ParentalSettings shown = the<gui_parental_control_settings>().scp_parental_control_prepare_settings_for_saving();
    EXPECT_EQ(shown.child_birthday, "1/2/2017");
    EXPECT_TRUE(shown.locked);
    // The PIN screen stores both secrets itself. They are already in the device's record here,
    // before the panel has been confirmed.
    const DeviceAccounts device = device_accounts();
    EXPECT_EQ(stored_secret_form(device.parental_control_pin), StoredSecret::salted);
    EXPECT_EQ(stored_secret_form(device.parental_control_security_question), StoredSecret::salted);
    // Nowhere in the clear as a value of its own: a digest, a salt or a time may hold the digits by chance.
    EXPECT_FALSE(std::regex_search(accounts_file(), std::regex("(^|[^0-9A-Za-z+/=])2580($|[^0-9A-Za-z+/=])")));

    tap_box("female");
    // The record read below shows which switch this was: the chat ends up off, while fb_enabled
    // stays on.
    drive.tap<btn_checkbox_switch>();
    drive.wait(0.5s);
    drive.shot("parental_settings_filled.png");
    confirm();
    drive.gone<gui_parental_control_settings>();
    const AccountRecord record = current_account();
    EXPECT_TRUE(record.parental_lock.locked);
    EXPECT_FALSE(record.parental_lock.chat_enabled);
    EXPECT_EQ(record.parental_lock.gender, "f");
    EXPECT_EQ(record.parental_lock.child_birth_date, "1/2/2017");
    EXPECT_TRUE(record.parental_lock.fb_enabled);

    drive.wait(1.5s);
    // Run from the town with the settings closed, so the message shows that the lock also acts
    // outside the settings window.
    drive.run_script("action 55");
    drive.until_text(localizedString("chat_disabled_in_parental"), 5s);
    drive.wait(1.2s);
    drive.shot("parental_chat_locked.png");
    drive.key(Key::back);
    drive.gone<p_gui_user_confirm>();

    // Locked: the PIN comes first.
    drive.wait(1s);
    open_parental_control();
    drive.until<gui_parental_control_ask_for_pin>();
    drive.wait(0.6s);
    drive.shot("parental_pin_check.png");
    type_pin("2580");
    drive.gone<gui_parental_control_ask_for_pin>();
    drive.until<gui_parental_control_settings>();
}

TEST_F(Parental, ThePanelsButtonsStandApart)
{
    open_parental_control();
    drive.until<gui_parental_control_settings>();
    drive.wait(1s);
    std::vector<std::pair<std::string, Rect>> shown;
    // The panel's own, in front of it; the town's buttons wait behind.
    for (btn_parent* button : all<btn_parent>())
        if (button->visible && button->depth < the<gui_parental_control_settings>().depth)
            shown.emplace_back(button->type().name, drive.box(*button));
    // The pair loop would pass with nothing to compare, so a minimum number of buttons is required
    // first.
    ASSERT_GE(shown.size(), 8U) << drive.dump();
    // The inner index starts one further on, so each pair is compared once and no button with
    // itself: eight buttons give 28 pairs.
    for (std::size_t one = 0; one < shown.size(); ++one)
        for (std::size_t other = one + 1; other < shown.size(); ++other)
            EXPECT_FALSE(shown[one].second.overlaps(shown[other].second))
                << shown[one].first << " and " << shown[other].first << "\n"
                << drive.dump();
}

TEST_F(Parental, ThePanelsLabelsStandWholeInEachLanguage)
{
    // Each round sets the language before opening the panel, because the way there looks its label
    // up in the current language, and closes the panel again so that the next round starts from
    // the town.
    for (const char* language : {"en", "es", "pt", "my", "bn", "te", "vi", "id", "ne", "hi"}) {
        scp_set_lang(language);
        open_parental_control();
        drive.until<gui_parental_control_settings>();
        drive.wait(1s);
        EXPECT_THAT(crowded_labels(drive, the<gui_parental_control_settings>()), testing::IsEmpty()) << language;
        // The Indonesian "Perempuan" shrank under its circle beside "Laki-laki" and "Lainnya".
        const auto labels = drive.labels();
        for (const char* key : {"male", "female", "others"}) {
            const std::string text = localizedString(key);
            // The circle and its label are found by the same translated text. Both searches are
            // checked against their ends before the iterators are used.
            const auto circles = all<btn_checkbox>();
            const auto circle = std::ranges::find(circles, text, &btn_checkbox::txt);
            ASSERT_NE(circle, circles.end()) << language << " " << text;
            const auto label = std::ranges::find(labels, text, &Label::text);
            ASSERT_NE(label, labels.end()) << language << " " << text;
            // A label that does not fit is drawn smaller, so its height shows whether it was
            // shrunk. If a full line at the button's size were 40 units high, the label would have
            // to reach 38.
            EXPECT_GE(label->area.height, 0.95 * line_height({.size = (*circle)->text_size}))
                << language << " " << text;
        }
        drive.key(Key::back);
        drive.gone<gui_parental_control_settings>(3s);
    }
    scp_set_lang("en");
}

TEST_F(Parental, WrongPinsAreCountedOverARestartAndLeadToTheRecovery)
{
    open_parental_control();
    // The birthday has to come first, because the panel refuses to be confirmed without it.
    fill_date("1", "2", "2017");
    set_pin("2580");
    tap_box("lock_parental");
    confirm();
    drive.gone<gui_parental_control_settings>();

    drive.wait(1s);
    open_parental_control();
    drive.until<gui_parental_control_ask_for_pin>();
    drive.wait(0.6s);
    type_pin("1111");
    // One failure out of the round's three leaves two tries, and the message begins with that
    // number.
    drive.until_text("2 " + localizedString("more_tries"), 3s);
    drive.wait(1.2s);
    drive.shot("parental_pin_wrong.png");
    // The dialog stands where the panel does, and nothing of the panel peeks out round it.
    EXPECT_FALSE(drive.shows(localizedString("parental_control")));
    // The panel's close button is out of sight while the message stands, and visible again once it
    // is answered.
    EXPECT_TRUE(std::ranges::none_of(all<btn_settings_close>(), &Object::visible));
    drive.key(Key::back);
    drive.wait(1.5s);
    EXPECT_TRUE(drive.shows(localizedString("parental_control")));
    EXPECT_TRUE(std::ranges::all_of(all<btn_settings_close>(), &Object::visible));

    drive.restart();
    reach_town(drive);
    open_parental_control();
    drive.until<gui_parental_control_ask_for_pin>();
    // A new dialog after a restart would begin with three tries if the count lived in memory only.
    // It shows two, so the failure was stored.
    EXPECT_EQ(the<gui_parental_control_ask_for_pin>().tries, 2);
    drive.wait(0.6s);
    type_pin("2222");
    expect_message("incorrect_pin");
    // The third failure ends the round. It brings the offer to reset the PIN in place of the plain
    // message, and starts the first wait of 30 seconds.
    type_pin("3333");
    drive.until_text(localizedString("pin_reset"), 3s);
    drive.wait(1.2s);
    // Declined, the PIN waits before it is heard again, even the right one.
    drive.tap<btn_gui_no>();
    drive.gone<gui_parental_control_ask_for_pin>();
    // The settings window comes back.
    drive.until<gui_new_settings>();
    drive.wait(1.5s);
    drive.tap_text(localizedString("parental_control"));
    drive.until<gui_parental_control_ask_for_pin>();
    drive.wait(1.5s);
    // This is the right PIN. Only some seconds have passed since the third failure, well inside
    // the 30, so the answer is the waiting message and the dialog stays.
    type_pin("2580");
    drive.until_text(localizedString("parental_wait_minute"), 3s);
    drive.wait(1.2s);
    drive.key(Key::back);
    drive.wait(1.5s);
    EXPECT_TRUE(exists<gui_parental_control_ask_for_pin>());

    // Just longer than the first round's 30 seconds, so PINs are heard again. The three failures
    // that follow make up the second round.
    drive.wait(31s);
    type_pin("4444");
    expect_message("incorrect_pin");
    type_pin("5555");
    expect_message("incorrect_pin");
    type_pin("6666");
    drive.until_text(localizedString("pin_reset"), 3s);
    drive.wait(1.2s);
    answer_yes();
    drive.wait(1.5s);
    drive.shot("parental_recovery.png");
    // The recovery answers are counted apart from the PINs. Six wrong PINs would mean a wait of 60
    // seconds, yet these dates are heard at once, and after three wrong ones 31 seconds are
    // enough.
    fill_date("4", "5", "1984");
    confirm();
    expect_message("pin_reset_wrong_answer");
    // The answer must be given as it was first typed: "04" is refused although it means the same
    // day as the "4" that was entered with the PIN.
    fill_date("04", "5", "1985");
    confirm();
    expect_message("pin_reset_wrong_answer");
    fill_date("5", "5", "1985");
    confirm();
    // Three wrong answers make the next one wait too.
    drive.until_text(localizedString("parental_wait_minute"), 3s);
    drive.wait(1.2s);
    drive.key(Key::back);
    drive.wait(31s);
    fill_date("4", "5", "1985");
    confirm();
    drive.until<gui_parental_security>();
    // The right answer also clears the count of wrong PINs, so the new PIN starts with no wait
    // left over.
    EXPECT_EQ(device_accounts().parental_pin_failures, 0);
}

TEST_F(Parental, AnOldPinInTheClearStillOpensAndIsStoredAsADigest)
{
    // Written straight into the records, because the PIN screen would store a salted digest and
    // not a PIN in the clear.
    change_device_accounts([](DeviceAccounts& device) { device.parental_control_pin = "0042"; });
    change_current_account([](AccountRecord& record) { record.parental_lock.locked = true; });
    // The player has already loaded its account data and must read it again to know of the lock.
    the<_player>().read_xml_account_data(the<_player>().i_acc_displayed);
    open_parental_control();
    drive.until<gui_parental_control_ask_for_pin>();
    drive.wait(0.6s);
    // The leading zeros count here too, as in the rule for secrets in the clear.
    type_pin("042");
    expect_message("incorrect_pin");
    type_pin("0042");
    drive.until<gui_parental_control_settings>();
    // Typing the right PIN replaced the clear text in the record with a salted digest.
    EXPECT_EQ(stored_secret_form(device_accounts().parental_control_pin), StoredSecret::salted);
}

TEST_F(Parental, ALockThatCannotBeWrittenIsToldAndTheScreenStays)
{
    open_parental_control();
    drive.until<gui_parental_control_settings>();
    fill_date("1", "2", "2017");
    drive.tap<btn_checkbox_switch>();
    {
        // A full disk, since a folder without rights would stop only this thread, not the one that writes.
        const FullDisk full;
        // The confirmation and its message must both fall inside this block, while the disk is
        // full. The block ends before the screenshot, which has to be written to the disk as well.
        confirm();
        drive.until_text(localizedString("parental_not_saved"), 3s);
    }
    drive.shot("parental_not_saved.png");
    EXPECT_TRUE(exists<gui_parental_control_settings>());
}

} // namespace
} // namespace wb
