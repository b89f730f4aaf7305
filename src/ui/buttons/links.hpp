#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// Opens what a text of the game names, in the browser: a page that ships with the game ("pages/terms.html") from the
/// content folder, a whole web address as it is, and anything else with `scheme` before it. False when refused.
bool open_web_address(std::string_view address, std::string_view scheme = "http://");

/// The same, and when no page could open (a device without a browser), a dialog gives the learner the address to take
/// to a grown-up, so that a tap is never met with nothing.
bool open_web_address_or_tell(std::string_view address, std::string_view scheme = "http://");

/// A button that opens its link in the browser.
class p_link_button : public Kind<p_link_button, btn_parent> {
public:
    enum Event { open_the_link = 9 };

    std::string link;
    bool draw_back = false; ///< It has a face; without one it is a coloured text.

protected:
    void on_user_event(int event) override;
    void on_dispatch() override;
    void draw_content() const override;
};

/// A link button with a face and room for an icon.
class btn_link_custom_spr : public Kind<btn_link_custom_spr, p_link_button> {
protected:
    void on_create() override;
};

template <class Button = p_link_button>
Ref<Button> createButtonLink(double x, double y, int layer, std::string link, bool draw_back,
                             const ButtonOptions& options)
{
    const auto button = createButtonTargeted<Button>(x, y, layer, {}, options);
    button->link = std::move(link);
    button->draw_back = draw_back;
    return button;
}

/// A line of text that can be tapped. It has none of a button's animations or delays.
class p_tappable_text : public Kind<p_tappable_text> {
public:
    std::string text;
    std::string url;
    Colour text_color = colour::white; ///< White text is outlined.
    double text_size = 26;
    double max_text_width = 200;
    bool use_underline = false;

    Rect bounds() const override;

protected:
    void on_release() override;
    void on_draw_interface() override;

    virtual void on_tapped() = 0;

private:
    TextStyle style() const;
};

/// Inherited by a screen whose text-only buttons hand it their address.
struct LinkReceiver {
    std::string url;
};

/// A text that hands its action, and its address if it has one, to its parent.
class btn_text_only : public Kind<btn_text_only, p_tappable_text> {
public:
    enum Event { remove = 0 };

    Target _parent;
    int _parent_event = no_event;

private:
    void on_user_event(int event) override;
    void on_tapped() override;
};

/// An underlined text that opens its address itself.
class link_string : public Kind<link_string, p_tappable_text> {
public:
    /// From now on it keeps its present offset from `parent`.
    void follow(Ref<> parent);

private:
    void on_step() override;
    void on_tapped() override;

    Ref<> parent_;
    Vec2 offset;
};

/// Name what differs, in this order.
struct TextButtonOptions {
    int action = noone;
    Colour colour = colour::white;
    double max_width = 200;
    bool underline = false;
    std::string url;
};

Ref<btn_text_only> scp_create_text_only_button(double x, double y, int layer, std::string text, const Callback& parent,
                                               const TextButtonOptions& options = {});

Ref<link_string> scp_create_link(double x, double y, int layer, std::string text, std::string url);

} // namespace wb
