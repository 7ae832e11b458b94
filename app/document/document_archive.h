// Member archives of document files: zip archives built and read entirely in
// memory. A member never becomes a file of its own, so nothing a document
// holds, its member names least of all, ever names a path.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tarvo::document {

struct ArchiveMember {
    QString name;
    QByteArray data;
};

// Limits on what a read accepts, checked against the sizes the archive
// declares before anything is read.
inline constexpr qsizetype kMaxArchiveMembers = 100000;
inline constexpr qint64 kMaxMemberBytes = qint64(512) * 1024 * 1024;
inline constexpr qint64 kMaxArchiveBytes = qint64(1024) * 1024 * 1024;

// An archive of the members in the order given (the first is the oldest).
// nullopt with an error text when the archive cannot be built, for example
// for two members of one name.
std::optional<QByteArray> buildArchive(const std::vector<ArchiveMember>& members,
                                       QString* error = nullptr);

// The members of an archive listed newest first: the member added last comes
// first. nullopt with an error text for bytes that are no intact archive or
// that exceed the limits above.
std::optional<std::vector<ArchiveMember>> readArchive(const QByteArray& bytes,
                                                      QString* error = nullptr);

}  // namespace tarvo::document
