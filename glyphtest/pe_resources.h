// The resources of a Windows library, read from its bytes as plain data: the
// library is never loaded, so nothing in it runs. Every offset, size and count
// taken from the file is checked against the file before it is used; a damaged
// file yields no resource, never a read outside the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace glyphtest {

// Resource types the viewer looks up.
inline constexpr std::uint16_t kResourceIcon = 3;        // RT_ICON: one image
inline constexpr std::uint16_t kResourceGroupIcon = 14;  // RT_GROUP_ICON: the images of one icon

class PeResources {
public:
    enum class Status {
        Ok,           // a PE image; it may still hold no resources
        NotPe,        // no MZ/PE headers, or headers that do not fit the file
        BadResources  // the resource directory lies outside the file's sections
    };

    // Where the headers were found; diagnostics and tests look at these.
    struct Layout {
        std::size_t peHeader = 0;      // offset of "PE\0\0"
        bool pe32Plus = false;         // optional header magic 0x20B
        std::size_t sectionTable = 0;  // offset of the first section header
        std::uint16_t sectionCount = 0;
        std::optional<std::size_t> resourceRoot;  // file offset of the root directory
    };

    // A resource's data as a place in the file.
    struct Extent {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    explicit PeResources(std::vector<std::uint8_t> file);

    Status status() const { return status_; }
    const Layout& layout() const { return layout_; }
    const std::vector<std::uint8_t>& bytes() const { return file_; }

    // The data of the resource of this type with this integer identifier, in
    // the neutral language, else Korean, else the first language it has.
    std::optional<Extent> locate(std::uint16_t type, std::uint16_t id) const;
    std::optional<std::span<const std::uint8_t>> find(std::uint16_t type, std::uint16_t id) const;

private:
    struct Section {
        std::uint32_t virtualAddress = 0;
        std::size_t rawOffset = 0;
        std::size_t rawSize = 0;  // the raw size, cut at the end of the file
    };
    // Identifier -> offset of its language directory, for one resource type.
    using IdIndex = std::unordered_map<std::uint16_t, std::uint32_t>;

    Status readHeaders();
    Status readResourceTree(std::uint32_t rootRva);
    // The file's bytes from this RVA to the end of its section's raw data;
    // empty when no section holds it.
    std::span<const std::uint8_t> mappedFrom(std::uint32_t rva) const;
    std::optional<std::uint32_t> subdirectoryOf(std::uint32_t directory, std::uint16_t id) const;
    IdIndex indexOf(std::uint32_t typeDirectory) const;
    std::optional<Extent> leafOf(std::uint32_t languageDirectory) const;

    std::vector<std::uint8_t> file_;
    Status status_;
    Layout layout_;
    std::vector<Section> sections_;
    // The resource tree: its offsets are relative to the root directory and
    // must stay inside the root's section.
    std::span<const std::uint8_t> tree_;
    IdIndex icons_;
    IdIndex groups_;
};

}  // namespace glyphtest
