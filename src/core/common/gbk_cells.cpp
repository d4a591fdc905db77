/*
 * Maps the double-byte GBK cells listed in kBlocks to consecutive code points from U+E000, and
 * back again. Each block is a rectangle of lead and trail bytes. A cell's code point is U+E000
 * plus the sizes of all earlier blocks plus the cell's place in its own block, row by row. The
 * order of kBlocks therefore decides every mapping, and both functions must walk it the same way.
 */
#include "core/common/gbk_cells.h"

#include <array>

namespace travik {

namespace {

// Cells in the order of their characters from U+E000 on: row by row, each row from its first
// trail byte to its last, 0x7F (never a trail byte) left out.
struct CellBlock {
    std::uint8_t firstLead;
    std::uint8_t lastLead;
    std::uint8_t firstTrail;
    std::uint8_t lastTrail;

    unsigned trailsPerRow() const {
        // Example block with trails 0x7E to 0x81: that is four bytes but only three cells, because
        // 0x7F is left out.
        const bool skipsDelete = firstTrail <= 0x7F && lastTrail >= 0x7F;
        return unsigned(lastTrail - firstTrail + 1) - (skipsDelete ? 1 : 0);
    }
    unsigned size() const { return unsigned(lastLead - firstLead + 1) * trailsPerRow(); }
    unsigned trailIndex(std::uint8_t trail) const {
        // In that block 0x80 is at index 2 - 1 = 1, since it lies past the skipped 0x7F.
        return unsigned(trail - firstTrail) - (firstTrail <= 0x7F && trail > 0x7F ? 1 : 0);
    }
    std::uint8_t trailAt(unsigned index) const {
        const unsigned trail = firstTrail + index;
        // This inverts trailIndex: index 1 there gives 0x7F, which is stepped up to 0x80.
        return std::uint8_t(firstTrail <= 0x7F && trail >= 0x7F ? trail + 1 : trail);
    }
};

// The three user-defined areas first, then the gaps in code order.
constexpr std::array<CellBlock, 29> kBlocks = {{
    {0xAA, 0xAF, 0xA1, 0xFE}, {0xF8, 0xFE, 0xA1, 0xFE}, {0xA1, 0xA7, 0x40, 0xA0},
    {0xA2, 0xA2, 0xAB, 0xB0}, {0xA2, 0xA2, 0xE3, 0xE4}, {0xA2, 0xA2, 0xEF, 0xF0},
    {0xA2, 0xA2, 0xFD, 0xFE}, {0xA4, 0xA4, 0xF4, 0xFE}, {0xA5, 0xA5, 0xF7, 0xFE},
    {0xA6, 0xA6, 0xB9, 0xC0}, {0xA6, 0xA6, 0xD9, 0xDF}, {0xA6, 0xA6, 0xEC, 0xED},
    {0xA6, 0xA6, 0xF3, 0xF3}, {0xA6, 0xA6, 0xF6, 0xFE}, {0xA7, 0xA7, 0xC2, 0xD0},
    {0xA7, 0xA7, 0xF2, 0xFE}, {0xA8, 0xA8, 0x96, 0xA0}, {0xA8, 0xA8, 0xBC, 0xBC},
    {0xA8, 0xA8, 0xBF, 0xBF}, {0xA8, 0xA8, 0xC1, 0xC4}, {0xA8, 0xA8, 0xEA, 0xFE},
    {0xA9, 0xA9, 0x58, 0x58}, {0xA9, 0xA9, 0x5B, 0x5B}, {0xA9, 0xA9, 0x5D, 0x5F},
    {0xA9, 0xA9, 0x89, 0x95}, {0xA9, 0xA9, 0x97, 0xA3}, {0xA9, 0xA9, 0xF0, 0xFE},
    {0xD7, 0xD7, 0xFA, 0xFE}, {0xFE, 0xFE, 0x50, 0xA0},
}};

constexpr char16_t kFirst = 0xE000;

} // namespace

std::optional<char16_t> gbkPrivateUseOf(std::uint8_t lead, std::uint8_t trail) {
    unsigned before = 0;
    for (const CellBlock& block : kBlocks) {
        const bool inside = lead >= block.firstLead && lead <= block.lastLead &&
                            trail >= block.firstTrail && trail <= block.lastTrail && trail != 0x7F;
        if (inside)
            return char16_t(kFirst + before +
                            unsigned(lead - block.firstLead) * block.trailsPerRow() +
                            block.trailIndex(trail));
        // before collects the cells of every earlier block, which are the code points already
        // given out.
        before += block.size();
    }
    return std::nullopt;
}

std::optional<std::uint16_t> gbkCellOfPrivateUse(char16_t c) {
    if (c < kFirst)
        return std::nullopt;
    // The index is counted down through the blocks until it falls inside one.
    unsigned index = unsigned(c - kFirst);
    for (const CellBlock& block : kBlocks) {
        if (index < block.size()) {
            const unsigned row = index / block.trailsPerRow();
            return std::uint16_t((block.firstLead + row) << 8 |
                                 block.trailAt(index % block.trailsPerRow()));
        }
        index -= block.size();
    }
    // A character past the last block's cells has no cell.
    return std::nullopt;
}

} // namespace travik
