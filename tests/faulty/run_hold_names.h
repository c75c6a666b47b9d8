// The two events of a held run, shared by the test-only window build and the test driver.
#pragma once

namespace varnok::test_hold {

inline constexpr wchar_t kHeldEvent[] = L"varnok-test-held";
inline constexpr wchar_t kReleaseEvent[] = L"varnok-test-release";

}  // namespace varnok::test_hold
