#pragma once

#include "runtime/ref.hpp"

// The way into the chat, for the town's social controller.
namespace wb {

/// Opens the chat window unless one is open; `closing` runs as it starts to close.
void open_chat_window(const Callback& closing);

/// Closes the chat window if it is open, as its close button does.
void close_chat_window();

} // namespace wb
