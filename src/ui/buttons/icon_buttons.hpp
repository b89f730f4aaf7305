#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// A round button with an icon in the middle. With a label as well, it widens.
class btn_icon_center : public Kind<btn_icon_center, btn_parent> {
public:
    enum Event { record_offset = 2 };

protected:
    void on_create() override;
    void on_user_event(int event) override;
};

/// A round button that shows its icon and never a label beside it.
class btn_icon_only : public Kind<btn_icon_only, btn_parent> {
protected:
    void on_create() override;
    void on_spawn() override;
};

/// The green "go on" button, which stamps itself in and keeps hopping.
class btn_simple_yes : public Kind<btn_simple_yes, btn_parent> {
protected:
    void on_create() override;
};

class btn_mg_play : public Kind<btn_mg_play, btn_parent> {
protected:
    void on_create() override;
    void on_release() override;
};

class btn_simple_mic : public Kind<btn_simple_mic, btn_parent> {
protected:
    void on_create() override;
};

} // namespace wb
