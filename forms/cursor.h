#pragma once

namespace varnok::forms {

enum class Cursor { kDefault, kHourGlass, kHandPoint };

}  // namespace varnok::forms
