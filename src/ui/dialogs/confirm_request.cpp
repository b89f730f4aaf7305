/*
 * Opens confirm dialogs from a request and runs their answers. Both entry points end in open,
 * which keeps to one dialog per type; one translates the five texts first, the other takes them as
 * finished.
 */
#include "ui/dialogs/confirm_request.hpp"

#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/log.hpp"
#include "runtime/object.hpp"
#include "runtime/values.hpp"

namespace wb {
namespace {

// Tells a mistyped key from plain text: "save_failed" passes, while "Save failed" has no
// underscore and holds characters outside the set.
bool looks_like_key(std::string_view text)
{
    return contains_text(text, "_") && text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == text.npos;
}

void translate(std::string& text)
{
    if (text.empty()) return;
    if (has_localized_string(text))
        text = localizedString(text);
    else if (looks_like_key(text))
        report_fault("no text for the key " + text);
}

Ref<> open(const Type& type, const ConfirmRequest& request, int layer)
{
    // This has to come before the next test, which would otherwise turn the request away.
    if (request.must_show) destroy_instance(Target(type));
    if (Target(type).exists()) return {};
    const Ref<> dialog = create(type, screen_centre.x, screen_centre.y, layer);
    if (!dialog) return {};
    if (auto* fields = dynamic_cast<ConfirmRequest*>(dialog.get())) *fields = request;
    return dialog;
}

} // namespace

void ConfirmRequest::run_answer(const std::function<void()>& answer) const
{
    // An id of noone means that no owner was given. An id whose object has gone drops the answer,
    // which may have captured that object.
    if (answer && (owner.id() == noone || owner)) answer();
}

Ref<> scpGetUserConfirm(const Type& dialog, ConfirmRequest request)
{
    for (std::string* text : {&request.title, &request.body, &request.yes_text, &request.no_text, &request.ext_text})
        translate(*text);
    return open(dialog, request, layer_user_confirm);
}

Ref<> scpGetUserConfirmCustomText(const Type& dialog, const ConfirmRequest& request)
{
    return open(dialog, request, layer_modals);
}

} // namespace wb
