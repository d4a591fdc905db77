// The workbook file formats as a module of their own, with the zip, XML, compound-document and
// xlsx-writer libraries behind them: the program loads it when it first reads or writes a
// workbook, so a run that never does pays nothing for them.
#include "core/settings/workbook_formats.h"
#include "core/settings/xls_reader.h"
#include "core/settings/xlsx_reader.h"
#include "core/settings/xlsx_writer.h"

extern "C" __attribute__((visibility("default"))) const travik::settings::WorkbookFormats*
travik_workbook_formats() {
    using namespace travik::settings;
    static constexpr WorkbookFormats formats{&ReadXlsx, &ReadXls, &WriteXlsx};
    return &formats;
}
