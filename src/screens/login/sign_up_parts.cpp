#include "screens/login/sign_up_parts.hpp"

#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/object.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/panels/widgets.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace wb {
namespace {

constexpr double button_gap = 16;
constexpr double button_height = 68;

// Round the panel's centre.
constexpr double first_caption_y = -84;
constexpr double row_step = 98;
constexpr double caption_to_box = 50;
constexpr Vec2 box_size{540, 66};
constexpr TextStyle caption_style{.size = 26, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = 540};

// A choice's label as its button draws it at full size, with room to spare at both ends of the face.
constexpr TextStyle choice_style{.size = 30, .outline = 3};
constexpr double label_room = 40;
constexpr double icon_room = button_height * 0.62 + 6;

/// The shown choices across the row: one size for all their labels, the largest at which each fits on one line, and
/// each button as wide as its label then wants, with what is left over shared alike. Equal shares had squeezed "Play
/// as a guest" and "Use an e-mail" from end to end of their faces beside a "Cancel" with room to spare.
struct ChoiceSizes {
    std::vector<double> widths;
    double text_size = choice_style.size;
};

ChoiceSizes choice_sizes(std::span<const PanelChoice> choices, double room)
{
    std::vector<double> texts;
    std::vector<double> extras;
    for (const PanelChoice& choice : choices) {
        if (!choice.shown) continue;
        const bool bare_icon = choice.label.empty();
        texts.push_back(bare_icon ? 0 : measure_text(localizedString(choice.label), choice_style).x);
        extras.push_back(bare_icon ? button_height : label_room + (choice.icon ? icon_room : 0));
    }
    const double text_total = std::accumulate(texts.begin(), texts.end(), 0.0);
    const double fixed = std::accumulate(extras.begin(), extras.end(), 0.0);
    const double scale = text_total > 0 ? std::clamp((room - fixed) / text_total, 0.0, 1.0) : 1;
    ChoiceSizes sizes{.text_size = choice_style.size * scale};
    for (std::size_t at = 0; at < texts.size(); ++at) sizes.widths.push_back(texts[at] * scale + extras[at]);
    const double used = std::accumulate(sizes.widths.begin(), sizes.widths.end(), 0.0);
    for (double& width : sizes.widths)
        width = used > room ? width * room / used : width + (room - used) / static_cast<double>(sizes.widths.size());
    return sizes;
}

} // namespace

Ref<btn_parent> add_choice_row(Object& panel, Widgets& widgets, std::span<const PanelChoice> choices, ChoiceRow row,
                               int wanted)
{
    const auto shown = std::ranges::count_if(choices, &PanelChoice::shown);
    if (shown == 0) return {};
    const ChoiceSizes sizes = choice_sizes(choices, row.width - button_gap * static_cast<double>(shown - 1));
    double left = -row.width / 2;
    std::size_t next = 0;
    Ref<btn_parent> found;
    for (const PanelChoice& choice : choices) {
        if (!choice.shown) continue;
        const double width = sizes.widths[next++];
        auto button = widgets.add(createButtonTargeted<btn_login_rect>(
            panel.x + left + width / 2, panel.y + row.below, panel.elements_layer(), {&panel, choice.event},
            {.text = choice.label.empty() ? "" : localizedString(choice.label),
             .frame = choice.tone,
             .size = {width, button_height},
             .icon = choice.icon,
             .text_size = sizes.text_size}));
        if (choice.event == wanted) found = button;
        left += width + button_gap;
    }
    return found;
}

AccountBoxes add_account_boxes(Object& panel, Widgets& widgets)
{
    const auto add_box = [&panel, &widgets](const Type& type, int row) {
        auto box =
            Ref<p_btn_text_box>(create(type, panel.x, panel.y + first_caption_y + row * row_step + caption_to_box,
                                       panel.elements_layer() - 1)
                                    .id());
        box->inset_w = box_size.x;
        box->inset_h = box_size.y;
        box->text.clear();
        return widgets.add(box);
    };
    return {add_box(type_of<tb_player_name>(), 0), add_box(type_of<tb_password>(), 1),
            add_box(type_of<tb_password_2>(), 2)};
}

void draw_account_panel()
{
    draw_titled_panel(account_panel_area, localizedString("create_unap"));
    const std::string_view captions[] = {"email", "password_caption", "retypepassword"};
    for (int row = 0; row < 3; ++row)
        draw_text(-box_size.x / 2, first_caption_y + row * row_step, localizedString(captions[row]), caption_style);
}

Rect account_panel_title(const Object& panel, std::string_view title_key)
{
    const Placement at = panel.placement();
    const Rect ribbon = title_ribbon_area(account_panel_area, localizedString(title_key));
    return {at.x + ribbon.x * at.xscale, at.y + ribbon.y * at.yscale, ribbon.width * at.xscale,
            ribbon.height * at.yscale};
}

} // namespace wb
