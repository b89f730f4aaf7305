#pragma once

#include "runtime/ref.hpp"
#include "ui/fwd.hpp"

#include <functional>
#include <string>

namespace wb {

/// What a confirm dialog asks and whom it answers. Every type that scpGetUserConfirm can open inherits it.
struct ConfirmRequest {
    Target t__; ///< Receives the answer.
    std::string title;
    std::string body;
    std::string yes_text;
    int yes_event_user = no_event;
    std::string no_text;
    int no_event_user = no_event;
    std::string ext_text;
    int ext_event_user = no_event;
    /// Run by the first and second buttons in place of telling the target, for an answer that is more than an event.
    std::function<void()> on_yes;
    std::function<void()> on_no;
    bool isAcknowledge = false;
    int bType = 0;          ///< The button layout.
    bool must_show = false; ///< Replaces a dialog that is open already.
};

Ref<> scpGetUserConfirm(const Type& dialog, ConfirmRequest request);
Ref<> scpGetUserConfirmCustomText(const Type& dialog, const ConfirmRequest& request);

/// Opens a confirm dialog; the handle is empty when one is open already. Title, body and labels are text keys, and
/// one that is no key is shown as it is:
/// `scpGetUserConfirm({.t__ = this, .title = "confirm", .body = "confirm_exit", .yes_event_user = leave});`
template <class Dialog = p_gui_user_confirm>
Ref<Dialog> scpGetUserConfirm(const ConfirmRequest& request)
{
    return Ref<Dialog>(scpGetUserConfirm(type_of<Dialog>(), request).id());
}

/// The same with finished texts, on the layer of the modal windows.
template <class Dialog = p_gui_user_confirm>
Ref<Dialog> scpGetUserConfirmCustomText(const ConfirmRequest& request)
{
    return Ref<Dialog>(scpGetUserConfirmCustomText(type_of<Dialog>(), request).id());
}

} // namespace wb
