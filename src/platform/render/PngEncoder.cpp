/*
 * Compresses a picture in horizontal bands and joins them into the single zlib stream a PNG needs.
 * Encode splits the rows, DeflateBand filters and deflates each band into its own Band, and the
 * results are appended in order behind one header and one combined checksum. Workers share only
 * the read-only pixels, and each writes just its own Band.
 */
#include "platform/render/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/render/PngChunks.h"

namespace ws {

namespace {

uint32_t ZlibCrc(const uint8_t* data, size_t size) {
    return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

struct Band {
    int y0 = 0, y1 = 0;
    std::vector<uint8_t> out;
    // Adler-32 starts at 1, not 0.
    uLong adler = 1;
    size_t rawBytes = 0;
    bool ok = false;
};

// One band's filtered rows as raw deflate blocks; the last band ends the stream, the others end
// on a byte boundary so the bands join by plain concatenation.
void DeflateBand(const uint8_t* px, size_t rowBytes, Band& b, bool last) {
    z_stream z{};
    // Negative window bits give raw deflate without zlib's header and trailer, which Encode writes
    // once for the whole stream. Failure here leaves ok false.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const size_t raw = (rowBytes + 1) * static_cast<size_t>(b.y1 - b.y0);
    // Spare bytes beyond the bound leave room for the flush marker that ends a band.
    b.out.resize(deflateBound(&z, static_cast<uLong>(raw)) + 16);
    std::vector<uint8_t> row(rowBytes + 1);
    row[0] = 2;  // Up
    z.next_out = b.out.data();
    z.avail_out = static_cast<uInt>(b.out.size());
    bool ok = true;
    for (int y = b.y0; y < b.y1 && ok; ++y) {
        const uint8_t* cur = px + rowBytes * static_cast<size_t>(y);
        if (y == 0) {
            // The row above the first counts as zeros, so Up leaves its bytes unchanged.
            std::memcpy(row.data() + 1, cur, rowBytes);
        } else {
            // For a band's first row this reads the previous band's source pixels, not its output,
            // so bands need not wait for each other. Differences wrap modulo 256: 3 under 5 gives
            // 254.
            const uint8_t* up = cur - rowBytes;
            for (size_t i = 0; i < rowBytes; ++i) row[i + 1] = static_cast<uint8_t>(cur[i] - up[i]);
        }
        // The checksum covers the filtered bytes, filter type included, because that is what the
        // stream inflates to.
        b.adler = adler32(b.adler, row.data(), static_cast<uInt>(row.size()));
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const bool end = y + 1 == b.y1;
        const int flush = end ? (last ? Z_FINISH : Z_FULL_FLUSH) : Z_NO_FLUSH;
        const int rc = deflate(&z, flush);
        ok = z.avail_in == 0 && (rc == Z_OK || rc == Z_STREAM_END || rc == Z_BUF_ERROR);
        if (end && last) ok = ok && rc == Z_STREAM_END;
    }
    b.out.resize(b.out.size() - z.avail_out);
    b.rawBytes = raw;
    b.ok = ok;
    deflateEnd(&z);
}

}  // namespace

std::string PngEncoder::Encode(const uint8_t* pixels, int width, int height, int channels) {
    std::string out;
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return out;
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);

    // Bands of at least 64 rows each; a small picture is one band on this thread.
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    // A height of 200 allows three bands, of 66, 67 and 67 rows; below 128 rows there is just one.
    const int bands = std::clamp(height / 64, 1, static_cast<int>(std::min(hw, 8u)));
    std::vector<Band> parts(static_cast<size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        parts[static_cast<size_t>(i)].y0 = height * i / bands;
        parts[static_cast<size_t>(i)].y1 = height * (i + 1) / bands;
    }
    {
        // The jthreads join when this block closes, so all bands are finished before they are read
        // below.
        std::vector<std::jthread> workers;
        for (int i = 1; i < bands; ++i) {
            auto job = [&, i] { DeflateBand(pixels, rowBytes, parts[static_cast<size_t>(i)], i + 1 == bands); };
            try {
                workers.emplace_back(job);
            } catch (...) {
                job();  // no thread to be had: this one does the band
            }
        }
        DeflateBand(pixels, rowBytes, parts[0], bands == 1);
    }
    size_t total = 0;
    uLong adler = 1;
    for (const Band& b : parts) {
        if (!b.ok) return out;
        total += b.out.size();
        // Combining needs the uncompressed length of the band being added, and the bands must come
        // in picture order.
        adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.rawBytes));
    }

    std::string idat;
    // Six extra bytes: two of header and four of checksum.
    idat.reserve(total + 6);
    idat.push_back(0x78);  // deflate, 32 KiB window
    idat.push_back(0x01);  // fastest; header check bits
    for (const Band& b : parts) idat.append(reinterpret_cast<const char*>(b.out.data()), b.out.size());
    png::Put32(idat, static_cast<uint32_t>(adler));
    return png::File(width, height, channels, idat, ZlibCrc);
}

}  // namespace ws
