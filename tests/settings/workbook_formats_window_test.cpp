// The workbook file formats come from a module loaded when a workbook is first read or written:
// a run that never does so does not load their libraries.
#include "app/form1.h"
#include "support/window_fixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace travik::test {
namespace {

bool mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(library) != std::string::npos)
            return true;
    return false;
}

TEST(WorkbookFormats, TheirLibrariesComeWithTheFirstWorkbookWritten) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    for (const char* library : {"libtravik_workbook_formats", "libzip.so", "libgsf-1.so",
                                "libxlsxwriter.so", "libpugixml.so"})
        EXPECT_FALSE(mapped(library)) << library;

    form.new1Click();
    EXPECT_TRUE(fixture.boxes().empty());
    EXPECT_EQ(fixture.dataDir().read("Config1.xlsx").substr(0, 2), "PK");
    EXPECT_TRUE(mapped("libtravik_workbook_formats"));
    EXPECT_TRUE(mapped("libxlsxwriter.so"));
}

} // namespace
} // namespace travik::test
