#pragma once

namespace wb {

class _QR_system;

} // namespace wb
