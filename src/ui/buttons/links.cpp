/*
 * Opens pages and web addresses from buttons and from tappable lines of text. Both routes end in
 * `open_web_address`, which tells shipped pages, whole addresses and bare names apart; the texts
 * go through the variant that shows a dialog on failure, while the link button stays silent. A
 * text with a parent event leaves the opening to its parent and only hands the address over. The
 * factories at the end fill in the fields after the object has been created.
 */
#include "ui/buttons/links.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/text.hpp"
#include "ui/fwd.hpp"

namespace wb {
namespace {

constexpr Colour link_colour = rgb(0x1673C4);
constexpr Seconds time_to_speak = 1s;
constexpr std::string_view shipped_pages = "pages/";

/// The analytics event of each known link, by the key of its label.
constexpr std::pair<std::string_view, std::string_view> link_events[] = {
    {"more_text_1", "SettingLinksXQ"},
    {"more_text_2", "SettingLinksFB"},
    {"more_text_3", "SettingLinksTwitter"},
    {"more_text_4", "SettingLinksInstagram"},
    {"more_text_5", "SettingLinksYouTube"},
    {"view_tos_text", "SettingLinksTOS"},
    {"customer_care", "SettingHelpCustomerCare"},
};

void underline(Rect text, Colour colour)
{
    draw_rectangle({text.x, text.bottom() - 2, text.width, 2}, colour);
}

} // namespace

bool open_web_address(std::string_view address, std::string_view scheme)
{
    // The prefix is tested first, because a shipped page is no web address and would otherwise get
    // the scheme put before it.
    if (address.starts_with(shipped_pages)) {
        // Named by the game's own texts, and only ever a file of the content, which a name cannot leave.
        const auto page = files().content_path(address);
        if (!page) {
            log_warning("The page " + std::string(address) + " is not among the game's pages");
            return false;
        }
        return device().open_url("file://" + std::filesystem::absolute(*page).string());
    }
    return is_web_address(address) ? open_link(address) : open_link(std::string(scheme) + std::string(address));
}

bool open_web_address_or_tell(std::string_view address, std::string_view scheme)
{
    if (open_web_address(address, scheme)) return true;
    // Follows the same three cases as the opening, so the dialog shows the address that was tried,
    // scheme included.
    const std::string shown = address.starts_with(shipped_pages) || is_web_address(address)
                                  ? std::string(address)
                                  : std::string(scheme) + std::string(address);
    scpGetUserConfirmCustomText({.title = localizedString("alert"),
                                 .body = replace_all(localizedString("link_not_opened"), "&&var&&", shown),
                                 .isAcknowledge = true,
                                 .must_show = true});
    return false;
}

void p_link_button::on_user_event(int event)
{
    if (event != open_the_link) return Super::on_user_event(event);
    // The event counts links that did open: an empty or refused link sends nothing.
    if (!link.empty() && open_web_address(link)) Analytics_SendEvent("SettingLinksExtLinkOpen");
}

void p_link_button::on_dispatch()
{
    Super::on_dispatch();
    // The inherited dispatch has already run by now, so the parent hears of the tap even though
    // the link stays shut and no label event is sent.
    if (exists<p_sole_window>()) return;
    // The parent's event may have sent the button away, and it would not live to see a delayed call.
    if (speaks_label() && alive() && !is_imploding)
        event_after(time_to_speak, open_the_link);
    else
        on_user_event(open_the_link);
    // The label on screen is compared with each key's text in the current language, as the button
    // does not keep its key. The event goes out whether or not the link opened.
    for (const auto& [key, event] : link_events)
        if (has_localized_string(key) && text == localizedString(key)) Analytics_SendEvent(event);
}

void p_link_button::draw_content() const
{
    if (draw_back) return Super::draw_content();
    underline(draw_label(face_top(), text, {.size = text_size, .colour = link_colour}), link_colour);
}

void btn_link_custom_spr::on_create()
{
    Super::on_create();
    // `createButtonLink` assigns its own draw_back once the button exists, so that argument
    // overrides this default.
    draw_back = true;
    width = 260;
    text_size = 26;
}

TextStyle p_tappable_text::style() const
{
    const double outline = text_color == colour::white ? 2 : 0;
    return {.size = text_size, .colour = text_color, .max_width = max_text_width, .outline = outline};
}

Rect p_tappable_text::bounds() const
{
    // Measured with the style used for drawing, so the tap area follows the wrapping and outline.
    // A text of 100 by 30 at scale 2 takes taps over 200 by 60, centred on its position.
    const Vec2 size = measure_text(text, style());
    return Rect::centred(x, y, size.x * image_xscale, size.y * image_yscale);
}

void p_tappable_text::on_release()
{
    if (visible && !exists<p_gui_user_confirm>() && !is_behind_dialog(*this)) on_tapped();
}

void p_tappable_text::on_draw_interface()
{
    // Moves the origin to the text's own placement for the rest of the function, which is why the
    // text is drawn at 0, 0.
    const Placed local(placement());
    const Rect covered = draw_text(0, 0, text, style());
    if (use_underline) underline(covered, text_color);
}

void btn_text_only::on_user_event(int event)
{
    if (event == remove) destroy();
}

void btn_text_only::on_tapped()
{
    // A link that tells no parent opens itself.
    if (_parent_event == no_event && !url.empty()) open_web_address_or_tell(url);
    if (_parent_event == no_event) return;
    for (Object* parent : _parent.instances()) {
        // The address and action are written before the event is performed, so the parent's
        // handler can read them. Parents that are no LinkReceiver get only the action, and `noone`
        // leaves their action_id as it was.
        if (auto* receiver = dynamic_cast<LinkReceiver*>(parent); receiver && !url.empty()) receiver->url = url;
        if (action_id != noone) parent->action_id = action_id;
    }
    perform_event(_parent, _parent_event);
}

void link_string::follow(Ref<> parent)
{
    parent_ = parent;
    // Taken once, at the call: a link at (120, 80) with its parent at (100, 50) keeps (20, 30),
    // and moves to (220, 80) when the parent goes to (200, 50).
    if (parent) offset = position() - parent->position();
}

void link_string::on_step()
{
    // With no parent, or once it is gone, the link stays where it last was.
    if (parent_) move_to(parent_->position() + offset);
}

void link_string::on_tapped()
{
    fxPlay(snd::click);
    open_web_address_or_tell(url);
}

Ref<btn_text_only> scp_create_text_only_button(double x, double y, int layer, std::string text, const Callback& parent,
                                               const TextButtonOptions& options)
{
    const auto button = create<btn_text_only>(x, y, layer);
    button->text = std::move(text);
    button->_parent = parent.target;
    button->_parent_event = parent.event;
    button->action_id = options.action;
    button->text_color = options.colour;
    button->max_text_width = options.max_width;
    button->use_underline = options.underline;
    button->url = options.url;
    return button;
}

Ref<link_string> scp_create_link(double x, double y, int layer, std::string text, std::string url)
{
    const auto link = create<link_string>(x, y, layer);
    link->text = std::move(text);
    link->url = std::move(url);
    link->text_color = link_colour;
    link->max_text_width = 300;
    link->use_underline = true;
    return link;
}

} // namespace wb
