// The system's own sentence for an error code, as FormatMessage gives it.
#pragma once

#include <string>

namespace varnok {

// The sentence in UTF-16, line end and all, in the language asked for (0: the one the system
// chooses); empty when the system has none in that language. On 95, 98 and ME it comes in the
// system's code page and is converted from there.
std::u16string system_message(unsigned long code, unsigned long language = 0);

// The two forms system_message chooses between: the NT family's wide call, and the ANSI call in
// the system's code page of 95, 98 and ME.
std::u16string wide_system_message(unsigned long code, unsigned long language);
std::u16string ansi_system_message(unsigned long code, unsigned long language);

// What of a sentence of system_message its reader keeps: without the line end the system puts
// after it and the blanks before that, and, for a reader that adds a full stop of its own,
// without the sentence's. Line ends within it stay.
enum class SentenceEnd { kKeepFullStop, kDropFullStop };
std::u16string trimmed_system_message(std::u16string message, SentenceEnd end);

}  // namespace varnok
