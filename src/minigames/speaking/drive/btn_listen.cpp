/*
 * Sets the word button's reset delay to three seconds and draws its verdict mark over the usual
 * button face.
 */
#include "minigames/speaking/drive/btn_listen.hpp"

namespace wb {

void btn_listen::on_create()
{
    Super::on_create();
    reset_delay = 3s;
}

void btn_listen::draw_content() const
{
    Super::draw_content();
    if (review_result == Outcome::open) return;
    const Rect top = face_top();
    draw_outcome({top.right() - 36, top.centre().y}, review_result, {.scale = 0.8});
}

} // namespace wb
