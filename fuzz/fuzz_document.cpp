// Document files: the archive, nested archives, member names, the unpack
// budget and every part, checked completely without a window being made.
// Each input is read twice: as a document file as it stands, and as the
// recipe of one whose archives are intact, so that the checks behind the
// archives' own checksums are reached as well (fuzz/document_recipe.h; a
// kind of one part takes the first). The documents are read with every window
// store the program registers.
#include <QByteArray>
#include <cstdint>
#include <vector>

#include "app/document/document_archive.h"
#include "app/document/document_file.h"
#include "app/document/window_store.h"
#include "app/window_stores.h"
#include "fuzz/accept.h"
#include "fuzz/document_recipe.h"
#include "fuzz/own_format.h"
#include "fuzz/qt_init.h"
#include "platform/chart/chart_file.h"
#include "platform/gridio/grid_file.h"

namespace {

using tarvo::document::ArchiveMember;
using tarvo::document::PartType;
using tarvo::fuzz::kRecipeSeparator;

QList<QByteArray> splitRecipe(const QByteArray& recipe) {
    QList<QByteArray> pieces;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = recipe.indexOf(kRecipeSeparator, from);
        if (at < 0) break;
        pieces.push_back(recipe.mid(from, at - from));
        from = at + kRecipeSeparator.size();
    }
    pieces.push_back(recipe.mid(from));
    return pieces;
}

QByteArray part(PartType type, const QByteArray& payload) {
    if (type == PartType::Grid)
        return tarvo::fuzz::withHeader(tarvo::gridio::kGridFileMagic,
                                       tarvo::gridio::kGridFileVersion, payload);
    return tarvo::fuzz::withHeader(tarvo::chart::kChartFileMagic, tarvo::chart::kChartFileVersion,
                                   payload);
}

// Whether the document the recipe makes is accepted.
bool readRecipe(const QByteArray& recipe, QString* error) {
    const QList<QByteArray> texts = splitRecipe(recipe);
    const QString name = QString::fromUtf8(texts.front());
    std::vector<QByteArray> payloads;
    for (qsizetype i = 1; i < texts.size(); ++i) payloads.push_back(texts[i]);
    ArchiveMember member{name, {}};
    const int kind = name.isEmpty() ? 0 : name.front().digitValue();
    const tarvo::document::KindLayout* layout = tarvo::document::kindLayout(kind);
    if (layout && layout->parts.size() == 1) {
        member.data = part(layout->parts[0], payloads.empty() ? QByteArray() : payloads[0]);
    } else if (layout) {
        std::vector<ArchiveMember> inner;
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            const PartType type = layout->parts[i % layout->parts.size()];
            inner.push_back({QStringLiteral("p%1ABCD1234.tmp").arg(i), part(type, payloads[i])});
        }
        member.data = tarvo::document::buildArchive(inner).value_or(QByteArray());
    } else {
        member.data = payloads.empty() ? QByteArray() : payloads[0];
    }
    const auto document = tarvo::document::buildArchive({member}, error);
    return document && tarvo::document::parseDocument(*document, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tarvo::fuzz::ensureApplication(argc, argv);
    tarvo::registerWindowStores();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString asDocument;
    QString asRecipe;
    const bool document = tarvo::document::parseDocument(bytes, &asDocument).has_value();
    const bool recipe = readRecipe(bytes, &asRecipe);
    tarvo::fuzz::expectAccepted(size, document || recipe,
                                QStringLiteral("as a document: %1; as a recipe: %2")
                                    .arg(asDocument, asRecipe)
                                    .toStdString());
    return 0;
}
