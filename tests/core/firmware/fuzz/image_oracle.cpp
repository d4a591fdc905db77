/*
 * Compares a parser's one-shot result with the result of feeding the same text to a reader through
 * LineSplitter in small pieces, and aborts through Require on any disagreement.
 */
#include "image_oracle.h"

#include "core/firmware/image.h"
#include "core/firmware/line_splitter.h"
#include "support/fuzz_require.h"

#include <algorithm>

namespace travik::firmware::fuzz {

using travik::test::Require;

ImageResult ReadInPieces(ImageTextReader& reader, std::string_view text) {
    LineSplitter splitter(reader);
    std::size_t piece = 1;
    // Piece sizes run 1, 2, …, 13 and then start again at 1, so line ends fall at many places
    // within a piece. substr shortens the last piece at the end of the text.
    for (std::size_t at = 0; at < text.size(); at += piece, piece = piece % 13 + 1) {
        if (auto fed = splitter.feed(text.substr(at, piece)); !fed)
            return unexpected(fed.error());
    }
    if (auto fed = splitter.finish(); !fed)
        return unexpected(fed.error());
    // The reader is finished only after the splitter, and it receives the splitter's line count.
    return reader.finish(splitter.lineCount());
}

void CheckAgree(const ImageResult& whole, const ImageResult& pieces) {
    Require(whole.has_value() == pieces.has_value());
    if (!whole) {
        // For faults only the kind and line must match, and the whole-text reason must have
        // English text.
        Require(whole.error().kind == pieces.error().kind);
        Require(whole.error().line == pieces.error().line);
        Require(!whole.error().reason.en.empty());
        return;
    }
    const Image& image = whole->image;
    // The image must be non-empty, fit in the buffer, and hold exactly one byte per address in its
    // range.
    Require(image.ImageStartAddress() < image.ImageEndAddress());
    Require(image.ImageEndAddress() <= ImageBuffer::kSize);
    Require(image.bytes().size() == image.ImageEndAddress() - image.ImageStartAddress());
    Require(image.ImageStartAddress() == pieces->image.ImageStartAddress());
    Require(image.ImageEndAddress() == pieces->image.ImageEndAddress());
    Require(std::ranges::equal(image.bytes(), pieces->image.bytes()));
    Require(whole->warnings.size() == pieces->warnings.size());
    for (std::size_t i = 0; i < whole->warnings.size(); ++i) {
        const LoadWarning& a = whole->warnings[i];
        const LoadWarning& b = pieces->warnings[i];
        Require(a.kind == b.kind && a.line == b.line && a.reason == b.reason);
    }
}

} // namespace travik::firmware::fuzz
