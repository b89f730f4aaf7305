/*
 * Passes creation on to the modal window's own steps.
 */
#include "ui/panels/p_sole_window.hpp"

namespace wb {

void p_sole_window::on_create()
{
    Super::on_create();
}

} // namespace wb
