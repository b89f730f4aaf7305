/*
 * Checks that a shelf makes a default value of a type when first asked, returns that same object
 * afterwards, and shares nothing with another shelf.
 */
#include "runtime/state.hpp"

#include <gtest/gtest.h>

#include <string>

namespace wb {
namespace {

struct Mark {
    int count = 0;
};

struct Note {
    std::string text = "fresh";
};

TEST(StateShelf, KeepsOneOfEachTypeUntilTheShelfGoes)
{
    StateShelf shelf;
    shelf.get<Mark>().count = 3;
    shelf.get<Note>().text = "kept";
    EXPECT_EQ(&shelf.get<Mark>(), &shelf.get<Mark>());
    EXPECT_EQ(shelf.get<Mark>().count, 3);
    EXPECT_EQ(shelf.get<Note>().text, "kept");

    StateShelf next;
    EXPECT_EQ(next.get<Mark>().count, 0);
    EXPECT_EQ(next.get<Note>().text, "fresh");
}

} // namespace
} // namespace wb
