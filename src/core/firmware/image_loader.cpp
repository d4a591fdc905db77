/*
 * Loads a firmware image file: opens it, picks a text reader by the file name's extension, and
 * streams the file in 256 KiB chunks through a LineSplitter that hands the reader its lines. After
 * the last chunk the splitter is finished, and the reader builds the image, given the line count.
 * Every failure comes back as a LoadError, and text faults other than an over-long line get the
 * conversion-failed text appended.
 */
#include "core/firmware/image_loader.h"

#include "core/common/fd_io.h"
#include "core/common/regular_file.h"
#include "core/firmware/image_texts.h"
#include "core/firmware/intel_hex_reader.h"
#include "core/firmware/line_splitter.h"
#include "core/firmware/srecord_reader.h"

#include <cerrno>
#include <memory>
#include <string>

namespace travik::firmware {

namespace {

constexpr std::size_t kChunkSize = 256 * 1024;

// The file, then why it could not be opened or read, in each language.
LoadError CannotRead(const std::filesystem::path& path, const FileOpenFailure& failure) {
    // The line is 0 because the fault concerns the whole file, not a line of its text.
    return {LoadErrorKind::CannotRead,
            0,
            {path.string() + "：" + failure.reason.zh, path.string() + ": " + failure.reason.en},
            {}};
}

// Hex and H86 go to the Intel HEX reader; every other type, Rbf included, goes to the S-record
// reader.
std::unique_ptr<ImageTextReader> ReaderFor(ImageFileTypeCode fileType) {
    if (IsIntelHexType(fileType))
        return std::make_unique<IntelHexReader>(fileType);
    return std::make_unique<SRecordReader>(fileType);
}

// A fault in the text. Past the line cutter, the converter closes every failed conversion with
// a text of its own.
LoadError TextFault(LoadError error) {
    if (error.kind != LoadErrorKind::LineTooLong)
        error.output += texts::kConversionFailed;
    return error;
}

} // namespace

// The extension is what follows the last dot, or the whole path when there is none, matched
// case-sensitively: "fw.S19" and "fw.s19" are S19, while "fw.HEX" has no type.
std::optional<ImageFileTypeCode> ImageFileTypeOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    static constexpr struct {
        std::string_view extension;
        ImageFileTypeCode code;
    } kTypes[] = {
        {"mot", ImageFileTypeCode::Mot}, {"srec", ImageFileTypeCode::Srec},
        {"rbf", ImageFileTypeCode::Rbf}, {"s19", ImageFileTypeCode::S19},
        {"S19", ImageFileTypeCode::S19}, {"hex", ImageFileTypeCode::Hex},
        {"H86", ImageFileTypeCode::H86},
    };
    for (const auto& type : kTypes) {
        if (type.extension == extension)
            return type.code;
    }
    return std::nullopt;
}

bool IsIntelHexType(ImageFileTypeCode fileType) {
    return fileType == ImageFileTypeCode::Hex || fileType == ImageFileTypeCode::H86;
}

ImageResult LoadImageFile(const std::filesystem::path& path) {
    const auto file = OpenSizedRegularFile(path.c_str());
    if (!file)
        return unexpected(CannotRead(path, file.error()));
    // The type is looked at only after the file opened, so a missing file reports its open failure
    // even when the extension is unknown.
    const std::optional<ImageFileTypeCode> fileType = ImageFileTypeOf(path.native());
    if (!fileType) {
        return unexpected(LoadError{LoadErrorKind::UnsupportedFileType,
                                    0,
                                    {path.string() + "：扩展名不是映像文件类型",
                                     path.string() + ": no image file type by its extension"},
                                    std::string(texts::kUnsupportedFileType)});
    }

    const std::unique_ptr<ImageTextReader> reader = ReaderFor(*fileType);
    LineSplitter splitter(*reader);
    const auto chunk = std::make_unique_for_overwrite<char[]>(kChunkSize);
    for (;;) {
        // A negative count is a read error taken from errno; zero is the end of the file.
        const ssize_t got = ReadRetrying(file->fd.get(), chunk.get(), kChunkSize);
        if (got < 0)
            return unexpected(CannotRead(path, FailedRead(errno)));
        if (got == 0)
            break;
        if (auto fed = splitter.feed({chunk.get(), std::size_t(got)}); !fed)
            return unexpected(TextFault(fed.error()));
    }
    if (auto fed = splitter.finish(); !fed)
        return unexpected(TextFault(fed.error()));
    // The reader learns the splitter's line count only after the splitter has been finished.
    ImageResult result = reader->finish(splitter.lineCount());
    if (!result)
        return unexpected(TextFault(result.error()));
    return result;
}

} // namespace travik::firmware
