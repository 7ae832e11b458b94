// Icon resources: the directory of an icon group, the choice of one of its
// images, and the decoding of that image (a device-independent bitmap with its
// transparency mask, or an embedded PNG) into a QImage.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace glyphtest {

// One image of an icon group, as the group's directory describes it.
struct GroupIconEntry {
    int width = 0;  // in pixels; the directory's 0 means 256
    int height = 0;
    int bitCount = 0;
    std::uint16_t iconId = 0;  // the identifier of its image resource
};

// The entries of a group's directory; nullopt when the data is no icon group
// or is shorter than its count of entries says.
std::optional<std::vector<GroupIconEntry>> parseGroupIcon(std::span<const std::uint8_t> data);

// The colour depth the images are shown at; the choice prefers it.
inline constexpr int kDisplayDepth = 32;

// The entry shown when an icon is asked for without a size: the size of the
// group's first entry, and among the entries of that size the one whose depth
// is nearest the display's (the first of equals). nullopt for an empty group.
std::optional<std::size_t> chooseGroupEntry(const std::vector<GroupIconEntry>& entries,
                                            int displayDepth = kDisplayDepth);

// The picture of one image resource; a null image when it cannot be decoded.
QImage decodeIconImage(std::span<const std::uint8_t> data);

}  // namespace glyphtest
