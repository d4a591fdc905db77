// image_to_bin IMAGE OUT: loads an S-record or Intel HEX file (the extension decides) and writes
// the bytes of its range to OUT.
#include "core/firmware/image_loader.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IMAGE OUT\n", argv[0]);
        return 2;
    }
    const travik::firmware::ImageResult result = travik::firmware::LoadImageFile(argv[1]);
    if (!result) {
        std::fprintf(stderr, "%s: line %zu: %s\n", argv[1], result.error().line,
                     result.error().reason.en.c_str());
        return 1;
    }
    const auto& image = result->image;
    const auto bytes = image.bytes();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(argv[2], "wb"), std::fclose);
    // An empty range has no storage behind it: nothing to write, and no pointer for fwrite.
    if (!out ||
        (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size())) {
        std::perror(argv[2]);
        return 1;
    }
    if (std::fclose(out.release()) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    for (const auto& warning : result->warnings)
        std::fprintf(stderr, "%s: warning: %s\n", argv[1], warning.reason.en.c_str());
    std::printf("0x%06X-0x%06X\n", image.ImageStartAddress(), image.ImageEndAddress());
    return 0;
}
