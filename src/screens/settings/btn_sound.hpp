#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// The switch in the top-left corner that turns music and effects on and off together.
class btn_sound : public Kind<btn_sound, btn_parent> {
private:
    void on_create() override;
    void on_step() override;
    void on_dispatch() override;
};

} // namespace wb
