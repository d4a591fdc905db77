/*
 * Takes the workbook stream out of an .xls compound document with libgsf, and reads the BIFF8
 * shared strings, whose bytes may run on through CONTINUE records. ContinuedBytes keeps the unread
 * part of the current record and steps to the next CONTINUE record when it runs dry. SharedString
 * reads one string per call, so successive calls on one ContinuedBytes walk the table in order.
 */
#include "core/settings/xls_records.h"

#include "core/settings/workbook_read_texts.h"

#include <algorithm>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

namespace travik::settings::xls {

namespace {

// Owns one GObject reference and drops it on scope exit; null is allowed, and copying is forbidden
// so no reference is dropped twice.
template <class T> class GObjectRef {
public:
    explicit GObjectRef(T* object) : object_(object) {}
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;
    ~GObjectRef() {
        if (object_)
            g_object_unref(object_);
    }
    T* get() const { return object_; }

private:
    T* object_;
};

} // namespace

// The first segment starts after the SST's eight-byte header; a shorter SST gives an empty segment
// instead of reading out of range.
ContinuedBytes::ContinuedBytes(std::string_view stream, const Record& sst)
    : stream_(stream), segment_(sst.data.substr(std::min<std::size_t>(8, sst.data.size()))),
      next_(sst.next) {}

// Passes over empty CONTINUE records; true only when the chain ends.
bool ContinuedBytes::atEnd() {
    while (segment_.empty())
        if (!nextSegment())
            return true;
    return false;
}

bool ContinuedBytes::skip(std::size_t count) {
    while (count > 0) {
        if (atEnd())
            return false;
        const std::size_t taken = std::min(count, segment_.size());
        segment_.remove_prefix(taken);
        count -= taken;
    }
    return true;
}

// Little-endian, possibly across a record boundary: bytes 0x34 then 0x12 give 0x1234.
std::optional<std::uint32_t> ContinuedBytes::number(std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (atEnd())
            return std::nullopt;
        value |= std::uint32_t(std::uint8_t(segment_[0])) << (8 * i);
        segment_.remove_prefix(1);
    }
    return value;
}

// Takes the whole characters that fit in this segment. The rest go on in the next CONTINUE record,
// whose first byte is a fresh width flag. A null utf16 only skips them.
bool ContinuedBytes::characters(std::size_t count, bool wide, std::string* utf16) {
    while (count > 0) {
        const std::size_t width = wide ? 2 : 1;
        const std::size_t here = std::min(count, segment_.size() / width);
        if (utf16) {
            std::size_t wanted = here;
            AppendCharacters(*utf16, segment_, wide, wanted);
        }
        segment_.remove_prefix(here * width);
        count -= here;
        if (count == 0)
            break;
        if (!nextSegment() || segment_.empty())
            return false;
        wide = (segment_[0] & 1) != 0;
        segment_.remove_prefix(1);
    }
    return true;
}

bool ContinuedBytes::nextSegment() {
    const auto record = recordAt(stream_, next_);
    if (!record || record->id != kContinue)
        return false;
    segment_ = record->data;
    next_ = record->next;
    return true;
}

// Reads a count, flags, optional run count (0x08) and extra length (0x04), then the characters. It
// then skips 4 bytes per run and the extra bytes: flags 0x09 with 3 runs skip 12 bytes.
bool SharedString(ContinuedBytes& bytes, std::string* utf16) {
    const auto count = bytes.number(2);
    const auto flags = bytes.number(1);
    if (!count || !flags)
        return false;
    const auto runs = (*flags & 0x08) ? bytes.number(2) : std::optional<std::uint32_t>(0);
    const auto extra = (*flags & 0x04) ? bytes.number(4) : std::optional<std::uint32_t>(0);
    return runs && extra && bytes.characters(*count, (*flags & 1) != 0, utf16) &&
           bytes.skip(std::size_t(*runs) * 4) && bytes.skip(*extra);
}

Expected<std::string, LocalizedString> WorkbookStream(std::string_view file) {
    GObjectRef<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()),
                                                    gsf_off_t(file.size()), FALSE));
    if (!input.get())
        return unexpected(ToLocalizedString(texts::kCannotReadBytes));
    GError* error = nullptr;
    GObjectRef<GsfInfile> document(gsf_infile_msole_new(input.get(), &error));
    if (!document.get()) {
        std::string reason = error && error->message ? error->message : "not a compound file";
        if (error)
            g_error_free(error);
        return unexpected(
            LocalizedString{"不是复合文档：" + reason, "not a compound document: " + reason});
    }
    // Book is looked up only when there is no Workbook stream.
    GObjectRef<GsfInput> stream(gsf_infile_child_by_name(document.get(), "Workbook"));
    GObjectRef<GsfInput> biff5(stream.get() ? nullptr
                                            : gsf_infile_child_by_name(document.get(), "Book"));
    GsfInput* workbook = stream.get() ? stream.get() : biff5.get();
    if (!workbook)
        return unexpected(LocalizedString{"没有工作簿数据流", "no workbook stream"});
    const gsf_off_t size = gsf_input_size(workbook);
    // The stream lies inside the file, so it is never larger than the bytes already read.
    if (size < 0 || std::uint64_t(size) > file.size())
        return unexpected(LocalizedString{"工作簿数据流已损坏", "the workbook stream is damaged"});
    std::string bytes(std::size_t(size), '\0');
    if (size > 0 &&
        !gsf_input_read(workbook, std::size_t(size), reinterpret_cast<guint8*>(bytes.data())))
        return unexpected(LocalizedString{"工作簿数据流已损坏", "the workbook stream is damaged"});
    return bytes;
}

} // namespace travik::settings::xls
