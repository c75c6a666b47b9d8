#pragma once

namespace varnok::cli {

// The program's version, from the project (CMake) version.
inline constexpr const char* kVersion = VARNOK_VERSION;

}  // namespace varnok::cli
