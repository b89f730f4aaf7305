#pragma once

#include "data/localisation/localisation.hpp"
#include "runtime/object.hpp"
#include "ui/buttons/links.hpp"
#include "ui/panels/widgets.hpp"

#include <optional>
#include <string>

namespace wb {

/// The small box in the lower left of the front door that says what the game collects, with the privacy policy and the
/// terms a tap away. Closed with its button it stays closed on this device.
class gui_user_notice : public Kind<gui_user_notice>, public LinkReceiver, public LanguageListener {
public:
    enum Event { open_or_close = 0, act = 1, build_widgets = 2 };
    enum Action { close_for_good = 0, follow_link = 1 };

    bool closed = true;
    Ref<btn_parent> btn_confirm;

    /// Where the box stands when it is open.
    Rect box() const;
    /// The top of the box while it stands whole in front of the guide, for nothing of her to show under it; none while
    /// it grows, shrinks or fades.
    std::optional<double> covering_top() const;

    /// Hides or shows the box while a screen lies over its corner.
    void set_hidden(bool hidden);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_draw_interface() override;
    void on_language_changed() override;

    void open();
    void close();
    void build();
    void run_action();

    double image_scale_1 = 0;
    double hidden_alpha = 1;
    Widgets widgets;
};

} // namespace wb
