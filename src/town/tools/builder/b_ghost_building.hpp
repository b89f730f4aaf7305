#pragma once

#include "town/tools/p_ghost.hpp"

namespace wb {

/// The build menu's ghost. It is placed by lifting the finger over free ground, and costs cash and stars.
class b_ghost_building : public Kind<b_ghost_building, p_ghost> {
public:
    Ref<p_building> build() override;

private:
    void on_step() override;
    void refund() override;

    void try_to_place();
    bool is_tapped() const;
};

} // namespace wb
