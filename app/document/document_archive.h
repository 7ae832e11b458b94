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

// What reading one document may unpack in all, the members of nested
// archives included: each member's declared size is taken from it before the
// member is inflated, so a small file cannot unpack to gigabytes by nesting
// archives in archives.
class UnpackBudget {
public:
    explicit UnpackBudget(qint64 bytes) : left_(bytes) {}
    // False, taking nothing, when `bytes` is more than is left.
    bool take(qint64 bytes) {
        if (bytes < 0 || bytes > left_) return false;
        left_ -= bytes;
        return true;
    }
    qint64 left() const { return left_; }

private:
    qint64 left_;
};

// The budget of a document of `fileBytes` bytes: a fixed allowance plus what
// one layer of deflate can at most make of the file (about 1,032 bytes from
// one), never more than kMaxArchiveBytes. Only archives nested in archives
// get beyond that, and a document nests one level deep.
UnpackBudget documentBudget(qint64 fileBytes);

// An archive of the members in the order given (the first is the oldest).
// nullopt with an error text when the archive cannot be built, for example
// for two members of one name.
std::optional<QByteArray> buildArchive(const std::vector<ArchiveMember>& members,
                                       QString* error = nullptr);

// The members of an archive listed newest first: the member added last comes
// first. nullopt with an error text for bytes that are no intact archive or
// that exceed the limits above or the budget, which pays for every member.
std::optional<std::vector<ArchiveMember>> readArchive(const QByteArray& bytes, UnpackBudget& budget,
                                                      QString* error = nullptr);
// The same with a budget of its own, documentBudget(bytes.size()).
std::optional<std::vector<ArchiveMember>> readArchive(const QByteArray& bytes,
                                                      QString* error = nullptr);

}  // namespace tarvo::document
