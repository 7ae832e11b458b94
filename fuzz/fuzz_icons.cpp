// Any bytes as the icon viewer's icon file: every identifier near the ones icon
// libraries use looked up, and every image of each group decoded.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/accept.h"
#include "glyphtest/icon_image.h"
#include "glyphtest/pe_resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const glyphtest::PeResources pe(std::vector<std::uint8_t>(data, data + size));
    int imagesDecoded = 0;
    for (std::uint16_t id = 0; id < 128; ++id) {
        const auto group = pe.find(glyphtest::kResourceGroupIcon, id);
        if (!group) continue;
        const auto entries = glyphtest::parseGroupIcon(*group);
        if (!entries) continue;
        // Every image of the group, not only the one shown.
        for (const auto& entry : *entries) {
            if (const auto image = pe.find(glyphtest::kResourceIcon, entry.iconId)) {
                if (!glyphtest::decodeIconImage(*image).isNull()) ++imagesDecoded;
            }
        }
        (void)glyphtest::chooseGroupEntry(*entries);
    }
    tarvo::fuzz::expectAccepted(size, imagesDecoded > 0, "no icon image decoded");
    return 0;
}
