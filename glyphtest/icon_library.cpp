/*
 * Opens an icon library once and serves its icons as images. open keeps the resources only if
 * every step succeeds: the path must exist (else Missing), open for reading, be at most 256 MiB,
 * read back whole and parse as PE resources (else Unreadable). icon goes from the icon group with
 * the asked identifier to its entries, picks one, looks up the image resource that entry names and
 * decodes it. It returns a null image at the first step that fails.
 */
#include "glyphtest/icon_library.h"

#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "glyphtest/icon_image.h"

namespace glyphtest {
namespace {

// Icon libraries are small; the bound keeps a wrong path to some huge file
// from being read into memory whole.
constexpr qint64 kMaxFileSize = qint64{256} << 20;

}  // namespace

IconLibrary::IconLibrary(QString path, State state, std::optional<PeResources> resources)
    : path_(std::move(path)), state_(state), resources_(std::move(resources)) {}

IconLibrary IconLibrary::open(const QString& path) {
    if (!QFileInfo::exists(path)) return IconLibrary(path, State::Missing, std::nullopt);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return IconLibrary(path, State::Unreadable, std::nullopt);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
    if (file.read(reinterpret_cast<char*>(bytes.data()), file.size()) != file.size())
        return IconLibrary(path, State::Unreadable, std::nullopt);
    PeResources resources(std::move(bytes));
    if (resources.status() != PeResources::Status::Ok)
        return IconLibrary(path, State::Unreadable, std::nullopt);
    return IconLibrary(path, State::Ready, std::move(resources));
}

QImage IconLibrary::icon(std::uint16_t id) const {
    if (!resources_) return {};
    const auto group = resources_->find(kResourceGroupIcon, id);
    if (!group) return {};
    const auto entries = parseGroupIcon(*group);
    if (!entries) return {};
    const auto chosen = chooseGroupEntry(*entries);
    if (!chosen) return {};
    // The group holds only identifiers; the pixels sit in a separate icon resource, found here by
    // the chosen entry's id.
    const auto image = resources_->find(kResourceIcon, (*entries)[*chosen].iconId);
    if (!image) return {};
    return decodeIconImage(*image);
}

}  // namespace glyphtest
