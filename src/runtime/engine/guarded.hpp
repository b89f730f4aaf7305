#pragma once

#include "runtime/log.hpp"
#include "runtime/object.hpp"

#include <exception>
#include <string>

namespace wb {

/// Runs one of the instance's handlers. If it trips, only that handler ends: a child should not lose her game to it.
template <class Handler>
void guarded(const Object& instance, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        report_fault(std::string(instance.type().name) + ": " + error.what());
    }
}

} // namespace wb
