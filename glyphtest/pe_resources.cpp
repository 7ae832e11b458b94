#include "glyphtest/pe_resources.h"

#include <algorithm>
#include <cstring>

#include "glyphtest/byte_reading.h"

namespace glyphtest {
namespace {

// MS-DOS stub header: "MZ", and at 0x3C the offset of the PE signature.
constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kPeOffsetField = 0x3C;
// The PE signature, the COFF file header after it and the fields we need.
constexpr std::size_t kSignatureSize = 4;
constexpr std::size_t kCoffHeaderSize = 20;
constexpr std::size_t kCoffSectionCount = 2;
constexpr std::size_t kCoffOptionalHeaderSize = 16;
// Optional header: its magic tells PE32 from PE32+, which moves the data
// directories by the 8-byte image base and stack/heap fields.
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::size_t kDirectoryCountPe32 = 92;
constexpr std::size_t kDirectoryCountPe32Plus = 108;
constexpr std::size_t kDataDirectorySize = 8;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
// Section header fields.
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kSectionVirtualAddress = 12;
constexpr std::size_t kSectionRawSize = 16;
constexpr std::size_t kSectionRawPointer = 20;
// Resource directory: a 16-byte header whose last two words count the named
// and the numbered entries, then 8-byte entries (name or id, data or
// subdirectory). The high bit marks a name string or a subdirectory.
constexpr std::size_t kDirectoryHeaderSize = 16;
constexpr std::size_t kDirectoryNamedCount = 12;
constexpr std::size_t kDirectoryIdCount = 14;
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::uint32_t kHighBit = 0x80000000u;
// Resource data entry: the data's RVA and size, code page, reserved.
constexpr std::size_t kDataEntrySize = 16;
// Language identifiers tried in turn, before the first the resource has.
constexpr std::uint32_t kLanguageNeutral = 0x000;
constexpr std::uint32_t kLanguageKorean = 0x412;

struct DirectoryEntry {
    std::uint32_t name;
    std::uint32_t data;
};

// The entries of the directory at `offset` of the tree; none when the
// directory, with all the entries it claims, does not fit.
std::vector<DirectoryEntry> entriesOf(std::span<const std::uint8_t> tree, std::uint32_t offset) {
    std::vector<DirectoryEntry> entries;
    if (!fits(tree, offset, kDirectoryHeaderSize)) return entries;
    const std::size_t count = std::size_t{le16(tree, offset + kDirectoryNamedCount)} +
                              le16(tree, offset + kDirectoryIdCount);
    const std::size_t first = offset + kDirectoryHeaderSize;
    if (!fits(tree, first, count * kDirectoryEntrySize)) return entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = first + i * kDirectoryEntrySize;
        entries.push_back({le32(tree, at), le32(tree, at + 4)});
    }
    return entries;
}

bool isNumbered(const DirectoryEntry& e) { return (e.name & kHighBit) == 0 && e.name <= 0xFFFF; }
bool isSubdirectory(const DirectoryEntry& e) { return (e.data & kHighBit) != 0; }

}  // namespace

PeResources::PeResources(std::vector<std::uint8_t> file) : file_(std::move(file)) {
    status_ = readHeaders();
}

PeResources::Status PeResources::readHeaders() {
    const std::span<const std::uint8_t> f(file_);
    if (!fits(f, 0, kDosHeaderSize) || f[0] != 'M' || f[1] != 'Z') return Status::NotPe;
    const std::size_t pe = le32(f, kPeOffsetField);
    if (!fits(f, pe, kSignatureSize + kCoffHeaderSize) ||
        std::memcmp(&f[pe], "PE\0\0", kSignatureSize) != 0)
        return Status::NotPe;
    layout_.peHeader = pe;

    const std::size_t coff = pe + kSignatureSize;
    const std::uint16_t sectionCount = le16(f, coff + kCoffSectionCount);
    const std::size_t optionalSize = le16(f, coff + kCoffOptionalHeaderSize);
    const std::size_t optional = coff + kCoffHeaderSize;
    if (optionalSize < 2 || !fits(f, optional, optionalSize)) return Status::NotPe;
    const std::span<const std::uint8_t> opt = f.subspan(optional, optionalSize);
    std::size_t countField = 0;
    switch (le16(opt, 0)) {
        case kMagicPe32:
            countField = kDirectoryCountPe32;
            break;
        case kMagicPe32Plus:
            countField = kDirectoryCountPe32Plus;
            layout_.pe32Plus = true;
            break;
        default:
            return Status::NotPe;
    }

    layout_.sectionTable = optional + optionalSize;
    layout_.sectionCount = sectionCount;
    if (!fits(f, layout_.sectionTable, std::size_t{sectionCount} * kSectionHeaderSize))
        return Status::NotPe;
    sections_.reserve(sectionCount);
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t at = layout_.sectionTable + i * kSectionHeaderSize;
        Section s;
        s.virtualAddress = le32(f, at + kSectionVirtualAddress);
        s.rawOffset = le32(f, at + kSectionRawPointer);
        const std::size_t rawSize = le32(f, at + kSectionRawSize);
        s.rawSize = s.rawOffset < f.size() ? std::min(rawSize, f.size() - s.rawOffset) : 0;
        sections_.push_back(s);
    }

    // A library without a resource directory is a sound file with no icons.
    if (!fits(opt, countField, 4)) return Status::Ok;
    const std::size_t directories = countField + 4;
    const std::uint32_t directoryCount = le32(opt, countField);
    const std::size_t resourceEntry = directories + kResourceDirectoryIndex * kDataDirectorySize;
    if (directoryCount <= kResourceDirectoryIndex || !fits(opt, resourceEntry, kDataDirectorySize))
        return Status::Ok;
    const std::uint32_t rootRva = le32(opt, resourceEntry);
    return rootRva == 0 ? Status::Ok : readResourceTree(rootRva);
}

