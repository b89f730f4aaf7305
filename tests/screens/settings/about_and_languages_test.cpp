/*
 * Drives the language grid, the credits and the choice of voices and microphones through simulated
 * taps, drags and wheel turns, then compares the objects' state and the shown text with what is
 * expected. One plain test parses credits from an XML string and needs no town. The others share a
 * fixture that walks from the town to a named tab, and from the general tab on to the devices and
 * voices. Windows and pages move as they open and turn, so the waits between an action and its
 * check are part of each test.
 */
#include "screens/settings/credits.hpp"
#include "screens/settings/gui_credit.hpp"
#include "screens/settings/gui_new_select_language.hpp"
#include "screens/settings/gui_simple_window.hpp"

#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/scratch_folder.hpp"
#include "platform/speech/neural/ear_model.hpp"
#include "runtime/values.hpp"
#include "screens/settings/gui_new_settings.hpp"
#include "speech/_STT_PC.hpp"
#include "speech/_TTS_PC.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/language/btn_flag_lang.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

TEST(CreditsFile, EntriesRunUntilTheFirstGapAndEmptyNamesDrop)
{
    // The second entry_ after the first two has no job_title, and that is the gap: reading stops
    // at entry_2, so the complete entry_3 is not read and two entries remain. The names "Ana,,Bo,"
    // split at the commas into pieces of which two are empty, leaving Ana and Bo.
    const Xml file = xml_from_text(R"(<root><credit><title>Us</title>
        <entry_0><alignment>center</alignment><job_title>Art</job_title><person_name>Ana,,Bo,</person_name></entry_0>
        <entry_1><alignment>left</alignment><job_title>Code</job_title><person_name>Cy</person_name></entry_1>
        <entry_2><alignment>left</alignment><person_name>Di</person_name></entry_2>
        <entry_3><alignment>left</alignment><job_title>Late</job_title><person_name>Ed</person_name></entry_3>
        </credit></root>)");
    const Credits credits = read_credits(file);
    EXPECT_EQ(credits.title, "Us");
    ASSERT_EQ(credits.entries.size(), 2U);
    EXPECT_EQ(credits.entries[0].names, (std::vector<std::string>{"Ana", "Bo"}));
    EXPECT_FALSE(credits.entries[1].centred);
    // A title with no entry_0 is still a valid credit, with an empty list.
    EXPECT_TRUE(read_credits(xml_from_text("<root><credit><title>Alone</title></credit></root>")).entries.empty());
}

class AboutAndLanguages : public TownTest {
protected:
    // The label is a localisation key. The tab is found by the text it shows, which is the
    // translation in capitals, so a test that changes the language must do so before this call.
    void open_tab(std::string_view label)
    {
        drive.wait(1s);
        drive.tap<btn_open_settings>();
        drive.until<gui_new_settings>();
        drive.wait(1.2s);
        drive.tap_text(to_upper(localizedString(label)));
        drive.wait(1s);
    }

    /// The computer's microphones and voices, from the general settings.
    void open_devices_and_voices()
    {
        open_tab("general");
        // This control is found by its action number, so the step does not depend on the language.
        // The lambda gives null when no button carries that number.
        drive.tap(Ref<>([] {
            for (btn_parent* button : all<btn_parent>())
                if (button->action_id == gui_new_settings::devices_and_voices) return button;
            return static_cast<btn_parent*>(nullptr);
        }()));
        drive.until<gui_simple_window>();
        drive.wait(0.5s);
    }

    std::vector<std::string> flags_shown() const
    {
        std::vector<std::string> codes;
        // The flags of a page just left may still exist while they implode, so they are skipped.
        // The tests compare the rest in order as well as in content.
        for (btn_flag_lang* flag : all<btn_flag_lang>())
            if (!flag->is_imploding) codes.push_back(flag->lang_code);
        return codes;
    }
};

TEST_F(AboutAndLanguages, TheSettingsOfferTheWholeLanguagesSixAPage)
{
    open_tab("general");
    // Ten languages at six a page make two pages: six codes here, and the other four after the
    // wheel turns.
    EXPECT_EQ(the<gui_new_select_language>().page_count(), 2);
    EXPECT_EQ(flags_shown(), (std::vector<std::string>{"en", "es", "pt", "my", "bn", "te"}));
    drive.shot("settings_languages.png");
    // The middle of the flags' boxes, between the highest top and the lowest bottom.
    const auto middle = [&] {
        // Top and bottom start at the opposite ends of the view, so the first flag replaces both.
        double top = interface_view.height, bottom = 0;
        for (const btn_flag_lang* flag : all<btn_flag_lang>()) {
            top = std::min(top, drive.box(*flag).y);
            bottom = std::max(bottom, drive.box(*flag).bottom());
        }
        return (top + bottom) / 2;
    };
    // Measured before the turn, because the lambda looks at the flags that exist when it is
    // called. It does not skip imploding ones as flags_shown does, so the second call needs the
    // wait after the wheel.
    const double full_page = middle();
    drive.wheel(-1);
    drive.wait(1s);
    EXPECT_EQ(flags_shown(), (std::vector<std::string>{"vi", "id", "ne", "hi"}));
    EXPECT_NEAR(middle(), full_page, 1) << "the last page's two rows stand in the middle of the grid";
    drive.shot("settings_languages_2.png");
}

