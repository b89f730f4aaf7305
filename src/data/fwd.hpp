#pragma once

namespace wb {

class _package;

} // namespace wb
