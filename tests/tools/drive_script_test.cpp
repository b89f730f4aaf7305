/*
 * Runs drive scripts and checks what they report: that a failing command raises a DriveError with
 * its line and cause, and, in a town, that a text is found by its key in the current language and
 * that speech is listed.
 */
#include "data/localisation/localisation.hpp"
#include "speech/voice.hpp"
#include "support/learner.hpp"
#include "support/stage.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <sstream>

namespace wb {
namespace {

TEST(DriveScript, AFailureNamesItsLine)
{
    // Listener is a known type with no object here, so waiting for it and tapping it fail
    // otherwise than the misspelt name does.
    const std::pair<const char*, const char*> cases[] = {
        {"dance", "no such command"},
        {"wait soon", "not a number"},
        {"wait 1 2", "too many"},
        {"until Lisstener", "no type"},
        {"until Listener 1", "in vain"},
        {"tap \"Nobody\"", "not on the screen"},
        {"tap Listener", "no visible"},
        {"key hyper", "no key"},
        {"tap \"{no_such_key}\"", "no text of the key"},
    };
    Driver drive{empty_stage()};
    for (const auto& [line, complaint] : cases) {
        EXPECT_THAT([&] { drive.run_script(std::string("# A comment\nwait 0.1\n") + line); },
                    testing::ThrowsMessage<DriveError>(
                        testing::AllOf(testing::StartsWith("line 3"), testing::HasSubstr(complaint))));
    }
}

class DriveInTown : public TownTest {};

TEST_F(DriveInTown, TapsATextByItsKeyInTheLanguageInForceAndHearsWhatTheGameSaid)
{
    scp_set_lang("es");
    drive.wait(1s);
    drive.run_script("tap btn_open_settings\nuntil gui_new_settings\nwait 1.2\ntap \"{^general}\"\nwait 1");
    EXPECT_THROW(drive.run_script(fmt::format("tap \"{}\"", localizedString_en("advance_setting"))), DriveError)
        << "the button is named in Spanish";
    drive.run_script("tap \"{advance_setting}\"\nuntil gui_voice_advance_setting");

    std::ostringstream heard;
    // Takes what was said before, so that the next said lists only "cat" and counts 1, and the one
    // after it counts 0.
    drive.run_script("said", heard);
    forceVoice("cat");
    drive.step();
    drive.run_script("said\nsaid", heard);
    EXPECT_THAT(heard.str(), testing::EndsWith("said en-us \"cat\"\nsaid 1\nsaid 0\n"));
}

} // namespace
} // namespace wb
