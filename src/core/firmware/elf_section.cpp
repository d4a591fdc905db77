/*
 * Locates a named section in a 32- or 64-bit ELF file of either byte order, reading the ELF
 * header, the section header table and the section name table with every read bounds-checked.
 * ElfReader reads fields of up to 8 bytes in the file's byte order and yields nothing for any read
 * past the file end. sectionHeader uses it to pick name, type, offset, size and link from one
 * table entry, and fits tells whether a section's bytes lie inside the file. FindElfSection
 * validates the identification bytes, locates both tables, then scans entries in order and returns
 * the first whose name matches.
 */
#include "core/firmware/elf_section.h"

#include <optional>

namespace travik::firmware {

namespace {

constexpr std::uint16_t kSectionIndexExtended = 0xFFFF; // SHN_XINDEX
// Sections of this type take no bytes in the file, so their offset and size are never checked
// against it.
constexpr std::uint32_t kNoBits = 8;                    // SHT_NOBITS

class ElfReader {
public:
    ElfReader(std::span<const std::uint8_t> file, bool is64, bool littleEndian)
        : file_(file), is64_(is64), little_(littleEndian) {}

    bool is64() const { return is64_; }

    // Two comparisons so that at + width cannot overflow. Bytes 01 02 read with width 2 give
    // 0x0201 little-endian and 0x0102 big-endian.
    std::optional<std::uint64_t> read(std::uint64_t at, unsigned width) const {
        if (at > file_.size() || width > file_.size() - at)
            return std::nullopt;
        std::uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i) {
            const unsigned shift = 8 * (little_ ? i : width - 1 - i);
            value |= std::uint64_t{file_[at + i]} << shift;
        }
        return value;
    }
    // A field that is 4 bytes wide in 32-bit files and 8 bytes wide in 64-bit ones.
    std::optional<std::uint64_t> word(std::uint64_t at) const { return read(at, is64_ ? 8 : 4); }

private:
    std::span<const std::uint8_t> file_;
    bool is64_;
    bool little_;
};

struct SectionHeader {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
};

// Field offsets follow the section header layout: sh_offset, sh_size and sh_link at 16, 20 and 24
// in a 32-bit file, at 24, 32 and 40 in a 64-bit one.
std::optional<SectionHeader> sectionHeader(const ElfReader& elf, std::uint64_t at) {
    const unsigned w = elf.is64() ? 8 : 4;
    auto name = elf.read(at, 4);
    auto type = elf.read(at + 4, 4);
    // sh_flags and sh_addr (one word each) come before sh_offset and sh_size.
    auto offset = elf.word(at + 8 + 2 * w);
    auto size = elf.word(at + 8 + 3 * w);
    auto link = elf.read(at + 8 + 4 * w, 4);
    if (!name || !type || !offset || !size || !link)
        return std::nullopt;
    return SectionHeader{static_cast<std::uint32_t>(*name), static_cast<std::uint32_t>(*type),
                         *offset, *size, static_cast<std::uint32_t>(*link)};
}

bool fits(const SectionHeader& h, std::size_t fileSize) {
    return h.type == kNoBits || (h.offset <= fileSize && h.size <= fileSize - h.offset);
}

} // namespace

Expected<ElfSection, std::string> FindElfSection(std::span<const std::uint8_t> file,
                                                 std::string_view name) {
    // The 16 identification bytes must all be present before the class and byte order are read.
    if (file.size() < 16 || file[0] != 0x7F || file[1] != 'E' || file[2] != 'L' || file[3] != 'F')
        return unexpected(std::string("not an ELF file"));
    // Byte 4 is the class (1 for 32-bit, 2 for 64-bit), byte 5 the byte order (1 little, 2 big).
    if ((file[4] != 1 && file[4] != 2) || (file[5] != 1 && file[5] != 2))
        return unexpected(std::string("unknown ELF class or byte order"));
    const ElfReader elf(file, file[4] == 2, file[5] == 1);
    const unsigned w = elf.is64() ? 8 : 4;

    // e_shoff follows e_entry and e_phoff; e_shentsize, e_shnum, e_shstrndx close the header.
    const std::uint64_t headerEnd = 24 + 3 * w + 4 + 2 * 3;
    auto tableOffset = elf.word(24 + 2 * w);
    auto entrySize = elf.read(headerEnd, 2);
    auto count = elf.read(headerEnd + 2, 2);
    auto namesIndex = elf.read(headerEnd + 4, 2);
    if (!tableOffset || !entrySize || !count || !namesIndex)
        return unexpected(std::string("truncated ELF header"));
    if (*tableOffset == 0)
        return unexpected(std::string("no section headers"));
    // An entry at least as large as the standard header keeps every field sectionHeader reads
    // inside that entry.
    const std::uint64_t minimumEntry = elf.is64() ? 64 : 40;
    if (*entrySize < minimumEntry)
        return unexpected(std::string("bad section header size"));

    auto first = sectionHeader(elf, *tableOffset);
    if (!first)
        return unexpected(std::string("section headers outside the file"));
    // Files with very many sections keep the true count and name table index in section 0.
    std::uint64_t sections = *count == 0 ? first->size : *count;
    std::uint64_t names = *namesIndex == kSectionIndexExtended ? first->link : *namesIndex;
    // Reading the first entry succeeded, so tableOffset lies within the file and the subtraction
    // cannot wrap. A 1000-byte file with the table at 600 and 40-byte entries allows at most 10
    // entries; dividing instead of multiplying keeps a huge count from overflowing.
    if (sections > (file.size() - *tableOffset) / *entrySize)
        return unexpected(std::string("section headers outside the file"));
    if (names >= sections)
        return unexpected(std::string("no section name table"));

    auto nameTable = sectionHeader(elf, *tableOffset + names * *entrySize);
    if (!nameTable || nameTable->type == kNoBits || !fits(*nameTable, file.size()))
        return unexpected(std::string("section name table outside the file"));

    for (std::uint64_t i = 0; i < sections; ++i) {
        auto header = sectionHeader(elf, *tableOffset + i * *entrySize);
        // Unreadable entries and names that begin outside the name table are passed over instead
        // of failing the search.
        if (!header || header->name >= nameTable->size)
            continue;
        const auto* start = file.data() + nameTable->offset + header->name;
        // room bounds the name to the name table, so a name with no terminating zero inside it
        // never matches.
        const std::size_t room = nameTable->size - header->name;
        const std::string_view candidate(reinterpret_cast<const char*>(start), room);
        const std::size_t end = candidate.find('\0');
        if (end == std::string_view::npos || candidate.substr(0, end) != name)
            continue;
        // The first entry with the name decides: if its bytes are not in the file, the search ends
        // with an error instead of looking further.
        if (header->type == kNoBits || !fits(*header, file.size()))
            return unexpected("section " + std::string(name) + " has no bytes in the file");
        return ElfSection{header->offset, header->size};
    }
    return unexpected("no section " + std::string(name));
}

} // namespace travik::firmware
