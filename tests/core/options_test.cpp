/*
 * Follows the device's settings from Options.ini into the globals and back, and checks that these
 * gate the sound. Most tests write a file, restart the Driver so that it is read again, and then
 * look at the globals, the options or the file itself. A learner's own sound setting is kept apart
 * from the device's.
 */
#include "core/options.hpp"

#include "art/kit.hpp"
#include "art/music.hpp"
#include "core/_music.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "drive/scratch_folder.hpp"
#include "platform/files.hpp"
#include "support/front_door.hpp"
#include "support/learner.hpp"
#include "support/stage.hpp"

#include <fstream>

namespace wb {
namespace {

// Runs scp_ini_read as the start of the room, so each restart reads the options without going
// through the whole start of the game.
class DeviceOptions : public testing::Test {
protected:
    void start_with(std::string_view file)
    {
        files().write("Options.ini", file);
        drive.restart();
    }

    Driver drive{{.room_start = scp_ini_read}};
};

TEST_F(DeviceOptions, SurviveARestartWithTheKeysThatAPersonWrote)
{
    EXPECT_TRUE(global().isFirstLaunch);
    start_with("[SYS]\nisFirst=0\nserver=https://school.example/\n[DEBUG]\nCheat=\"1.000000\"\n");
    // Set on the options, not on the globals: the value must pass through saveGame and the restart
    // to show up in global().music.
    options().Music = false;
    options().Color_Mode = 1;
    saveGame();
    drive.restart();
    EXPECT_FALSE(global().isFirstLaunch);
    EXPECT_FALSE(global().music);
    EXPECT_TRUE(global().super_code);
    EXPECT_EQ(options().Color_Mode, 1);
    EXPECT_EQ(options().server, "https://school.example/");
}

// A learner's own sound lasts while she plays; the file keeps the device's, with which the front door plays.
TEST(DeviceSound, AParentsSilenceInTheFileOutlastsTheFirstLearner)
{
    // Declared before the Driver, so the folder is destroyed after it. The file must also be in
    // place before the Driver starts.
    const ScratchFolder home;
    std::ofstream(home.path() / "Options.ini") << "[AUDIO]\nSFX=0\nMusic=0\n";
    Driver drive{{.home = home.path()}};
    reach_front_door(drive);
    EXPECT_FALSE(global().fx || global().music);
    start_in_town(drive);
    EXPECT_TRUE(global().fx && global().music) << "one who never chose has the sound on";
    // Saved while the learner's sound is on, which is the moment when her setting could overwrite
    // the device's zeros.
    saveGame();
    drive.restart();
    reach_town(drive);
    const std::string kept = files().read("Options.ini").value_or("");
    EXPECT_TRUE(contains_text(kept, "SFX=0") && contains_text(kept, "Music=0")) << kept;
}

TEST_F(DeviceOptions, ADamagedFileIsKept)
{
    // The last section name is cut short. The whole file is then given up, so the readable Music=0
    // does not count and music is on by default.
    start_with("[AUDIO]\nMusic=0\n[SY");
    EXPECT_TRUE(global().music);
    EXPECT_EQ(files().read("Options.ini.kept-1"), "[AUDIO]\nMusic=0\n[SY");
}

TEST_F(DeviceOptions, GateEffectsAndMusic)
{
    EXPECT_TRUE(fxPlay(snd::click, {.min_gap = 1s}).playing());
    // The repeat comes within the one-second gap and is refused.
    EXPECT_FALSE(fxPlay(snd::click, {.min_gap = 1s}).playing());
    global().fx = false;
    // A different sound, so the gap set for the click cannot be what silences it.
    EXPECT_FALSE(fxPlay(snd::pop).playing());

    create<_music>();
    drive.step();
    EXPECT_TRUE(is_playing(snd::music_welcome));
    global().show_login = false;
    drive.step();
    EXPECT_FALSE(is_playing(snd::music_welcome));
    EXPECT_TRUE(global().bgm.playing());
    global().music = false;
    drive.step();
    EXPECT_FALSE(is_playing(snd::music_morning) || is_playing(snd::music_afternoon));
}

} // namespace
} // namespace wb
