/*
 * Turns a list of windows into one archive and back again. buildDocument asks each window's
 * registered store for its parts, while buildDocumentFromParts takes parts that were already
 * saved. Both pass each window through memberOf, which gives it a stem unique within the call and
 * nests several parts in an inner archive, then documentOf packs the members. parseDocument
 * reverses this: it reads the outer archive and any nested one against one shared unpack budget,
 * restores the parts to layout order and hands them to the kind's store for a builder.
 */
#include "app/document/document_file.h"

#include <set>

#include "app/document/document_archive.h"
#include "app/document/member_name.h"
#include "app/shell/child_window.h"

namespace tarvo::document {

namespace {

// The temporary-name extension of the grid part inside a nested member.
const QString kGridPartExtension = QStringLiteral(".tmp");
// The extension of both chart part kinds inside a nested member; unlike grid parts, their names
// also carry the encoded caption.
const QString kChartPartExtension = QStringLiteral(".oc2");

// A stem not yet used in this document.
QString freshStem(std::set<QString>& used) {
    // Loops until randomStem returns a stem the set lacks; insert both tests and records it, so
    // later windows of the same build never get it, even with the same kind and caption.
    for (;;) {
        QString stem = randomStem();
        if (used.insert(stem).second) return stem;
    }
}

// For caption "X-R 관리도 1/2" a ChartOne part is named as the encoded caption, then "1", then the
// stem, then ".oc2", which the test's "1%2F21" check relies on.
QString innerName(PartType type, const QString& trimmedCaption, const QString& stem) {
    switch (type) {
        case PartType::Grid:
            return stem + kGridPartExtension;
        case PartType::Chart:
            return encodeCaption(trimmedCaption) + stem + kChartPartExtension;
        case PartType::ChartOne:
            return encodeCaption(trimmedCaption) + QStringLiteral("1") + stem + kChartPartExtension;
    }
    // Reached only for a PartType value outside the three cases, yielding the bare stem.
    return stem;
}

// The member of one window, under a stem not yet used in this document; its
// several parts nested in an archive of their own.
std::optional<ArchiveMember> memberOf(const KindLayout& layout, const QString& caption,
                                      const std::vector<QByteArray>& parts,
                                      std::set<QString>& stems, QString* error) {
    const QString stem = freshStem(stems);
    ArchiveMember member;
    // Only ChartOnly windows have their caption trimmed here, so a table captioned "  산점도 "
    // reopens with its spaces and a ChartOnly one reopens as "산점도".
    member.name = memberName(static_cast<int>(layout.kind),
                             layout.kind == WindowKind::ChartOnly ? caption.trimmed() : caption,
                             stem, QString::fromLatin1(layout.extension));
    // A single part is the member's own data with no nested archive; parseDocument tells the two
    // forms apart by the layout's part count.
    if (parts.size() == 1) {
        member.data = parts.front();
        return member;
    }
    std::vector<ArchiveMember> inner;
    for (std::size_t i = 0; i < parts.size(); ++i)
        inner.push_back({innerName(layout.parts[i], caption.trimmed(), stem), parts[i]});
    QString why;
    std::optional<QByteArray> nested = buildArchive(inner, &why);
    if (!nested) {
        if (error) *error = QStringLiteral("\"%1\" cannot be stored: %2").arg(caption, why);
        return std::nullopt;
    }
    member.data = std::move(*nested);
    return member;
}

std::optional<BuiltDocument> documentOf(const std::vector<ArchiveMember>& members, QString* error) {
    BuiltDocument doc;
    // Counts members, so windows skipped for having no layout are not counted; zero lets a caller
    // see there was nothing to write.
    doc.storedWindows = static_cast<int>(members.size());
    // With no members no archive is built, and bytes stays empty.
    if (members.empty()) return doc;
    std::optional<QByteArray> bytes = buildArchive(members, error);
    if (!bytes) return std::nullopt;
    doc.bytes = std::move(*bytes);
    return doc;
}

}  // namespace

std::optional<BuiltDocument> buildDocument(const std::vector<ChildWindow*>& windows,
                                           QString* error) {
    auto fail = [error](const QString& text) -> std::optional<BuiltDocument> {
        if (error) *error = text;
        return std::nullopt;
    };
    std::vector<ArchiveMember> members;
    std::set<QString> stems;
    for (ChildWindow* window : windows) {
        // Null windows and kinds without a layout are skipped and never make the build fail.
        if (!window) continue;
        const KindLayout* layout = kindLayout(static_cast<int>(window->kind()));
        if (!layout) continue;
        const WindowStore* store = windowStore(layout->kind);
        // A kind with a layout but no registered store fails the whole build instead of being
        // dropped.
        if (!store) return fail(QStringLiteral("\"%1\" cannot be stored").arg(window->caption()));
        QString why;
        // Each window's parts live only until its member is made.
        const std::optional<std::vector<QByteArray>> parts = store->save(*window, &why);
        // A part count that differs from the layout counts as a failed save, since memberOf pairs
        // parts with layout entries by position.
        if (!parts || parts->size() != layout->parts.size())
            return fail(QStringLiteral("\"%1\" cannot be stored: %2").arg(window->caption(), why));
        std::optional<ArchiveMember> member =
            memberOf(*layout, window->caption(), *parts, stems, error);
        if (!member) return std::nullopt;
        members.push_back(std::move(*member));
    }
    return documentOf(members, error);
}

std::optional<BuiltDocument> buildDocumentFromParts(const std::vector<StoredWindow>& windows,
                                                    QString* error) {
    std::vector<ArchiveMember> members;
    std::set<QString> stems;
    for (const StoredWindow& window : windows) {
        const KindLayout* layout = kindLayout(static_cast<int>(window.kind));
        // Unlike buildDocument, a kind with no layout is an error here, and no store is consulted.
        if (!layout || window.parts.size() != layout->parts.size()) {
            if (error)
                *error = QStringLiteral("\"%1\" cannot be stored: its parts do not fit its kind")
                             .arg(window.caption);
            return std::nullopt;
        }
        std::optional<ArchiveMember> member =
            memberOf(*layout, window.caption, window.parts, stems, error);
        if (!member) return std::nullopt;
        members.push_back(std::move(*member));
    }
    return documentOf(members, error);
}

std::optional<std::vector<PendingWindow>> parseDocument(const QByteArray& bytes, QString* error) {
    auto fail = [error](const QString& text) -> std::optional<std::vector<PendingWindow>> {
        if (error) *error = text;
        return std::nullopt;
    };
    QString why;
    // Nested archives unpack further: the whole document, its members and
    // their parts, shares one budget, paid before each part is inflated.
    UnpackBudget budget = documentBudget(bytes.size());
    const std::optional<std::vector<ArchiveMember>> members = readArchive(bytes, budget, &why);
    if (!members) return fail(why);
    std::vector<PendingWindow> windows;
    for (const ArchiveMember& member : *members) {
        // A bad name, such as one holding a path or lacking its kind digit, refuses the whole
        // document.
        const std::optional<ParsedMemberName> name = parseMemberName(member.name);
        if (!name)
            return fail(QStringLiteral("the member name \"%1\" is not valid").arg(member.name));
        const KindLayout* layout = kindLayout(name->kind);
        // A kind digit with no layout, such as 3 or 9 in the tests, is passed over without error.
        if (!layout) continue;
        const WindowStore* store = windowStore(layout->kind);
        if (!store)
            return fail(QStringLiteral("windows of kind %1 cannot be rebuilt").arg(name->kind));

        // Parts in the order they were added; a nested archive lists them
        // newest first.
        std::vector<QByteArray> parts;
        if (layout->parts.size() == 1) {
            parts.push_back(member.data);
        } else {
            std::optional<std::vector<ArchiveMember>> inner =
                readArchive(member.data, budget, &why);
            if (!inner)
                return fail(
                    QStringLiteral("the member \"%1\" is damaged: %2").arg(member.name, why));
            // The count must match exactly: a nested archive of two parts for a three-part kind is
            // refused.
            if (inner->size() != layout->parts.size())
                return fail(QStringLiteral("the member \"%1\" holds %2 parts instead of %3")
                                .arg(member.name)
                                .arg(inner->size())
                                .arg(layout->parts.size()));
            // Parts saved as upper, lower, grid are listed grid, lower, upper; reading backwards
            // gives upper, lower, grid again.
            for (auto it = inner->rbegin(); it != inner->rend(); ++it)
                parts.push_back(std::move(it->data));
        }
        std::optional<WindowBuilder> build = store->parse(parts, &why);
        if (!build)
            return fail(QStringLiteral("the member \"%1\" is damaged: %2").arg(member.name, why));
        // Windows come out in listing order, the reverse of the order they were saved in.
        windows.push_back({layout->kind, name->caption, std::move(*build)});
    }
    return windows;
}

}  // namespace tarvo::document
