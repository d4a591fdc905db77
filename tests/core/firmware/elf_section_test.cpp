/*
 * Checks FindElfSection on ELF files built in memory by makeElf, on the running binary itself, and
 * on damaged copies. makeElf lays out a header, a section name table, the data and three section
 * headers in either class and byte order. It records where the data and the headers start, so the
 * checks can compare offsets and aim their damage. Each damaged file must give an error, never a
 * section.
 */
#include "core/firmware/elf_section.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using travik::firmware::FindElfSection;
using Bytes = std::vector<std::uint8_t>;

// A minimal ELF file: header, a section name table, one data section and the section headers
// (null, names, data), in the class and byte order asked for.
struct TinyElf {
    Bytes bytes;
    std::uint64_t dataOffset = 0;
    std::uint64_t headersOffset = 0;
};

TinyElf makeElf(bool is64, bool little, const std::string& dataName, const std::string& data) {
    const unsigned w = is64 ? 8 : 4;
    const unsigned headerSize = is64 ? 64 : 52;
    const unsigned entrySize = is64 ? 64 : 40;
    // The data section's name starts at offset 11, just after the leading empty name and
    // ".shstrtab" with its terminator. That is why section 2 below gets name 11 and section 1 gets
    // name 1.
    const std::string names = std::string("\0.shstrtab\0", 11) + dataName + '\0';
    TinyElf elf;
    Bytes& b = elf.bytes;
    b.assign(headerSize, 0);
    // Writes value at byte offset at in the chosen byte order, and grows the file with zeros when
    // the field reaches past its end.
    auto put = [&](std::uint64_t at, std::uint64_t value, unsigned width) {
        if (b.size() < at + width)
            b.resize(at + width, 0);
        for (unsigned i = 0; i < width; ++i)
            b[at + (little ? i : width - 1 - i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    b[0] = 0x7F;
    b[1] = 'E';
    b[2] = 'L';
    b[3] = 'F';
    b[4] = is64 ? 2 : 1;
    b[5] = little ? 1 : 2;
    b[6] = 1;
    const std::uint64_t namesOffset = b.size();
    b.insert(b.end(), names.begin(), names.end());
    elf.dataOffset = b.size();
    b.insert(b.end(), data.begin(), data.end());
    // Aligns the section headers to 8 bytes. For the 64-bit file with ".travik.cmdbaud" and
    // "record", 64 + 27 + 6 = 97 rounds up to headersOffset 104.
    while (b.size() % 8)
        b.push_back(0);
    elf.headersOffset = b.size();

    put(24 + 2 * w, elf.headersOffset, w); // e_shoff
    // After e_shoff, skips e_phoff-free fields e_flags (4 bytes) and e_ehsize, e_phentsize and
    // e_phnum (2 bytes each) to reach e_shentsize.
    const std::uint64_t tail = 24 + 3 * w + 4 + 6;
    put(tail, entrySize, 2); // e_shentsize
    put(tail + 2, 3, 2);     // e_shnum
    put(tail + 4, 1, 2);     // e_shstrndx
    auto section = [&](unsigned index, std::uint32_t name, std::uint32_t type, std::uint64_t offset,
                       std::uint64_t size) {
        const std::uint64_t at = elf.headersOffset + index * entrySize;
        put(at, name, 4);
        put(at + 4, type, 4);
        // sh_offset and sh_size follow sh_flags and sh_addr, each w bytes wide.
        put(at + 8 + 2 * w, offset, w);
        put(at + 8 + 3 * w, size, w);
        put(at + 8 + 4 * w, 0, 4);
        if (b.size() < at + entrySize)
            b.resize(at + entrySize, 0);
    };
    section(0, 0, 0, 0, 0);
    // Type 3 is a string table and type 1 is program data; header 1 is the name table that
    // e_shstrndx names.
    section(1, 1, 3, namesOffset, names.size());
    section(2, 11, 1, elf.dataOffset, data.size());
    return elf;
}

TEST(ElfSection, FoundInEveryClassAndByteOrder) {
    for (bool is64 : {false, true}) {
        for (bool little : {false, true}) {
            SCOPED_TRACE(std::string(is64 ? "64" : "32") + (little ? " LE" : " BE"));
            const TinyElf elf = makeElf(is64, little, ".travik.cmdbaud", "record bytes");
            const auto found = FindElfSection(elf.bytes, ".travik.cmdbaud");
            ASSERT_TRUE(found) << found.error();
            EXPECT_EQ(found->offset, elf.dataOffset);
            EXPECT_EQ(found->size, 12u);
            EXPECT_TRUE(FindElfSection(elf.bytes, ".shstrtab"));
            // Names must match whole: neither a prefix nor a longer name is found.
            EXPECT_FALSE(FindElfSection(elf.bytes, ".travik"));
            EXPECT_FALSE(FindElfSection(elf.bytes, ".travik.cmdbaud.x"));
        }
    }
}

TEST(ElfSection, ARealExecutableHasItsTextSectionInsideTheFile) {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    const Bytes self{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto text = FindElfSection(self, ".text");
    ASSERT_TRUE(text) << text.error();
    EXPECT_GT(text->size, 0u);
    EXPECT_LE(text->offset + text->size, self.size());
}

TEST(ElfSection, DamagedOrForeignFilesGiveAReasonNeverAPlaceOutsideThem) {
    const TinyElf good = makeElf(true, true, ".travik.cmdbaud", "record");
    auto damaged = [&](auto change) {
        Bytes b = good.bytes;
        change(b);
        return b;
    };
    // In the 64-bit little-endian file, byte 40 is the low byte of e_shoff and byte 62 is
    // e_shstrndx. Setting e_shoff's low byte to 0xF0 gives 240, putting the 192 header bytes past
    // the file's 296-byte end.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", Bytes{}},
        {"a script", Bytes{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n', 0, 0, 0, 0, 0, 0}},
        {"cut inside the section headers",
         Bytes(good.bytes.begin(), good.bytes.begin() + long(good.headersOffset) + 100)},
        {"section headers past the end", damaged([](Bytes& b) { b[40] = 0xF0; })},
        {"name table index past the count", damaged([](Bytes& b) { b[62] = 7; })},
        {"data section past the end",
         damaged([&](Bytes& b) { b[good.headersOffset + 2 * 64 + 24 + 3] = 0x10; })},
        {"name offset past the name table",
         damaged([&](Bytes& b) { b[good.headersOffset + 2 * 64] = 0xFF; })},
        {"unknown class", damaged([](Bytes& b) { b[4] = 3; })},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(FindElfSection(bytes, ".travik.cmdbaud")) << what;
}

} // namespace
