#pragma once

#include "runtime/ref.hpp"
#include "ui/fwd.hpp"

#include <functional>
#include <string>

namespace wb {

/// What a confirm dialog asks and what each of its buttons does. Every type that scpGetUserConfirm can open inherits
/// it.
struct ConfirmRequest {
    /// The answers run only while it exists. An answer that needs nobody, such as one for every game controller, is
    /// given without it and always runs.
    Ref<> owner;
    std::string title;
    std::string body;
    std::string yes_text;
    /// Run by the first button. A button without its answer only closes the dialog, as every button does after it.
    std::function<void()> on_yes;
    std::string no_text;
    std::function<void()> on_no; ///< Likewise, by the second button.
    std::string ext_text;
    std::function<void()> on_ext; ///< Likewise, by the third button of a three-button layout.
    bool isAcknowledge = false;
    int bType = 0;          ///< The button layout.
    bool must_show = false; ///< Replaces a dialog that is open already.

    /// Runs one of the answers, unless the owner it was given has gone.
    void run_answer(const std::function<void()>& answer) const;
};

Ref<> scpGetUserConfirm(const Type& dialog, ConfirmRequest request);
Ref<> scpGetUserConfirmCustomText(const Type& dialog, const ConfirmRequest& request);

/// Opens a confirm dialog; the handle is empty when one is open already. Title, body and labels are text keys, and
/// one that is no key is shown as it is:
/// `scpGetUserConfirm({.owner = this, .title = "confirm", .body = "confirm_exit", .on_yes = [this] { leave(); }});`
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
