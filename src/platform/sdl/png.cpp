/*
 * Builds a PNG in memory from 8-bit RGBA rows, then writes it to disk in one go. The file is the
 * fixed signature followed by three chunks: the header, all pixels in one compressed block, and an
 * empty end mark.
 */
#include "platform/sdl/png.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace sb::sdl {

namespace {

// PNG stores numbers with the high byte first: 1280 (0x500) becomes 00 00 05 00.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The length counts the data alone, but the checksum covers the type as well, so its start is
    // marked between the two. An empty IEND has length 0 and a checksum over four bytes.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const uint8_t* rgba, int pitch) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    chunk(out, "IHDR", header);

    // Each row starts with filter type 0 (none).
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // One extra byte per row holds the filter type: 1280 x 720 needs 5121 * 720 = 3687120 bytes.
    std::vector<uint8_t> raw((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = raw.data() + static_cast<std::size_t>(y) * (row + 1);
        dst[0] = 0;
        // Source rows lie pitch bytes apart, which may be more than the row itself; the padding is
        // left out.
        std::memcpy(dst + 1, rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch), row);
    }
    // packedSize goes in as the room available and comes back as the bytes used, hence the resize
    // below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, int pitch, std::string* error) {
    std::vector<uint8_t> bytes = encodePng(width, height, rgba, pitch);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = path + ": cannot be written";
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose() stands first so that the file is closed even after a short write. It also flushes
    // buffered bytes, so a full disk may show up only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok && error) *error = path + ": writing failed";
    return ok;
}

}  // namespace sb::sdl
