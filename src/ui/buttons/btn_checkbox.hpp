#pragma once

#include "ui/buttons/btn_parent.hpp"

#include <map>

namespace wb {

enum class LabelSide { right, left, top, bot };

inline constexpr int no_group = -1;

/// A tick box with a label; screens read `checked`. Boxes that share a group are radio buttons.
class btn_checkbox : public Kind<btn_checkbox, btn_parent> {
public:
    bool checked = false;
    int cb_group = no_group;

    std::string txt; ///< The label, in `f_c` (ink).
    LabelSide text_align = LabelSide::right;
    double text_max_width = 100;
    double txt_x = 0; ///< Shifts the label.
    double txt_y = 0;

    Ref<> parent_;
    int parent_user_event = no_event;
    bool call_parent_event_without_group = false; ///< A box of no group runs that event when it is toggled.

    /// The box and its label: a child taps the word as often as the box.
    Rect bounds() const override;

protected:
    void on_create() override;
    void on_dispatch() override;
    void draw_content() const override;

private:
    mutable Rect drawn_label; ///< Round the box's centre, as last drawn.
};

class btn_checkbox_switch : public Kind<btn_checkbox_switch, btn_checkbox> {
protected:
    void on_create() override;
};

class btn_checkbox_circle : public Kind<btn_checkbox_circle, btn_checkbox> {
protected:
    void on_create() override;
};

/// Knows which boxes form a radio group.
class _checkbox_controller : public Kind<_checkbox_controller> {
public:
    /// The first box of a group starts ticked.
    void add(btn_checkbox& box);

    /// Ticks the box and clears the rest of its group.
    void choose(btn_checkbox& box);

private:
    void on_create() override;

    std::map<int, std::vector<Ref<btn_checkbox>>> checkbox_groups_map;
};

/// Name what differs, in this order.
struct CheckboxOptions {
    int group = no_group;
    std::string label;
    LabelSide side = LabelSide::right;
    double max_width = 100;
    Ref<> parent;
    bool follow_parent = false;
};

Ref<btn_checkbox> scp_create_checkbox(double x, double y, int layer, const CheckboxOptions& options = {});
Ref<btn_checkbox> scp_create_checkbox_switch(double x, double y, int layer, const CheckboxOptions& options = {});
Ref<btn_checkbox> scp_create_checkbox_circle(double x, double y, int layer, const CheckboxOptions& options = {});

/// A labelled button with a switch beside it that each tap flips. Its parent hears first, then its target.
class btn_toggle : public Kind<btn_toggle, btn_parent> {
public:
    bool state = false;
    bool disabled = false;

    /// Where the switch stands, round the button's centre.
    Rect switch_area() const;
    /// The label keeps to the face left of the switch, which would hide its end.
    Rect caption_area() const override;

private:
    void on_create() override;
    void on_step() override;
    void on_dispatch() override;
    void draw_content() const override;
};

} // namespace wb
