/*
 * Builds zip archives in a growing memory buffer and reads them back from a byte array, never
 * touching the file system. buildArchive adds each member as a deflated entry, closes the archive
 * into the buffer and copies the buffer out through sourceBytes. readArchive opens the bytes with
 * stricter consistency checks and reads the entries last to first. For each entry it checks the
 * declared size against the fixed limits and the caller's UnpackBudget before inflating it, then
 * confirms that it inflates to exactly that size. documentBudget sizes that budget from the file's
 * own length.
 */
#include "app/document/document_archive.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace tarvo::document {

namespace {

// Deflate level of the members. The strongest level crawls over the long runs
// of similar number text a worksheet holds (seconds for a large sheet); the
// fastest packs it nearly as small, so Save stays quick.
constexpr zip_uint32_t kDeflateLevel = 1;

// Turns a libzip error into text. Callers copy the text before zip_error_fini releases the error.
QString zipErrorText(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

// The bytes a finished in-memory archive holds.
std::optional<QByteArray> sourceBytes(zip_source_t* source) {
    // The buffer is read like a file after zip_close has written into it, so its size comes from
    // seeking to the end and telling.
    if (zip_source_open(source) < 0) return std::nullopt;
    QByteArray bytes;
    if (zip_source_seek(source, 0, SEEK_END) == 0) {
        const zip_int64_t size = zip_source_tell(source);
        // A negative tell, a size over kMaxArchiveBytes or a failed rewind leaves bytes empty, and
        // a short read clears them. Every failure therefore ends as nullopt below.
        if (size >= 0 && size <= kMaxArchiveBytes && zip_source_seek(source, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<qsizetype>(size));
            if (zip_source_read(source, bytes.data(), static_cast<zip_uint64_t>(size)) != size)
                bytes.clear();
        }
    }
    zip_source_close(source);
    // An empty result is also refused, so an archive that wrote no bytes fails like a broken one.
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<QByteArray> buildArchive(const std::vector<ArchiveMember>& members, QString* error) {
    // Records the text only when the caller passed an error pointer.
    auto fail = [error](const QString& text) -> std::optional<QByteArray> {
        if (error) *error = text;
        return std::nullopt;
    };
    zip_error_t zerr;
    zip_error_init(&zerr);
    // An empty writable buffer source that grows as the archive is written into it.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!target) {
        const QString text = zipErrorText(&zerr);
        zip_error_fini(&zerr);
        return fail(text);
    }
    // ZIP_TRUNCATE starts from an empty archive. When the open fails, the target still belongs to
    // this function and is freed here.
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zerr);
    if (!archive) {
        const QString text = zipErrorText(&zerr);
        zip_error_fini(&zerr);
        zip_source_free(target);
        return fail(text);
    }
    zip_error_fini(&zerr);
    // The archive's close writes into the target; it must outlive the close.
    zip_source_keep(target);
    // Drops the extra reference on every return path below, on success and on failure alike.
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keepTarget(target,
                                                                               &zip_source_free);

    for (const ArchiveMember& m : members) {
        // The member's bytes stay owned by `members` until the close below.
        zip_source_t* source = zip_source_buffer(archive, m.data.constData(),
                                                 static_cast<zip_uint64_t>(m.data.size()), 0);
        const QByteArray name = m.name.toUtf8();
        // A source that cannot be made stops the whole build, so no partial archive is ever
        // returned.
        if (!source) {
            zip_discard(archive);
            return fail(QStringLiteral("a member cannot be added"));
        }
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
        // zip_file_add refuses a name already added, which is how two members of one name fail.
        // The source was not taken over, so it is freed here.
        if (index < 0) {
            const QString text = QString::fromUtf8(zip_strerror(archive));
            zip_source_free(source);
            zip_discard(archive);
            return fail(text);
        }
        // Each member is deflated at kDeflateLevel, and the compressing happens only when
        // zip_close writes the archive.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 kDeflateLevel);
    }
    // The close writes everything into target. After a failed close the archive is still open, so
    // it is discarded.
    if (zip_close(archive) < 0) {
        const QString text = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return fail(text);
    }
    std::optional<QByteArray> bytes = sourceBytes(target);
    if (!bytes) return fail(QStringLiteral("the archive cannot be read back from memory"));
    return bytes;
}

UnpackBudget documentBudget(qint64 fileBytes) {
    // A fixed allowance for small documents, and a little more than the most
    // that one layer of deflate makes of one byte (1,032).
    constexpr qint64 kAllowance = qint64(64) * 1024 * 1024;
    constexpr qint64 kDeflateRatio = 1100;
    // Negative sizes count as zero, which gives the bare 64 MiB allowance. The cutoff is tested
    // before multiplying, so the product cannot overflow and never passes kMaxArchiveBytes. The
    // cutoff is (1024 − 64) MiB / 1100 = 915,120 bytes. A 100,000-byte file gets 67,108,864 +
    // 110,000,000 = 177,108,864 bytes, and a 1 MiB file gets the whole kMaxArchiveBytes.
    const qint64 bytes = std::max<qint64>(fileBytes, 0);
    if (bytes > (kMaxArchiveBytes - kAllowance) / kDeflateRatio)
        return UnpackBudget(kMaxArchiveBytes);
    return UnpackBudget(kAllowance + kDeflateRatio * bytes);
}

std::optional<std::vector<ArchiveMember>> readArchive(const QByteArray& bytes, QString* error) {
    // This budget is local, so it limits this one archive only. To share one limit across nested
    // archives, pass a single budget to the other overload.
    UnpackBudget budget = documentBudget(bytes.size());
    return readArchive(bytes, budget, error);
}

std::optional<std::vector<ArchiveMember>> readArchive(const QByteArray& bytes, UnpackBudget& budget,
                                                      QString* error) {
    auto fail = [error](const QString& text) -> std::optional<std::vector<ArchiveMember>> {
        if (error) *error = text;
        return std::nullopt;
    };
    // An empty array is refused with its own message before libzip sees it.
    if (bytes.isEmpty()) return fail(QStringLiteral("the file is empty"));
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The source reads the caller's bytes in place. The guard below discards the archive, and the
    // source with it, before this function returns.
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &zerr);
    if (!source) {
        const QString text = zipErrorText(&zerr);
        zip_error_fini(&zerr);
        return fail(text);
    }
    // ZIP_CHECKCONS adds stricter consistency checks to the open, so truncated or inconsistent
    // files fail here. Such a failure leaves the source to this function.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!archive) {
        const QString text = zipErrorText(&zerr);
        zip_error_fini(&zerr);
        zip_source_free(source);
        return fail(QStringLiteral("not an intact document archive (%1)").arg(text));
    }
    zip_error_fini(&zerr);
    const std::unique_ptr<zip_t, decltype(&zip_discard)> guard(archive, &zip_discard);

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count is libzip's error. Checking the limit before reserve keeps the reservation
    // within kMaxArchiveMembers entries.
    if (count < 0 || count > kMaxArchiveMembers)
        return fail(QStringLiteral("the archive lists too many members"));
    std::vector<ArchiveMember> members;
    members.reserve(static_cast<std::size_t>(count));
    qint64 total = 0;
    // Walks the indices downward, so the member added last is pushed first, which gives the
    // newest-first order.
    for (zip_int64_t i = count - 1; i >= 0; --i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) < 0 ||
            !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_NAME) || !st.name)
            return fail(QStringLiteral("a member of the archive cannot be read"));
        // All three checks use the declared uncompressed size before any inflating: the member
        // cap, then the running total against kMaxArchiveBytes, then the budget. The budget keeps
        // what it took even when a later member fails.
        if (st.size > static_cast<zip_uint64_t>(kMaxMemberBytes))
            return fail(QStringLiteral("a member of the archive is too large"));
        total += static_cast<qint64>(st.size);
        if (total > kMaxArchiveBytes)
            return fail(QStringLiteral("the archive's members are too large"));
        if (!budget.take(static_cast<qint64>(st.size)))
            return fail(QStringLiteral("the document unpacks to too much data"));

        ArchiveMember m;
        m.name = QString::fromUtf8(st.name);
        // Sized to the declared size, which the read below must fill exactly.
        m.data.resize(static_cast<qsizetype>(st.size));
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!file) return fail(QStringLiteral("a member of the archive cannot be opened"));
        // A zero-size member is not read; it is only checked for a stray byte.
        const zip_int64_t read = st.size == 0 ? 0 : zip_fread(file, m.data.data(), st.size);
        // One byte more must not come: a member longer than declared is damaged.
        char extra = 0;
        const zip_int64_t more = zip_fread(file, &extra, 1);
        zip_fclose(file);
        // A short read, a negative read (an error) and any further byte all count as damage.
        if (read != static_cast<zip_int64_t>(st.size) || more != 0)
            return fail(QStringLiteral("a member of the archive is damaged"));
        members.push_back(std::move(m));
    }
    return members;
}

}  // namespace tarvo::document
