#pragma once

#include "art/kit.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <array>
#include <string>

namespace wb {

struct GiftKind {
    std::string_view type;
    int amount = 0;
    std::string_view prefix; ///< Before the amount, as "$ " before cash.
    SpriteAsset picture;
};

inline constexpr std::array gift_kinds{
    GiftKind{"cash", 50'000, "$ ", spr::icon_money_bag},
    GiftKind{"stars", 25, "", spr::icon_star},
    GiftKind{"xp", 1000, "", spr::icon_xp},
};

/// The amount as the chooser shows it, in thousands as every amount of the game.
std::string gift_amount_text(const GiftKind& gift);

/// How long a kind is still locked, by the server's answer; nothing when the answer does not say.
Seconds gift_time_left(std::string_view json, std::string_view type);

/// One kind of the gift chooser: its picture and amount over a button. A kind that was sent lately counts down
/// instead, and stays locked for as long as the chooser is open.
class btn_gift_big : public Kind<btn_gift_big, btn_parent> {
public:
    void offer(const GiftKind& gift, Seconds time_left);

private:
    void on_create() override;
    void on_step() override;
    void on_press() override;
    void draw_content() const override;

    GiftKind kind;
    bool enabled = true;
    Seconds ready_at{};
};

} // namespace wb
