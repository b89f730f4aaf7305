/*
 * Checks how category and topic names of the content become text keys and then titles in the
 * chosen language, with the name itself as the fallback when no text exists.
 */
#include "minigames/framework/category_names.hpp"

#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "support/stage.hpp"

namespace wb {
namespace {

class CategoryNames : public testing::Test {
protected:
    // The stage stands before meta is created, because members are initialised in the order of
    // their declaration.
    Driver drive{empty_stage()};
    Ref<_meta> meta = create<_meta>();
};

TEST_F(CategoryNames, AndTopicTitlesReadInTheLearnersLanguageAndOnesWithoutATextAsTheContentNamesThem)
{
    EXPECT_EQ(category_text_key("Sea Life"), "category_sea_life");
    // The leading space and the question mark vanish here, and the two spaces below give one
    // underscore.
    EXPECT_EQ(category_text_key(" What Is It Like?"), "category_what_is_it_like");
    EXPECT_EQ(category_text_key("Pets  and Farm"), "category_pets_and_farm");
    EXPECT_EQ(topic_text_key("A Person I Admire"), "topic_a_person_i_admire");
    const struct {
        const char* language;
        const char* sea_life;
        const char* my_pet;
    } languages[] = {
        {"en", "Sea Life", "My Pet"}, {"es", "Vida marina", "Mi mascota"}, {"hi", "समुद्री जीव", "मेरा पालतू जानवर"}};
    // Spanish and Hindi prove the lookup, since the English titles equal the names and would read
    // the same through the fallback.
    for (const auto& [language, sea_life, my_pet] : languages) {
        scp_set_lang(language);
        EXPECT_EQ(category_in_language("Sea Life"), sea_life) << language;
        EXPECT_EQ(topic_in_language("My Pet"), my_pet) << language;
        EXPECT_EQ(category_in_language("A Category of the Server"), "A Category of the Server") << language;
        EXPECT_EQ(topic_in_language("A Topic of the Server"), "A Topic of the Server") << language;
        EXPECT_EQ(category_in_language(""), "") << language;
    }
    EXPECT_TRUE(drive.take_faults().empty()) << "a name without a text is no fault";
}

} // namespace
} // namespace wb
