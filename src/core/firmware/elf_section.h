#pragma once

#include "core/common/expected.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace travik::firmware {

// Where a section's bytes lie in an ELF file.
struct ElfSection {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// Finds the section of that name through the file's section headers (32 or 64 bit, either
// byte order). Every offset and size is checked against the file, so a damaged or foreign
// file gives a reason, never a place outside it.
Expected<ElfSection, std::string> FindElfSection(std::span<const std::uint8_t> file,
                                                 std::string_view name);

} // namespace travik::firmware
