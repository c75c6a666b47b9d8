#pragma once
// The companion's words in one language for a test, Czech again after it (the language the
// tests of the companion's words check).
#include "cli/language/messages.h"

namespace varnok::cli {

struct MessageLanguageInScope {
    explicit MessageLanguageInScope(MessageLanguage language) { use_message_language(language); }
    ~MessageLanguageInScope() { use_message_language(MessageLanguage::kCzech); }
    MessageLanguageInScope(const MessageLanguageInScope&) = delete;
    MessageLanguageInScope& operator=(const MessageLanguageInScope&) = delete;
};

}  // namespace varnok::cli
