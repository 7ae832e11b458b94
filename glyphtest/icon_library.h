// The icon file the viewer shows: read once, as data, from one defined path,
// with its resource directory kept for every later look-up.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

#include "glyphtest/pe_resources.h"

namespace glyphtest {

class IconLibrary {
public:
    enum class State { Missing, Unreadable, Ready };

    // Reads the file at `path`. Anything that is not a readable Windows
    // library with a sound resource directory leaves the library Unreadable.
    static IconLibrary open(const QString& path);

    State state() const { return state_; }
    const QString& path() const { return path_; }

    // The picture of the icon with this identifier, as shown without a size
    // asked for; a null image when the file has no such icon or it is damaged.
    QImage icon(std::uint16_t id) const;

private:
    IconLibrary(QString path, State state, std::optional<PeResources> resources);

    QString path_;
    State state_;
    std::optional<PeResources> resources_;
};

}  // namespace glyphtest
