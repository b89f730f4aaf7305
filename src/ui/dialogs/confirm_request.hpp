#pragma once

#include "runtime/ref.hpp"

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
    bool isAcknowledge = false;
    int bType = 0; ///< The button layout.
};

} // namespace wb
