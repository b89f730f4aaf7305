/*
 * Starts the whole game on a virtual device and follows it from the splash to the front door, the
 * screen where a learner is added or chosen. The first tests cover the splash, the unpacking and
 * the language, the next ones damaged or missing files in the home folder, and the last group what
 * a server may answer. State carries over a restart through the files, so a test that changes one
 * restarts the Driver to see the effect. Server answers are set before the start that asks for
 * them.
 */
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "app/_startup.hpp"
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "data/packages/_package.hpp"
#include "data/packages/package_store.hpp"
#include "drive/virtual_device.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "runtime/values.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_add_profile.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/tutorial/gui_prologue.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/learner.hpp"
#include "support/online.hpp"
#include "support/practice_window.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/fwd.hpp"

namespace wb {
namespace {

TEST(StartUp, TheFirstStartUnpacksEverythingAndReachesTheFrontDoor)
{
    // Without options the Driver runs the real start, not an empty stage.
    Driver drive;
    drive.wait(3s);
    drive.shot("splash.png");
    reach_front_door(drive, 2s);
    EXPECT_TRUE(exists<gui_profile_terminal>());
    EXPECT_TRUE(the<_package>().package_extracted);
    EXPECT_EQ(the<_package>().packages_left, 0);
    const std::vector<std::string> packages = package_names();
    EXPECT_EQ(packages.size(), 6U);
    // The overall flags could be set with a package left out, so each package's own mark is
    // checked as well.
    for (const std::string& name : packages)
        EXPECT_EQ(xml_int(the<_meta>().file_versions, "root.R1.packages." + name + ".verified"), 1) << name;
    EXPECT_EQ(device_accounts().package_extracted, 1);
}

TEST(StartUp, TheFrontDoorStandsReadyTheMomentTheSplashEnds)
{
    Driver drive;
    drive.gone<_splash>(10s);
    // In that very frame: the bare backdrop is never shown between the two.
    ASSERT_TRUE(exists<gui_add_profile>());
    EXPECT_EQ(the<gui_profile_terminal>().image_alpha, 1);
    // One step lets the window take its place; comparing that place with the one two seconds later
    // shows that it does not slide in.
    drive.step();
    const Vec2 first{the<gui_add_profile>().x, the<gui_add_profile>().y};
    drive.wait(2s);
    EXPECT_EQ(first, (Vec2{the<gui_add_profile>().x, the<gui_add_profile>().y}));
    EXPECT_TRUE(drive.shows(localizedString("new_login_text"))) << "the guide's box holds her line";
}

TEST(StartUp, WhatTheSplashCoversIsNotDrawnUntilItGoes)
{
    Driver drive;
    drive.wait(1s);
    // The foreground must already exist; otherwise the missing text would only show that it had
    // not been made yet.
    ASSERT_TRUE(exists<obj_mm_foreground>());
    EXPECT_FALSE(drive.shows(localizedString("copy")));
    drive.gone<_splash>(10s);
    EXPECT_TRUE(drive.shows(localizedString("copy")));
}

TEST(StartUp, TheSplashShowsForItsTimeEvenWhenFramesComeLate)
{
    struct Case {
        Seconds held_up; ///< Between the first frame and the second, as a busy machine or the unpacking may.
        Seconds still_there_after;
        Seconds gone_after;
    };
    // Both cases bracket the same 4.5 seconds or so. Without a delay the splash stands at 4.4 and
    // is gone at 4.6; after 3 seconds held up it stands at 4.35 and is gone at 4.55. Counting
    // frames instead of time would make it last about 3 seconds longer in the second case.
    for (const Case held : {Case{0s, 4.4s, 4.6s}, Case{3s, 1.35s, 1.55s}}) {
        Driver drive;
        drive.step();
        // Moves the clock without running a frame, so the next frame finds the whole delay at
        // once.
        drive.device().advance(held.held_up.count());
        drive.wait(held.still_there_after);
        EXPECT_TRUE(exists<_splash>()) << held.held_up.count();
        drive.wait(held.gone_after - held.still_there_after);
        EXPECT_FALSE(exists<_splash>()) << held.held_up.count();
    }
}

TEST(StartUp, TheFrontDoorThatStandsAtOnceTakesATapAsSoonAsItsButtonsUnlock)
{
    Driver drive;
    drive.until<gui_add_profile>(10s);
    // Waits exactly the unlock time, so a lock that began any later than the window would swallow
    // the tap.
    drive.wait(button_first_unlock);
    drive.tap_text(localizedString("new"));
    drive.until<gui_prologue>(3s);
}

TEST(StartUp, SpeaksTheDevicesLanguage)
{
    Driver drive;
    // Set before the first frame runs, so the start finds it when it picks a language.
    drive.device().language_code = "es";
    reach_front_door(drive);
    drive.until_text("Nueva ciudad");
    drive.wait(2s);
    drive.shot("front_door_es.png");
}

TEST(StartUp, OnlyADeviceWithoutAccountsIsANewInstallation)
{
    Driver drive;
    reach_front_door(drive);
    EXPECT_TRUE(global().isFirstLaunch);
    // From here on a registry with one account exists, and that alone must settle that this is no
    // new installation, even where the options say isFirst=1.
    store_account(4'242, "Ana");
    const std::string registry = files().read("accounts.xml").value();
    // Lost, emptied, cut short, or written by hand as the README invites.
    for (const std::string options : {"", "[SYS]\nisFi", "[AUDIO]\nMusic=0\n", "[SYS]\nisFirst=1\n", "none"}) {
        // "none" is a marker for removing the file; the other texts are written as its content.
        options == "none" ? files().remove("Options.ini") : files().write("Options.ini", options);
        drive.restart();
        reach_front_door(drive);
        EXPECT_EQ(scp_get_number_of_accounts(), 1) << options;
        EXPECT_FALSE(global().isFirstLaunch) << options;
        EXPECT_EQ(files().read("accounts.xml"), registry) << options;
    }
    // A kept copy would mean that the registry had been taken for damaged along the way.
    EXPECT_FALSE(files().exists("accounts.xml.kept-1"));
}

// A registry that lost the reset key, or holds a garbled value of it, keeps every learner's words; its "1" alone, a
// request to reset, wipes them, once.
TEST(StartUp, OnlyTheResetKeysOneWipesTheLearnersWords)
{
    Driver drive;
    start_in_town(drive);
    const auto window = practice_window::open(drive, 1, 1);
    // One answered word gives the learner's file something that a wipe would visibly change.
    window->answer(window->serve(1).at(0));
    window->close(drive);
    const std::string words = account_file("player_module_1", the<_player>().iUID);
    const std::string learned = files().read(words).value();
    log_out(drive);

    const std::string registry = files().read("accounts.xml").value();
    // If the registry lacked this exact text, the replacements below would change nothing and the
    // garbled cases would pass without testing anything.
    ASSERT_NE(registry.find("<reset_qr>0</reset_qr>"), std::string::npos);
    for (const char* garbled : {"", "<reset_qr></reset_qr>", "<reset_qr>abc</reset_qr>", "<reset_qr>-1</reset_qr>",
                                "<reset_qr>2</reset_qr>", "<reset_qr>1,2,3</reset_qr>", "<reset_qr>1.5</reset_qr>"}) {
        files().write("accounts.xml", replace_all(registry, "<reset_qr>0</reset_qr>", garbled));
        drive.restart();
        reach_front_door(drive);
        EXPECT_EQ(files().read(words), learned) << garbled;
    }
    // Puts the sound registry back and confirms the words once more, so the change seen next can
    // come only from the "1".
    files().write("accounts.xml", registry);
    drive.restart();
    reach_front_door(drive);
    ASSERT_EQ(files().read(words), learned);

    files().write("accounts.xml", replace_all(registry, "<reset_qr>0</reset_qr>", "<reset_qr>1</reset_qr>"));
    drive.restart();
    reach_front_door(drive);
    EXPECT_NE(files().read(words), learned);
    // The key is back at 0 after the wipe, so the next start finds no request and leaves the words
    // alone.
    EXPECT_NE(files().read("accounts.xml").value().find("<reset_qr>0</reset_qr>"), std::string::npos);
}

// The target lies beneath Options.ini, which is a file and not a folder, so the write cannot
// succeed.
TEST(StartUp, TheLearnerIsToldOfAFailedWrite)
{
    Driver drive;
    reach_front_door(drive);
    // The disk refuses it on the worker that writes: the learner is told, and the next save of it is known to fail.
    xmlToFile(xml_new(), "Options.ini/below_a_file.xml");
    drive.until_text("could not save");
    EXPECT_FALSE(xmlToFile(xml_new(), "Options.ini/below_a_file.xml"));
}

// Gives the tests below a server of their own; online() makes the options of a Driver that talks
// to it.
class OnlineStartUp : public OnlineTest {};

TEST_F(OnlineStartUp, BringsTheMessageOfTheDay)
{
    server.set("motd", "Hello&&&there");
    Driver drive{online()};
    reach_front_door(drive, 5s);
    // The server's "&&&" becomes "#", the mark for a line break in the game's texts.
    EXPECT_EQ(localizedString("motd"), "Hello#there");
    EXPECT_EQ(server.received("getMOTD.php").at(0).text("ver"), "1.7.0");
}

TEST_F(OnlineStartUp, TheMessageOfTheDayComesInTheLanguagePicked)
{
    Driver drive{online()};
    reach_front_door(drive, 5s);
    // A change of language after the start sends a second request, so the last one received is
    // checked, not the first.
    scp_set_lang("es");
    drive.wait(2s);
    EXPECT_EQ(server.received("getMOTD.php").back().text("id"), "es");
    EXPECT_EQ(localizedString("motd"), "¡Bienvenido de nuevo a Wordborough!#Diviértete aprendiendo hoy.");
}

TEST_F(OnlineStartUp, AnOptionalUpdateCanBeDeclined)
{
    server.set("version", "1.8.0");
    Driver drive{online()};
    drive.until_text("A new version");
    drive.wait(1.5s);
    drive.shot("update_optional.png");
    // The question holds back the front door until it is answered.
    EXPECT_FALSE(is_at_front_door());
    drive.tap<btn_gui_no>();
    reach_front_door(drive);
    // Declining does not change the verdict; it only lets the start go on, without opening the
    // store.
    EXPECT_EQ(the<_startup>().comp, Update::optional);
    EXPECT_TRUE(drive.device().opened_urls.empty());
}

TEST_F(OnlineStartUp, AMandatoryUpdateLeadsOnlyToTheStore)
{
    server.set("minimum_version", "1.7.1");
    Driver drive{online()};
    drive.until_text("too old");
    drive.wait(1.5s);
    drive.tap<btn_gui_yes>();
    drive.wait(3s);
    // Neither the answer nor the back key gets past the message: it is still shown after both.
    drive.key(Key::back);
    drive.wait(3s);
    EXPECT_EQ(drive.device().opened_urls.at(0), "https://wordborough.example/download");
    EXPECT_TRUE(drive.shows("too old"));
    EXPECT_FALSE(is_at_front_door());
}

TEST_F(OnlineStartUp, NoVersionKeepsAChildFromPlayingOffline)
{
    // A garbled minimum counts as no demand at all, so play goes on.
    server.set("minimum_version", "1.7.01.7.0");
    Driver drive{online()};
    reach_front_door(drive, 5s);
    EXPECT_EQ(the<_startup>().comp, Update::none);

    server.set("minimum_version", "1.7.1");
    drive.restart();
    drive.until_text("too old");
    // The connection is lost while the message of a valid minimum stands. Answering it now leads
    // to the front door instead of the store.
    drive.set_online(false);
    drive.wait(1.5s);
    drive.tap<btn_gui_yes>();
    reach_front_door(drive);
}

TEST_F(OnlineStartUp, ASilentServerHoldsItForTenSecondsAtMost)
{
    for (const char* endpoint : {"getMOTD.php", "getVersioning.php", "get_content_package.php"}) {
        // One endpoint at a time goes silent and is restored at the end of the round, so a single
        // slow request cannot hide behind another. The limit of 11 seconds leaves one to spare.
        server.misbehave(endpoint, {.kind = Mischief::drop});
        Driver drive{online()};
        reach_front_door(drive, 11s);
        server.behave(endpoint);
    }
}

TEST_F(OnlineStartUp, NewerLanguageFilesAreFetchedOnceAndDamagedOnesRefused)
{
    server.publish("fr.xml", "<root><yes>Oui</yes></root>");
    server.publish("es.xml", "<root><yes>Cla");
    // Three entries, one of them good: "fr" is whole, "hi" points to XML that is cut short, and
    // "../x" is no language code. The last names the same file as "fr", so accepting it could show
    // up as a second request.
    server.set("languages",
               R"({"fr": {"ver_id": 1, "text": "files/fr.xml"}, "hi": {"ver_id": 2, "text": "files/es.xml"},
                                "../x": {"ver_id": 9, "text": "files/fr.xml"}})");
    Driver drive{online()};
    reach_front_door(drive);
    drive.wait(1s);
    drive.restart();
    reach_front_door(drive);
    drive.wait(1s);
    EXPECT_FALSE(the<_startup>().lang_download_inprog);
    // Still one after the restart: the version fetched is remembered.
    EXPECT_EQ(requests_to("files/fr.xml"), 1);
    EXPECT_EQ(supported_languages().back(), "fr");
    // French reads from the fetched file, while Hindi keeps the text it had before the damaged one
    // came.
    for (const auto& [code, yes] : {std::pair{"fr", "Oui"}, {"hi", "हाँ"}}) {
        scp_set_lang(code);
        EXPECT_EQ(localizedString("yes"), yes);
    }
}

TEST_F(OnlineStartUp, ALearnerWhoWaitsForTheLanguagesSeesTheProgressAndCanTryAgain)
{
    server.publish("fr.xml", "<root><yes>Oui</yes></root>");
    server.set("languages", R"({"fr": {"ver_id": 1, "text": "files/fr.xml"}})");
    // Fails once only, so the first download breaks off and the second try gets through.
    server.misbehave("files/fr.xml", {.kind = Mischief::drop, .times = 1});
    Driver drive{online()};
    reach_front_door(drive);
    global().download_prompt = true;
    drive.until_text("downloading updates");
    drive.shot("language_download.png");
    drive.until_text("could not be downloaded", 32s);
    drive.wait(1.5s);
    drive.tap<btn_gui_yes>();
    drive.wait(1s);
    EXPECT_EQ(supported_languages().back(), "fr");
}

} // namespace
} // namespace wb
