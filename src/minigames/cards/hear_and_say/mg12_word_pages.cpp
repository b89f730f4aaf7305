/*
 * Pages through the slots of the gui_mg_12 window, one word at a time. The buttons are made once
 * and differ in whom they tell: the arrows send an event back to this object, which moves
 * curr_page, while the speaker and the back button tell the game itself. Drawing reads the slot of
 * curr_page afresh, so a page turn needs no more than the new number.
 */
#include "minigames/cards/hear_and_say/mg12_word_pages.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr Rect page_panel{290, 56, 700, 560};
constexpr Vec2 card_at{screen_centre.x, 280};
constexpr Rect word_box = Rect::centred(screen_centre.x, 520, 420, 100);
constexpr double arrow_offset = 260;
constexpr Vec2 back_at{screen_centre.x, 664};

} // namespace

void mg12_word_pages::on_create()
{
    game = first<gui_mg_12>();
    const auto add_round = [this](Vec2 at, const Callback& target, int action_number, const Sprite& sign) {
        buttons.add(createButtonTargeted<btn_icon_center>(at.x, at.y, elements_layer(), target,
                                                          {.action = action_number, .icon = sign}));
    };
    // Both arrows send the same event; the action number they carry tells on_user_event which way
    // to go.
    add_round({x - arrow_offset, card_at.y}, {this, action}, previous_page, spr::glyph_left);
    add_round({x + arrow_offset, card_at.y}, {this, action}, next_page, spr::glyph_right);
    add_round({x - arrow_offset - 10, word_box.centre().y}, {game, gui_mg_12::action}, gui_mg_12::say_again,
              spr::glyph_speaker);
    buttons.add(createButtonTargeted(back_at.x, back_at.y, elements_layer(), {game, WordReview::toggle_review},
                                     {.text = localizedString("back"), .frame = tone::red}));
}

void mg12_word_pages::on_destroy()
{
    buttons.destroy();
}

void mg12_word_pages::on_user_event(int event)
{
    constexpr int pages = gui_mg_12::total_round;
    // Adding pages - 1 steps back without going below zero, where % would give a negative index:
    // of 8 pages, page 0 goes to (0 + 7) % 8 = 7.
    if (event == action) curr_page = (curr_page + (action_id == next_page ? 1 : pages - 1)) % pages;
}

void mg12_word_pages::on_draw_interface()
{
    const gui_mg_12::Slot& slot = game->slots[curr_page];
    scp_fade_back(backdrop_alpha);
    draw_titled_panel(page_panel, to_text(curr_page + 1) + " / " + to_text(gui_mg_12::total_round));
    draw_picture_card(card_at, 320, slot.picture, tone::yellow);
    draw_nine_slice(spr::inset, word_box);
    draw_label(word_box.grown(-12), slot.word, {.font = Font::reading, .size = 60});
    // A word with any status but won gets the lost mark, one still open included.
    draw_outcome({x + arrow_offset + 10, word_box.centre().y},
                 slot.round_status == Outcome::won ? Outcome::won : Outcome::lost, {.scale = 1.5});
}

} // namespace wb
