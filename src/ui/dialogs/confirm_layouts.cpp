/*
 * Maps a layout number to the buttons of a confirm dialog, each with its type, offset from the
 * centre, tone and spawn frame. The braces fill ConfirmLayout in the order yes, no, ext, so the
 * first entry is the confirming button wherever it stands.
 */
#include "ui/dialogs/confirm_layouts.hpp"

#include "art/kit.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"

namespace wb {

ConfirmLayout confirm_layout(int bType)
{
    const Type* const plain = &type_of<btn_simple_rect>();
    const Type* const small = &type_of<btn_person_rect_small>();
    constexpr Vec2 left{-124, 150};
    constexpr Vec2 right{124, 150};

    switch (bType) {
    case 1:
    case 10: return {{plain, left, tone::green}, {plain, right, tone::blue}};
    case 2: return {{plain, left, tone::green}, {plain, right, tone::red}};
    case 3: return {{plain, left, tone::green}, {plain, right, tone::blue}};
    case 4:
    case social_layout:
        // Layouts 4 and 9 differ only in the type of the middle button, which sits below the other
        // two.
        return {{plain, {124, 70}, tone::green, 5},
                {bType == social_layout ? plain : small, {0, 135}, tone::yellow, 9},
                ConfirmButton{plain, {-124, 70}, tone::green},
                true};
    case stamped_layout:
        // The spawn frames rise from left to right: 1 by default for ext, 10 for no, 20 for yes.
        return {{small, {150, 135}, tone::yellow, 20},
                {small, {0, 135}, tone::green, 10},
                ConfirmButton{small, {-150, 135}, tone::blue}};
    case 6: return {{plain, {-124, 127.5}, tone::blue}, {plain, {124, 127.5}, tone::red}};
    case 7:
        return {{&type_of<btn_gui_yes_nodismiss>(), left, tone::green},
                {&type_of<btn_gui_no_nodismiss>(), right, tone::red}};
    // The sides are swapped here: yes stands on the right.
    case 8: return {{plain, right, tone::green}, {plain, left, tone::red}};
    case 11: return {{&type_of<btn_confirm_back>(), left, tone::blue}, {plain, right, tone::red}};
    default: return {{&type_of<btn_gui_yes>(), left, tone::green}, {&type_of<btn_gui_no>(), right, tone::red}};
    }
}

} // namespace wb
