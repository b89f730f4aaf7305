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

class Localisation : public testing::Test {
protected:
    Driver drive{empty_stage()};
    Ref<_meta> meta = create<_meta>();
};

TEST_F(Localisation, WorksBeforeAnythingIsExtractedAndFallsBackToEnglish)
{
    scp_set_lang("in");
    EXPECT_EQ(localizedString("yes"), "Ya");
    EXPECT_EQ(localizedString_en("yes"), "Yes");
    EXPECT_EQ(localizedString("download_interrupted"), "The download did not finish.#Do you want to try again?");
    EXPECT_EQ(times_reported("SwitchLanguage_id"), 1);

    EXPECT_FALSE(has_localized_string("no_such_key"));
    EXPECT_TRUE(drive.take_faults().empty());
    EXPECT_EQ(localizedString("no_such_key"), "String Not Found");
    EXPECT_EQ(drive.take_faults().size(), 1U);
}

TEST_F(Localisation, ThePickerSwitchesAtOnceAndClosesOnASecondTap)
{
    ensure_package("locs", false);
    create<gui_select_language>(screen_centre, layer_modals);
    drive.wait(1.5s);
    drive.shot("languages_1.png");
    drive.tap(screen_centre + Vec2{366, 0});
    drive.wait(1s);
    drive.tap_text("తెలుగు");
    drive.wait(1s);
    drive.shot("languages_2.png");
    EXPECT_EQ(global().lang, "te");
    EXPECT_TRUE(drive.shows("మీ భాషను ఎంచుకోండి"));
    drive.tap_text("বাংলা");
    drive.gone<gui_select_language>();
    drive.gone<btn_parent>();
    EXPECT_EQ(global().lang, "bn");
}

} // namespace
} // namespace wb
