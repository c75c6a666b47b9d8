/*
 * Supplies the system and memory facts on Windows, each with a fallback when the better source has
 * no answer.
 */
#include "cli/machine/machine_facts.h"
#include "cli/machine/memory_status_win.h"
#include "cli/machine/product_name_win.h"
#include "cli/machine/windows_version_win.h"

namespace varnok::cli {

OsFacts read_os_facts() {
    const std::string product = windows_product_name();
    const std::optional<WindowsVersion> version = windows_version();
    // Neither text is left empty by a failed lookup: the name falls back to "Windows", the version
    // to "?".
    return {product.empty() ? "Windows" : product, version ? version_text(*version) : "?", false};
}

MemoryFacts read_memory_facts() {
    if (const std::optional<MemoryFacts> extended = extended_memory_facts()) return *extended;
    return classic_memory_facts();
}

}  // namespace varnok::cli
