// Why a call of the system failed, in the system's own words (UTF-8, one line).
#pragma once

#include <string>

namespace varnok::cli {

// Linux: errno's text, the usual ones in Czech. Windows: the system's message for GetLastError()'s
// code, in Czech where the system has it in Czech, with the code: "Disk je plný. (chyba systému
// 112)".
std::string system_error_text(unsigned long code);

// Why reading the standard input or writing the standard output failed: a closed one, or (the
// output) one whose reader went away, said as such, where the system's words would speak of a
// bad descriptor or handle; any other reason as system_error_text gives it.
enum class StandardStream { kInput, kOutput };
std::string standard_stream_error_text(StandardStream stream, unsigned long code);

}  // namespace varnok::cli
