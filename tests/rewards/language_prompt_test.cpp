/*
 * Drives the popup that invites the player to play in English and pays with cards. A context
 * action opens it with a number of cards, its yes button sets the language and opens the card
 * screen, and the tests count the cards dealt there. The last test measures the popup's layout in
 * ten languages.
 */
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "rewards/language/gui_language_change.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/answer_buttons.hpp"

#include <algorithm>

namespace wb {
namespace {

class LanguagePrompt : public TownTest {
protected:
    void dealt(std::size_t cards)
    {
        // Asks whether the screen exists first, because its list can be read only then.
        const auto has_dealt = [cards] {
            return exists<gui_card_reward>() && the<gui_card_reward>().card_list.size() == cards;
        };
        drive.until(has_dealt, std::to_string(cards) + " cards", 5s);
    }
};

TEST_F(LanguagePrompt, SwitchesToEnglishAndPaysTheLatestNumberOfCards)
{
    scp_set_lang("es");
    scp_delayed_context(context_action::language_prompt, {0});
    drive.until<gui_language_change>();
    EXPECT_EQ(the<gui_language_change>().streak, 1) << "no data is one flip";
    // Sent while the popup is already open. It must change the number to be paid and not open a
    // second popup, so one popup is counted and three cards are dealt.
    scp_delayed_context(context_action::language_prompt, {3});
    drive.until<btn_gui_yes>(3s);
    drive.wait(0.8s);
    EXPECT_EQ(count<gui_language_change>(), 1);
    EXPECT_TRUE(drive.shows("¡Juega en inglés!"));
    drive.shot("language_prompt.png");

    drive.tap<btn_gui_yes>();
    drive.wait(0.6s);
    EXPECT_EQ(global().lang, "en");
    EXPECT_EQ(the<gui_language_change>().title, "¡Juega en inglés!") << "it keeps the language it opened in";
    dealt(3);
    drive.gone<gui_language_change>();
}

TEST_F(LanguagePrompt, InEnglishAlreadyItStillPays)
{
    scp_delayed_context(context_action::language_prompt, {2});
    drive.until<btn_gui_yes>(3s);
    drive.wait(0.8s);
    drive.tap<btn_gui_yes>();
    dealt(2);
    EXPECT_EQ(global().lang, "en");
}

// Each language's invitation stands on the panel between the title's ribbon and the cards to win, however tall its
// script is and however many lines it takes.
TEST_F(LanguagePrompt, InEveryLanguageTheInvitationKeepsClearOfTheCards)
{
    for (const char* language : {"en", "es", "pt", "my", "bn", "te", "vi", "id", "ne", "hi"}) {
        scp_set_lang(language);
        scp_delayed_context(context_action::language_prompt, {3});
        drive.until<btn_gui_yes>(3s);
        drive.wait(0.8s);
        const gui_language_change& popup = the<gui_language_change>();
        // The area is relative to the popup, so it is moved by the popup's position to be compared
        // with the labels.
        Rect cards = popup.cards_area();
        cards.x += popup.x;
        cards.y += popup.y;
        const std::vector<Label> labels = drive.labels();
        const auto text = std::ranges::find(labels, localizedString("languagechange1"), &Label::text);
        const auto title = std::ranges::find(labels, localizedString("language_prompt_title"), &Label::text);
        ASSERT_NE(text, labels.end()) << language;
        ASSERT_NE(title, labels.end()) << language;
        EXPECT_FALSE(text->area.overlaps(cards)) << language << "\n" << drive.dump();
        EXPECT_GE(text->area.y, title->area.bottom()) << language;
        // Without this, a text too small to be read would pass both checks above.
        EXPECT_GT(text->area.height, 60) << language << ": the text shrank to nothing";
        // Removed and not answered: the yes button would switch to English and deal cards. The two
        // steps let it go before the next language opens its own.
        destroy_all<gui_language_change>();
        drive.step(2);
    }
}

} // namespace
} // namespace wb
