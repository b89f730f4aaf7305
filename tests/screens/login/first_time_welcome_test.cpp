#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/login/first_welcome_buttons.hpp"
#include "screens/login/gui_first_time_welcome.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"

#include <algorithm>

namespace wb {
namespace {

using FirstTimeWelcome = TownTest;

// The guide's greeting takes three lines in the longer languages; they stand on the box's face, above its next
// button, in every language.
TEST_F(FirstTimeWelcome, InEveryLanguageTheGreetingStaysOnItsBoxAndClearOfNext)
{
    for (const char* language : {"en", "es", "pt", "my", "bn", "te", "vi", "id", "ne", "hi"}) {
        scp_set_lang(language);
        create<gui_first_time_welcome>(0, 0, layer_gui_elements);
        drive.wait(0.5s);
        const std::vector<Label> labels = drive.labels();
        const auto greeting = std::ranges::find(labels, localizedString("first_install_greeting"), &Label::text);
        ASSERT_NE(greeting, labels.end()) << language;
        ASSERT_TRUE(exists<btn_ftw_next>());
        EXPECT_TRUE(within(greeting->area, face_of(gui_first_time_welcome::box_area))) << language << "\n"
                                                                                       << drive.dump();
        EXPECT_FALSE(greeting->area.overlaps(drive.box(the<btn_ftw_next>()))) << language << "\n" << drive.dump();
        destroy_all<gui_first_time_welcome>();
        drive.step(2);
    }
}

} // namespace
} // namespace wb
