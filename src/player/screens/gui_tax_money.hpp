#pragma once

#include "runtime/object.hpp"

namespace wb {

/// A money bag of the tax report. It flies to the cash counter and rolls it up, which is only for show: the report
/// makes the payment.
class gui_tax_money : public Kind<gui_tax_money> {
public:
    enum Event { fly = 0, arrive = 1 };

    double money_content = 0;
    Vec2 destination;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void take_off();
    void land();
};

} // namespace wb
