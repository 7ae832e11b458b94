/*
 * Turns an icon group's bytes into a picture in three steps that a caller takes in order.
 * parseGroupIcon reads the group directory into entries. chooseGroupEntry picks one entry by size
 * and colour depth. decodeIconImage decodes the image resource named by that entry's identifier.
 * Data with a PNG signature goes through Qt's image reader; anything else is read as a bottom-up
 * bitmap whose height counts colour and mask rows together. Sizes and offsets are compared with
 * the data's length before reading, and sides above kMaxSide are refused, so damaged data gives
 * nullopt or a null image.
 */
#include "glyphtest/icon_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstdlib>
#include <cstring>

#include "glyphtest/byte_reading.h"

namespace glyphtest {
namespace {

// Group directory: reserved word, type (1 = icon), count, then 14-byte
// entries: width, height, colour count, reserved, planes, bit count, size of
// the image resource, its identifier.
constexpr std::size_t kGroupHeaderSize = 6;
// Entry i starts at 6 + 14·i. Width and height are read at +0 and +1, the bit count at +6 and the
// identifier at +12.
constexpr std::size_t kGroupEntrySize = 14;
constexpr std::uint16_t kGroupTypeIcon = 1;

// BITMAPINFOHEADER and the fields read from it.
constexpr std::size_t kInfoHeaderSize = 40;
// Byte offsets inside the info header, whose own size is its first 32-bit word.
constexpr std::size_t kInfoWidth = 4;
constexpr std::size_t kInfoHeight = 8;
constexpr std::size_t kInfoBitCount = 14;
constexpr std::size_t kInfoCompression = 16;
constexpr std::size_t kInfoColoursUsed = 32;
constexpr std::uint32_t kCompressionNone = 0;  // BI_RGB
// A colours-used count above this is clamped to 256, so a damaged count cannot push the pixel data
// far past the palette.
constexpr std::size_t kMaxPaletteSize = 256;

// The largest side decoded. Icons are at most 256 pixels wide; the bound keeps
// a damaged header from asking for a huge picture.
constexpr int kMaxSide = 1024;

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Bytes of one bitmap row: rows are padded to whole 32-bit words.
std::size_t rowStride(std::size_t width, std::size_t bitCount) {
    // Example: 20 pixels at 4 bits is 80 bits, rounded up to 96 bits, which is 12 bytes. A 1-bit
    // mask row of 20 pixels takes (20 + 31) / 32 · 4 = 4 bytes.
    return (width * bitCount + 31) / 32 * 4;
}

// fromRawData does not copy, so data must outlive the reader. The size is asked for before the
// full read, so an invalid or oversized picture is refused before its pixels are decoded.
QImage decodePng(std::span<const std::uint8_t> data) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                                     static_cast<qsizetype>(data.size()));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) return {};
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Gives PNG images the same ARGB32 format that the bitmap path produces.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage decodeBitmap(std::span<const std::uint8_t> data) {
    // This check covers the fixed header fields read next. The declared header size may be larger
    // and is checked just after.
    if (data.size() < kInfoHeaderSize) return {};
    const std::uint32_t headerSize = le32(data, 0);
    const auto width = static_cast<std::int32_t>(le32(data, kInfoWidth));
    // The height counts the colour rows and the mask rows together.
    const auto doubledHeight = static_cast<std::int32_t>(le32(data, kInfoHeight));
    const std::uint16_t bitCount = le16(data, kInfoBitCount);
    if (headerSize < kInfoHeaderSize || headerSize > data.size()) return {};
    if (le32(data, kInfoCompression) != kCompressionNone) return {};
    // Negative heights are refused, and a doubled height of 1 or less leaves no colour row.
    // Example: a doubled height of 64 gives h = 32; the halved height is bounded like the width.
    if (width <= 0 || width > kMaxSide || doubledHeight <= 1 || doubledHeight / 2 > kMaxSide)
        return {};
    const int w = width;
    const int h = doubledHeight / 2;

    // For 1, 4 and 8 bits a zero count means a full palette of 2^bitCount entries, for example 16
    // at 4 bits. Deeper formats take only the stated count, which is skipped over before the
    // pixels.
    std::size_t paletteSize = std::min<std::size_t>(le32(data, kInfoColoursUsed), kMaxPaletteSize);
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
            if (paletteSize == 0) paletteSize = std::size_t{1} << bitCount;
            break;
        case 16:
        case 24:
        case 32:
            break;
        default:
            return {};
    }
    const std::size_t paletteAt = headerSize;
    // After the header come 4-byte palette entries, then h colour rows, then h mask rows. Example:
    // 32×32 at 4 bits with a 40-byte header puts the pixels at 40 + 64 = 104, with a stride of 16.
    // The mask then starts at 104 + 512 = 616 with a mask stride of 4, so 744 bytes hold a full
    // mask.
    const std::size_t pixelsAt = paletteAt + paletteSize * 4;
    const std::size_t stride = rowStride(static_cast<std::size_t>(w), bitCount);
    const std::size_t maskAt = pixelsAt + stride * static_cast<std::size_t>(h);
    // All colour rows must fit; the mask may be short or absent.
    if (maskAt > data.size()) return {};
    const std::size_t maskStride = rowStride(static_cast<std::size_t>(w), 1);
    // A missing mask leaves every pixel opaque.
    const bool hasMask = data.size() - maskAt >= maskStride * static_cast<std::size_t>(h);

    auto paletteColour = [&](std::size_t index) -> QRgb {
        // An index past the palette gives black rather than a read beyond the palette.
        if (index >= paletteSize) return qRgb(0, 0, 0);
        const std::size_t at = paletteAt + index * 4;
        return qRgb(data[at + 2], data[at + 1], data[at]);
    };
    // Widens a 5-bit channel to 8 bits by repeating its top bits: 31 gives 255, and 16 gives 128 |
    // 4 = 132.
    auto expand5 = [](unsigned v) { return static_cast<int>((v << 3) | (v >> 2)); };

    // A 32-bit image carries its own transparency unless every alpha byte is
    // zero; then, as with the smaller depths, the mask decides.
    bool ownAlpha = false;
    if (bitCount == 32) {
        for (int y = 0; y < h && !ownAlpha; ++y) {
            const std::size_t row = pixelsAt + static_cast<std::size_t>(y) * stride;
            for (int x = 0; x < w; ++x) {
                if (data[row + static_cast<std::size_t>(x) * 4 + 3] != 0) {
                    ownAlpha = true;
                    break;
                }
            }
        }
    }

    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull()) return {};
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up.
        const std::size_t source = static_cast<std::size_t>(h - 1 - y);
        const std::size_t row = pixelsAt + source * stride;
        const std::size_t maskRow = maskAt + source * maskStride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            QRgb colour = 0;
            switch (bitCount) {
                case 1:
                    // The leftmost pixel sits in the high bit. For example, x = 9 reads bit 6 of
                    // byte 1.
                    colour = paletteColour((data[row + ux / 8] >> (7 - ux % 8)) & 1);
                    break;
                case 4:
                    // An even x takes the high nibble, an odd x the low one.
                    colour = paletteColour((data[row + ux / 2] >> (ux % 2 == 0 ? 4 : 0)) & 0xF);
                    break;
                case 8:
                    colour = paletteColour(data[row + ux]);
                    break;
                case 16: {
                    // Red is in bits 10–14, green in bits 5–9 and blue in bits 0–4; bit 15 is not
                    // read.
                    const unsigned v = le16(data, row + ux * 2);
                    colour = qRgb(expand5((v >> 10) & 31), expand5((v >> 5) & 31), expand5(v & 31));
                    break;
                }
                case 24: {
                    const std::size_t at = row + ux * 3;
                    colour = qRgb(data[at + 2], data[at + 1], data[at]);
                    break;
                }
                case 32: {
                    const std::size_t at = row + ux * 4;
                    // The bytes come in blue, green, red, alpha order.
                    colour = qRgba(data[at + 2], data[at + 1], data[at], data[at + 3]);
                    break;
                }
            }
            // A set mask bit makes the pixel fully transparent. A clear bit, or no mask at all,
            // forces alpha to 255, so zero alpha bytes do not leave the pixel invisible.
            if (!ownAlpha) {
                const bool transparent =
                    hasMask && ((data[maskRow + ux / 8] >> (7 - ux % 8)) & 1) != 0;
                colour = transparent ? qRgba(qRed(colour), qGreen(colour), qBlue(colour), 0)
                                     : (colour | 0xFF000000u);
            }
            out[x] = colour;
        }
    }
    return image;
}

}  // namespace