PeResources::Status PeResources::readResourceTree(std::uint32_t rootRva) {
    // The tree runs from the root to the end of the section that holds it.
    tree_ = mappedFrom(rootRva);
    if (tree_.size() < kDirectoryHeaderSize) return Status::BadResources;
    layout_.resourceRoot = static_cast<std::size_t>(tree_.data() - file_.data());
    // Only the two icon types are indexed; the walk goes exactly three levels
    // down (type, identifier, language), so a directory that points back at
    // an ancestor cannot make it loop.
    for (const auto& [type, index] :
         {std::pair{kResourceIcon, &icons_}, std::pair{kResourceGroupIcon, &groups_}}) {
        if (const auto dir = subdirectoryOf(0, type)) *index = indexOf(*dir);
    }
    return Status::Ok;
}

std::span<const std::uint8_t> PeResources::mappedFrom(std::uint32_t rva) const {
    for (const Section& s : sections_) {
        if (rva < s.virtualAddress) continue;
        const std::size_t into = rva - s.virtualAddress;
        if (into < s.rawSize)
            return std::span<const std::uint8_t>(file_).subspan(s.rawOffset + into,
                                                                s.rawSize - into);
    }
    return {};
}

std::optional<std::uint32_t> PeResources::subdirectoryOf(std::uint32_t directory,
                                                         std::uint16_t id) const {
    for (const DirectoryEntry& e : entriesOf(tree_, directory)) {
        if (isNumbered(e) && e.name == id && isSubdirectory(e)) return e.data & ~kHighBit;
    }
    return std::nullopt;
}

PeResources::IdIndex PeResources::indexOf(std::uint32_t typeDirectory) const {
    IdIndex index;
    for (const DirectoryEntry& e : entriesOf(tree_, typeDirectory)) {
        if (isNumbered(e) && isSubdirectory(e))
            index.emplace(static_cast<std::uint16_t>(e.name), e.data & ~kHighBit);
    }
    return index;
}

std::optional<PeResources::Extent> PeResources::leafOf(std::uint32_t languageDirectory) const {
    std::optional<std::uint32_t> neutral, korean, first;
    for (const DirectoryEntry& e : entriesOf(tree_, languageDirectory)) {
        if (isSubdirectory(e)) continue;
        if (!first) first = e.data;
        if (e.name == kLanguageNeutral && !neutral) neutral = e.data;
        if (e.name == kLanguageKorean && !korean) korean = e.data;
    }
    const auto chosen = neutral ? neutral : korean ? korean : first;
    if (!chosen || !fits(tree_, *chosen, kDataEntrySize)) return std::nullopt;
    const std::uint32_t rva = le32(tree_, *chosen);
    const std::uint32_t size = le32(tree_, *chosen + 4);
    const auto data = mappedFrom(rva);
    if (data.empty() || size > data.size()) return std::nullopt;
    return Extent{static_cast<std::size_t>(data.data() - file_.data()), size};
}

std::optional<PeResources::Extent> PeResources::locate(std::uint16_t type, std::uint16_t id) const {
    const IdIndex* index = type == kResourceIcon        ? &icons_
                           : type == kResourceGroupIcon ? &groups_
                                                        : nullptr;
    if (status_ != Status::Ok || index == nullptr) return std::nullopt;
    const auto it = index->find(id);
    if (it == index->end()) return std::nullopt;
    return leafOf(it->second);
}

std::optional<std::span<const std::uint8_t>> PeResources::find(std::uint16_t type,
                                                               std::uint16_t id) const {
    const auto extent = locate(type, id);
    if (!extent) return std::nullopt;
    return std::span<const std::uint8_t>(file_).subspan(extent->offset, extent->size);
}

}  // namespace glyphtest
