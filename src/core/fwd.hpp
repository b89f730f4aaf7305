#pragma once

namespace wb {

class ScreenSizer;
class _debug;
class _meta;
class _mgc;
class _music;
class _splash;
class _startup;
class _timer;

} // namespace wb
