#pragma once

#include "runtime/object.hpp"

namespace wb {

/// The parent of every modal window. While one exists, the town's camera is locked.
class p_modal_gui : public Kind<p_modal_gui> {
public:
    bool hide_only = false;
    Seconds ui_time{};

protected:
    void on_create() override;
    void on_destroy() override;
};

} // namespace wb
