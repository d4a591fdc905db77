#include "core/settings/xls_records.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

namespace travik::settings::xls {

namespace {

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

Expected<std::string, std::string> WorkbookStream(std::string_view file) {
    GObjectRef<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()),
                                                    gsf_off_t(file.size()), FALSE));
    if (!input.get())
        return unexpected(std::string("cannot read the bytes"));
    GError* error = nullptr;
    GObjectRef<GsfInfile> document(gsf_infile_msole_new(input.get(), &error));
    if (!document.get()) {
        std::string reason = error && error->message ? error->message : "not a compound file";
        if (error)
            g_error_free(error);
        return unexpected("not a compound document: " + reason);
    }
    GObjectRef<GsfInput> stream(gsf_infile_child_by_name(document.get(), "Workbook"));
    GObjectRef<GsfInput> biff5(stream.get() ? nullptr
                                            : gsf_infile_child_by_name(document.get(), "Book"));
    GsfInput* workbook = stream.get() ? stream.get() : biff5.get();
    if (!workbook)
        return unexpected(std::string("no workbook stream"));
    const gsf_off_t size = gsf_input_size(workbook);
    // The stream lies inside the file, so it is never larger than the bytes already read.
    if (size < 0 || std::uint64_t(size) > file.size())
        return unexpected(std::string("the workbook stream is damaged"));
    std::string bytes(std::size_t(size), '\0');
    if (size > 0 &&
        !gsf_input_read(workbook, std::size_t(size), reinterpret_cast<guint8*>(bytes.data())))
        return unexpected(std::string("the workbook stream is damaged"));
    return bytes;
}

} // namespace travik::settings::xls
