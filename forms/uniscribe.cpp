#include "forms/uniscribe.h"

#include <type_traits>

#include "system/windows_family.h"

namespace varnok::forms {

const Uniscribe& uniscribe() {
    static const Uniscribe loaded = [] {
        Uniscribe functions;
        functions.analyse = system_function<std::remove_pointer_t<decltype(functions.analyse)>>(
            "usp10.dll", "ScriptStringAnalyse");
        functions.out = system_function<std::remove_pointer_t<decltype(functions.out)>>(
            "usp10.dll", "ScriptStringOut");
        functions.free = system_function<std::remove_pointer_t<decltype(functions.free)>>(
            "usp10.dll", "ScriptStringFree");
        return functions;
    }();
    return loaded;
}

}  // namespace varnok::forms
