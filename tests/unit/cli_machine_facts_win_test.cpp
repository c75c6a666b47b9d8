// Each fallback for the systems that lack a call, against the call itself on this system.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/machine/machine_facts.h"
#include "cli/machine/memory_status_win.h"
#include "cli/machine/product_name_win.h"
#include "cli/machine/windows_version_win.h"

namespace varnok::cli {

void PrintTo(const WindowsVersion& version, std::ostream* out) {
    *out << version_text(version);
}

namespace {

TEST(WindowsMemory, TheOldCallCountsAsTheNewOneUpToWhatItsFieldsHold) {
    const std::optional<MemoryFacts> extended = extended_memory_facts();
    ASSERT_TRUE(extended.has_value());  // Wine has the call, as Windows has from 2000 on
    const MemoryFacts classic = classic_memory_facts();
    // The old call stops at 2 GiB less a byte for a program not marked large-address aware, at
    // 4 GiB less a byte for one that is.
    const std::uint64_t least_limit_mb = whole_megabytes(0x7FFFFFFFu);
    if (extended->total_mb < least_limit_mb) {
        EXPECT_EQ(classic.total_mb, extended->total_mb);
    } else {
        EXPECT_GE(classic.total_mb, least_limit_mb);
        EXPECT_LE(classic.total_mb, extended->total_mb);
    }
}

TEST(WindowsMemory, TheFactsTakeTheNewCallWhereTheSystemHasIt) {
    EXPECT_EQ(read_memory_facts().total_mb, extended_memory_facts().value().total_mb);
}

TEST(WindowsVersion, TheReportedVersionIsTheKernelsUnderWinesDefaultVersion) {
    // Wine's default Windows 7 is older than GetVersionEx's answers by the manifest.
    const std::optional<WindowsVersion> kernel = kernel_version();
    ASSERT_TRUE(kernel.has_value());
    EXPECT_EQ(reported_version(), kernel);
    EXPECT_EQ(windows_version(), kernel);
    EXPECT_GE(kernel->major, 4u);
}

struct VersionCase {
    OsVersionValues values;  // as GetVersionExA gives them
    std::optional<WindowsVersion> version;
};

class ReportedVersions : public testing::TestWithParam<VersionCase> {};

TEST_P(ReportedVersions, KeepTheBuildNumberOnly) {
    EXPECT_EQ(version_from(GetParam().values), GetParam().version);
}

// The 95/98/ME family repeats major and minor version in the build number's upper half.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportedVersions,
    testing::Values(VersionCase{{1, 4, 0, 0x04000457, " B"}, WindowsVersion{4, 0, 1111}},
                    VersionCase{{1, 4, 10, 0x040A08AE, " A "}, WindowsVersion{4, 10, 2222}},
                    VersionCase{{1, 4, 90, 0x045A0BB8, " "}, WindowsVersion{4, 90, 3000}},
                    VersionCase{{2, 4, 0, 1381, "Service Pack 6"}, WindowsVersion{4, 0, 1381}},
                    VersionCase{{2, 6, 1, 7601, "Service Pack 1"}, WindowsVersion{6, 1, 7601}},
                    VersionCase{{}, std::nullopt}));

TEST(WindowsVersion, TextIsMajorMinorBuild) {
    EXPECT_EQ(version_text({4, 10, 2222}), "4.10.2222");
    EXPECT_EQ(version_text({10, 0, 19045}), "10.0.19045");
}

constexpr const char* kNtKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

struct RegistryValue {
    const char* key;
    const char* value;
    bool text;  // a text value that is there
};

class RegistryTexts : public testing::TestWithParam<RegistryValue> {};

TEST_P(RegistryTexts, TheAnsiCallsReadWhatTheWideOnesRead) {
    const std::optional<std::string> wide =
        machine_registry_text_wide(GetParam().key, GetParam().value);
    EXPECT_EQ(wide.has_value(), GetParam().text) << GetParam().value;
    EXPECT_EQ(machine_registry_text_ansi(GetParam().key, GetParam().value), wide)
        << GetParam().value;
}

// Values of Wine's registry: texts, an empty text, a number, binary data, missing ones.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryTexts,
                         testing::Values(RegistryValue{kNtKey, "ProductName", true},
                                         RegistryValue{kNtKey, "CurrentVersion", true},
                                         RegistryValue{kNtKey, "SystemRoot", true},
                                         RegistryValue{kNtKey, "RegisteredOwner", true},
                                         RegistryValue{kNtKey, "InstallDate", false},
                                         RegistryValue{kNtKey, "DigitalProductId", false},
                                         RegistryValue{kNtKey, "No such value", false},
                                         RegistryValue{"SOFTWARE\\No such key of Varnok",
                                                       "ProductName", false}));

TEST(WindowsProductName, TheNtFamilysKeyThroughTheWideCalls) {
    const std::string name = windows_product_name();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, machine_registry_text_wide(kNtKey, "ProductName"));
}

}  // namespace
}  // namespace varnok::cli
