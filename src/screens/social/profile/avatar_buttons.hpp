#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// For a screen that offers avatars.
struct AvatarChoice {
    int selected_id = 0;
};

/// One avatar to choose. A tap sets `selected_id` of its target, an AvatarChoice, and runs the target's event.
class btn_avatar : public Kind<btn_avatar, btn_parent> {
public:
    int iLocalIconIndex = 0;

protected:
    void on_create() override;
    void on_dispatch() override;
    void draw_content() const override;

private:
    AvatarChoice* choice() const;
};

/// The larger tile of the profile window.
class btn_avatar_select : public Kind<btn_avatar_select, btn_avatar> {
private:
    void on_create() override;
};

} // namespace wb
