#pragma once

namespace varnok::cli {

// The program's name as its documents give it, and its version from the project (CMake) version.
inline constexpr const char* kProgramName = "varnok-cli";
inline constexpr const char* kVersion = VARNOK_VERSION;

}  // namespace varnok::cli
