#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

namespace travik::terminal {

// Bytes lent without a copy: they lie in a block that nobody changes while `block` is held, so
// a holder may read them for as long as it keeps the block.
struct SharedBytes {
    std::shared_ptr<const std::uint8_t[]> block;
    std::span<const std::uint8_t> bytes;
};

// A block of their own for bytes that no buffer keeps.
inline SharedBytes sharedCopy(std::span<const std::uint8_t> bytes) {
    auto block = std::make_shared_for_overwrite<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    return {block, {block.get(), bytes.size()}};
}

// The bytes that follow `before` in the same block, so that a holder may take them as one run.
inline bool continues(const SharedBytes& before, const SharedBytes& next) {
    return !before.block.owner_before(next.block) && !next.block.owner_before(before.block) &&
           before.bytes.data() + before.bytes.size() == next.bytes.data();
}

} // namespace travik::terminal
