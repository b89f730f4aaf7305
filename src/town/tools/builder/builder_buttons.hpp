#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// A tab of the build menu. Its `action_id` and its icon's frame are its index.
class btn_builder_section : public Kind<btn_builder_section, btn_parent> {
private:
    void on_create() override;
};

class paginator_arrow : public Kind<paginator_arrow, btn_parent> {
private:
    void on_create() override;
};

/// Switches the taking back of placed ghosts on and off. Hidden until there is one.
class builder_erase_btn : public Kind<builder_erase_btn, btn_parent> {
private:
    void on_create() override;
    void on_step() override;
};

} // namespace wb
