/*
 * Checks two kinds of text against tables: the name of the operating system and the two lines
 * about memory. Each suite pairs a plain struct of input and expected text with a parameterised
 * test, so a new case is one more row. The expected Czech lines are written in UTF-8 and converted
 * to code page 1250 before the comparison, because the functions return bytes in that code page.
 */
#include <gtest/gtest.h>

#include "report/os_memory.h"
#include "text/cp1250.h"

namespace varnok {
namespace {

struct OsCase {
    OsVersionValues version;
    const char* text;
};

class OsText : public testing::TestWithParam<OsCase> {};

TEST_P(OsText, NamesTheSystemWithBuildAndServicePack) {
    EXPECT_EQ(os_version_text(GetParam().version), GetParam().text);
}

// A first value of 2 shows the build value whole, while 1 shows its low 16 bits: 0x040A07CE ends
// in 0x07CE, which is 1998. The service pack goes in as given, blanks included, and an empty one
// drops the colon too.
INSTANTIATE_TEST_SUITE_P(
    Systems, OsText,
    testing::Values(OsCase{{2, 4, 0, 1381, "Service Pack 6"},
                           "Windows NT 4.0 (Build 1381: Service Pack 6)"},
                    OsCase{{1, 4, 10, 0x040A07CE, ""}, "Windows 98 (Build 1998)"},
                    OsCase{{2, 5, 0, 2195, ""}, "Windows 2000 (Build 2195)"},
                    OsCase{{2, 5, 1, 2600, "Service Pack 1"},
                           "Windows XP or .NET server (Build 2600: Service Pack 1)"},
                    OsCase{{2, 5, 2, 3790, ""}, "? (Build 3790)"},
                    OsCase{{2, 6, 1, 7601, "Service Pack 1"}, "? (Build 7601: Service Pack 1)"},
                    OsCase{{2, 3, 51, 1057, ""}, "Windows NT 3.51 (Build 1057)"},
                    OsCase{{0, 3, 10, 77, "x"}, "Windows NT 3.51"},
                    OsCase{{1, 4, 3, 0x7FFF04B0, ""}, "? (Build 1200)"},
                    OsCase{{1, 4, 0, 950, ""}, "Windows 95 (Build 950)"},
                    OsCase{{1, 4, 90, 3000, " A "}, "Windows ME (Build 3000:  A )"},
                    OsCase{{0, 0, 0, 0, ""}, "?"},
                    // The whole 32-bit build value on NT, read as signed.
                    OsCase{{2, 10, 0, -1, ""}, "? (Build -1)"}));

struct MemoryCase {
    MemoryFigures memory;
    const char* physical;
    const char* virtual_line;
};

class MemoryLines : public testing::TestWithParam<MemoryCase> {};

TEST_P(MemoryLines, MegabytesGroupedWithTheTotalPhysicalOneHigher) {
    EXPECT_EQ(physical_memory_line(GetParam().memory, FormatSettings{}),
              utf8_to_cp1250(GetParam().physical));
    EXPECT_EQ(virtual_memory_line(GetParam().memory, FormatSettings{}),
              utf8_to_cp1250(GetParam().virtual_line));
}

// A megabyte is 1,048,576 bytes. 536,281,088 bytes are 511.44 MB, and one more gives 512.44, shown
// as 512. The other figures are only rounded: 524,288 bytes are half a megabyte and show 1, while
// 524,287 fall just short and show nothing, as zero does.
INSTANTIATE_TEST_SUITE_P(
    Counts, MemoryLines,
    testing::Values(MemoryCase{{536'281'088, 300'000'000, 2'147'352'576, 2'147'352'576},
                               "Paměť celkem/volná = 512 / 286 MB",
                               "Virtul. celkem/volná = 2,048 / 2,048 MB"},
                    MemoryCase{{1'073'741'824, 1'073'741'824, 0, 0},
                               "Paměť celkem/volná = 1,025 / 1,024 MB",
                               "Virtul. celkem/volná =  /  MB"},
                    MemoryCase{{2'147'483'647, 524'287, 4'294'967'295, 524'288},
                               "Paměť celkem/volná = 2,049 /  MB",
                               "Virtul. celkem/volná = 4,096 / 1 MB"},
                    MemoryCase{{4'294'967'295, 0, 1'048'576, 786'432},
                               "Paměť celkem/volná = 4,097 /  MB",
                               "Virtul. celkem/volná = 1 / 1 MB"}));

}  // namespace
}  // namespace varnok