TEST_F(AboutAndLanguages, ADragTurnsOnePageOfLanguagesHoweverLongItIsHeld)
{
    drive.wait(1s);
    const auto grid = create<gui_new_select_language>(screen_centre, layer_modals);
    // One row and one column put a single flag on a page, so ten languages make ten pages and each
    // turn changes the one code shown. Pages count from 1.
    grid->max_row = grid->max_col = 1;
    grid->use_background = true;
    drive.wait(1s);
    const int pages = grid->page_count();
    ASSERT_EQ(pages, 10) << "one flag a page";
    EXPECT_EQ(grid->cur_page, 1);
    drive.shot("languages_grid_1.png");
    // The finger travels 100 units in two seconds, which is many frames. A grid that turned in
    // each frame of the movement would be past page 2 by the end.
    drive.drag(screen_centre + Vec2{0, 40}, screen_centre - Vec2{0, 60}, 2s);
    drive.wait(0.5s);
    EXPECT_EQ(grid->cur_page, 2) << "a long drag turns one page, not one a frame";
    EXPECT_EQ(flags_shown(), std::vector<std::string>{"es"});
    // From page 2 there are eight turns left to page 10, but the loop makes nine, for turn 2 to
    // 10. The last drag therefore pulls against the end and must change nothing.
    for (int turn = 2; turn <= pages; ++turn) {
        drive.drag(screen_centre + Vec2{0, 40}, screen_centre - Vec2{0, 60});
        drive.wait(0.5s);
    }
    EXPECT_EQ(grid->cur_page, pages) << "the last page stays the last";
    // A positive wheel step goes back, here from page 10 to page 9.
    drive.wheel(1);
    drive.wait(0.3s);
    EXPECT_EQ(grid->cur_page, pages - 1);
    EXPECT_EQ(global().lang, "en") << "the finger that turns a page picks no flag";
    drive.shot("languages_grid_2.png");
}

TEST_F(AboutAndLanguages, TheAboutTabShowsTheCreditsWhichScroll)
{
    open_tab("about");
    drive.until<gui_credit>();
    drive.wait(0.5s);
    drive.shot("settings_about.png");
    EXPECT_TRUE(drive.shows("Fluent Emoji by Microsoft"));
    gui_credit& credits = the<gui_credit>();
    // The limit must be above zero, or the comparison after the loop would hold without any
    // scrolling.
    ASSERT_GT(credits.scroll_limit(), 0);
    // One notch a frame for sixty frames has to bring the scroll to its limit and hold it there; a
    // scroll that ran past would fail the equality below.
    for (int i = 0; i < 60; ++i) {
        drive.wheel(-1);
        drive.step();
    }
    EXPECT_EQ(credits.scroll, credits.scroll_limit());
    drive.shot("settings_about_scrolled.png");
    drive.tap_text(to_upper(localizedString("general")));
    drive.gone<gui_credit>();
}

TEST_F(AboutAndLanguages, TheCreditsNameTheJobsInTheLearnersLanguage)
{
    // Set before the tab is opened, since open_tab looks the label up in the current language.
    scp_set_lang("hi");
    open_tab("about");
    drive.until<gui_credit>();
    drive.wait(0.5s);
    drive.shot("settings_about_hi.png");
    EXPECT_TRUE(drive.shows("बनाने वाले"));
    EXPECT_TRUE(drive.shows("Wordborough की टीम"));
    EXPECT_FALSE(drive.shows("Made by"));
    EXPECT_TRUE(drive.shows("Microsoft के Fluent Emoji")) << "a name with words of its own is said in her language";
    EXPECT_FALSE(drive.shows("Fluent Emoji by Microsoft"));
    EXPECT_TRUE(drive.shows("Quicksand")) << "a name that is no text stays as it is written";
}

TEST_F(AboutAndLanguages, APcPicksTheVoiceItSpeaksWithOffline)
{
    open_devices_and_voices();
    drive.shot("settings_devices.png");
    // The second voice is the one picked, so there must be at least two. Picking the first could
    // not be told from a default that happened to be the first.
    const std::vector<std::string> voices = the<_TTS_PC>().m_PC_TTS_Available_Voices;
    ASSERT_GT(voices.size(), 1U);
    drive.tap_text(voices[1]);
    drive.wait(0.5s);
    EXPECT_EQ(the<_TTS_PC>().m_PC_TTS_Voice, voices[1]);
    const std::vector<std::string> microphones = the<_STT_PC>().input_devices;
    // A machine may have no microphone, and then this part is skipped instead of failing.
    if (!microphones.empty()) {
        drive.tap_text(microphones.back());
        drive.wait(0.5s);
        EXPECT_EQ(the<_STT_PC>().input_device, microphones.back());
    }
    drive.key(Key::back);
    drive.wait(0.8s);
}

TEST_F(AboutAndLanguages, TheSpeechSettingsSayWhyTheListeningIsTheSimplerOne)
{
    const ScratchFolder cache;
    // The cache is a fresh scratch folder and the hub is told to stay offline, so the model can
    // come neither from the disk nor from the network.
    auto model = std::make_shared<EarModel>(ModelHub{.cache = cache.path(), .offline = true});
    model->prepare();
    // The result is dropped. The call gives the preparation up to ten seconds to come to its end
    // before the window reads the state of the model.
    model->model(std::chrono::seconds(10));
    platform().speech->ear_model = model;
    open_devices_and_voices();
    drive.shot("settings_devices_listening_offline.png");
    EXPECT_TRUE(drive.shows(localizedString("ear_model_offline")));
    drive.key(Key::back);
    drive.wait(0.8s);
    // The platform shares ownership of the model, so it is taken off again once the window has
    // closed. The scratch folder was declared before the model and so outlives this function's own
    // reference to it.
    platform().speech->ear_model = nullptr;
}

} // namespace
} // namespace wb
