/*
 * Looks up texts in several languages, with the fallback to English, the units of time and the
 * picker that switches between them. Setting the language changes what later lookups return, so
 * each test sets its own before it reads.
 */
#include "data/localisation/localisation.hpp"

#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/_meta.hpp"
#include "data/packages/package_store.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/stage.hpp"
#include "ui/language/btn_flag_lang.hpp"
#include "ui/language/gui_select_language.hpp"

namespace wb {
namespace {

// Creates _meta on an empty stage and extracts nothing, so the lookups have to work without the
// language package.
class Localisation : public testing::Test {
protected:
    Driver drive{empty_stage()};
    Ref<_meta> meta = create<_meta>();
};

TEST_F(Localisation, WorksBeforeAnythingIsExtractedAndFallsBackToEnglish)
{
    scp_set_lang("in");
    // "in" is the older code for Indonesian and is stored as "id", which is also the name
    // reported.
    EXPECT_EQ(global().lang, "id");
    EXPECT_EQ(localizedString("yes"), "Ya");
    EXPECT_EQ(times_reported("SwitchLanguage_id"), 1);
    scp_set_lang("fr");
    // A language the game ships no texts of reads in English.
    EXPECT_EQ(localizedString("yes"), "Yes");
    EXPECT_EQ(localizedString("download_interrupted"), "The download did not finish.#Do you want to try again?");
    scp_set_lang("es");
    EXPECT_EQ(localizedString("yes"), "Sí");
    EXPECT_EQ(localizedString_en("yes"), "Yes");

    // Asking whether a key exists records no fault, while reading a missing one records exactly
    // one. Hence the faults are taken after each of the two.
    EXPECT_FALSE(has_localized_string("no_such_key"));
    EXPECT_TRUE(drive.take_faults().empty());
    EXPECT_EQ(localizedString("no_such_key"), "String Not Found");
    EXPECT_EQ(drive.take_faults().size(), 1U);
}

TEST_F(Localisation, ATimeWithUnitsReadsInTheLanguagesOwnLetters)
{
    scp_set_lang("hi");
    // Bare, "से" is the word "from": the duel's countdown read "89से", "from 89". The sign marks the abbreviation.
    EXPECT_EQ(scp_format_time(57s, localized_time_units()), "0मि 57से॰");
    // 90061 seconds hold one of each unit, so all four abbreviations appear in one text.
    EXPECT_EQ(scp_format_time(90061s, localized_time_units(), true), "1दि 01घं 01मि 01से॰");
    EXPECT_EQ(localized_seconds(89), "89से॰");
    scp_set_lang("en");
    EXPECT_EQ(scp_format_time(57s, localized_time_units()), "0m 57s");
}

TEST_F(Localisation, TheTextsAroundTheLessonsAreNotLeftInEnglish)
{
    // Each of these once shipped its English text as its Spanish and Hindi one.
    const char* keys[] = {"mph_post", "default_city_names", "default_mayor_names", "emote_hello_mayor"};
    // English is left out, as its texts would equal themselves. Hindi stands last because the
    // check after the loop relies on it still being set.
    for (const char* language : {"es", "pt", "my", "bn", "te", "vi", "id", "ne", "hi"}) {
        scp_set_lang(language);
        for (const char* key : keys)
            EXPECT_NE(localizedString(key), localizedString_en(key)) << key << " in " << language;
    }
    EXPECT_EQ(localizedString("mph_post"), "मील/घंटा");
}

TEST_F(Localisation, ThePickerSwitchesAtOnceAndClosesOnASecondTap)
{
    // The picker test needs the language package, which the fixture does not provide.
    ensure_package("locs", false);
    create<gui_select_language>(screen_centre, layer_modals);
    drive.wait(1.5s);
    drive.shot("languages_1.png");
    EXPECT_FALSE(drive.shows("हिन्दी")) << "six flags a page, and Hindi comes last";
    drive.tap(screen_centre + Vec2{366, 0}); // the arrow to the next page
    drive.wait(1s);
    drive.tap_text("हिन्दी");
    drive.wait(1s);
    drive.shot("languages_2.png");
    EXPECT_EQ(global().lang, "hi");
    // The first choice switches the language and leaves the picker open, its title already in
    // Hindi. The second tap, on another language, both switches and closes it.
    EXPECT_TRUE(drive.shows("अपनी भाषा चुनो"));
    drive.tap_text("नेपाली");
    drive.gone<gui_select_language>();
    // The picker's buttons must go with it, or they would stay behind on the screen.
    drive.gone<btn_parent>();
    EXPECT_EQ(global().lang, "ne");
}

} // namespace
} // namespace wb