std::optional<std::vector<GroupIconEntry>> parseGroupIcon(std::span<const std::uint8_t> data) {
    // The reserved word must be 0 and the type must be 1, or the data is not an icon group.
    if (data.size() < kGroupHeaderSize || le16(data, 0) != 0 || le16(data, 2) != kGroupTypeIcon)
        return std::nullopt;
    const std::size_t count = le16(data, 4);
    // Example: 34 bytes hold (34 − 6) / 14 = 2 entries, so a count of 3 is refused.
    if ((data.size() - kGroupHeaderSize) / kGroupEntrySize < count) return std::nullopt;
    std::vector<GroupIconEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kGroupHeaderSize + i * kGroupEntrySize;
        GroupIconEntry e;
        // A zero byte stands for 256 pixels.
        e.width = data[at] == 0 ? 256 : data[at];
        e.height = data[at + 1] == 0 ? 256 : data[at + 1];
        e.bitCount = le16(data, at + 6);
        e.iconId = le16(data, at + 12);
        entries.push_back(e);
    }
    return entries;
}

std::optional<std::size_t> chooseGroupEntry(const std::vector<GroupIconEntry>& entries,
                                            int displayDepth) {
    if (entries.empty()) return std::nullopt;
    // Only entries the same size as the first one compete, whatever other sizes the group holds.
    const int width = entries.front().width;
    const int height = entries.front().height;
    std::optional<std::size_t> best;
    int bestDifference = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GroupIconEntry& e = entries[i];
        if (e.width != width || e.height != height) continue;
        const int difference = std::abs(displayDepth - e.bitCount);
        // Using strictly less keeps the earliest of equally near depths. Example: at depth 32,
        // entries of 8, 24 and 32 bits give differences of 24, 8 and 0, so the 32-bit entry wins.
        if (!best || difference < bestDifference) {
            best = i;
            bestDifference = difference;
        }
    }
    return best;
}

QImage decodeIconImage(std::span<const std::uint8_t> data) {
    // Anything without the signature at its start, including data shorter than the signature, is
    // read as a bitmap.
    if (data.size() >= sizeof kPngSignature &&
        std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0)
        return decodePng(data);
    return decodeBitmap(data);
}

}  // namespace glyphtest
