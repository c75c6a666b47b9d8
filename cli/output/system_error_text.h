// Why a call of the system failed, in the system's own words (UTF-8, one line).
#pragma once

#include <string>

namespace varnok::cli {

// Linux: errno's text, the usual ones in Czech. Windows: the system's message for GetLastError()'s
// code, in Czech where the system has it in Czech, with the code: "Disk je plný. (chyba systému
// 112)".
std::string system_error_text(unsigned long code);

}  // namespace varnok::cli
