/*
 * Builds and takes apart zip packages in memory with libzip for the settings tests. zipOf turns a
 * map of part names and bytes into an archive held in a growing buffer source. partOf opens such
 * bytes read-only and pulls out one part, and fileBytes reads a file written to disk.
 * xlsxWithSheet assembles the parts an .xlsx package needs around caller-supplied sheet XML and
 * hands them to zipOf, so the reader tests can make good and broken workbooks without writing
 * files.
 */
#include "zip_parts.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>
#include <zip.h>

namespace travik::settings::test {

std::string zipOf(const std::map<std::string, std::string>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer source that libzip grows as the archive is written into it.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip_open_from_source");
    // zip_close drops the archive's reference to its source. This extra reference keeps the buffer
    // alive after the close so its bytes can be read out, and the zip_source_free below releases
    // it.
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : parts) {
        // With freep 0 the bytes are not copied, so they must stay valid until zip_close writes
        // the archive, which holds because parts outlives this call. Entries go in the map's
        // sorted name order.
        zip_source_t* part = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (zip_file_add(archive, name.c_str(), part, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("zip_file_add");
    }
    if (zip_close(archive) < 0)
        throw std::runtime_error("zip_close");
    // The size is not known until the archive is closed, so the buffer is reopened, measured by
    // seeking to its end and then read from the start.
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string out(std::size_t(size), '\0');
    zip_source_read(buffer, out.data(), zip_uint64_t(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

std::string partOf(const std::string& package, const std::string& name) {
    zip_error_t error;
    zip_error_init(&error);
    // The package bytes are not copied, so package must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    // A failed open leaves the source with the caller, so it is freed here. Bytes that are not a
    // zip give an empty string, just as a missing part does.
    if (!archive) {
        zip_source_free(source);
        return {};
    }
    std::string bytes;
    if (zip_file_t* file = zip_fopen(archive, name.c_str(), 0)) {
        char chunk[4096];
        zip_int64_t n;
        // zip_fread returns 0 at the end and -1 on error; either ends the loop and keeps what was
        // read so far.
        while ((n = zip_fread(file, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, std::size_t(n));
        zip_fclose(file);
    }
    // zip_discard closes the archive without writing anything back.
    zip_discard(archive);
    return bytes;
}

std::string fileBytes(const std::string& path) {
    // Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string xlsxWithSheet(const std::string& sheetData, const std::string& sharedStrings,
                          const std::string& styles) {
    const std::string ns = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The root relationship points at xl/workbook.xml, which lists one sheet "S" by rId1. The
    // workbook's relationships resolve rId1 with a path relative to xl/ and the shared strings
    // with an absolute path starting "/", so the reader must handle both forms.
    std::map<std::string, std::string> parts = {
        {"_rels/.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type=")" +
             rel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\"?><workbook " + ns + " xmlns:r=\"" + rel +
             R"("><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type=")" +
             rel +
             R"(/worksheet" Target="worksheets/sheet1.xml"/>)"
             R"(<Relationship Id="rId2" Type=")" +
             rel +
             R"(/sharedStrings" Target="/xl/sharedStrings.xml"/>)"
             "</Relationships>"},
        {"xl/worksheets/sheet1.xml", "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>" +
                                         sheetData + "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml",
         "<?xml version=\"1.0\"?><sst " + ns + ">" + sharedStrings + "</sst>"},
    };
    // An empty styles argument means no styles part exists at all. The shared strings part is
    // always present, even when it holds no items.
    if (!styles.empty())
        parts["xl/styles.xml"] =
            "<?xml version=\"1.0\"?><styleSheet " + ns + ">" + styles + "</styleSheet>";
    return zipOf(parts);
}

} // namespace travik::settings::test
