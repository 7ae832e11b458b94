#include "platform/grid/font_map.h"

#include <QFontDatabase>
#include <QHash>
#include <iterator>

#include "platform/ui/font_families.h"

namespace tarvo::grid {
namespace {

// Windows faces that documents name, and the installed faces drawn in their
// place: sans faces by a Gothic, serif faces by a Myeongjo.
struct FaceStandIn {
    const char* face;
    const char* standIn;
};
constexpr FaceStandIn kStandIns[] = {
    {"MS Sans Serif", "NanumGothic"},  {"굴림", "NanumGothic"},
    {"굴림체", "NanumGothicCoding"},   {"Gulim", "NanumGothic"},
    {"GulimChe", "NanumGothicCoding"}, {"돋움", "NanumGothic"},
    {"돋움체", "NanumGothicCoding"},   {"Dotum", "NanumGothic"},
    {"맑은 고딕", "NanumGothic"},      {"Malgun Gothic", "NanumGothic"},
    {"바탕", "NanumMyeongjo"},         {"바탕체", "NanumMyeongjo"},
    {"Batang", "NanumMyeongjo"},       {"궁서", "NanumMyeongjo"},
    {"Gungsuh", "NanumMyeongjo"},
};
constexpr const char* kDefaultStandIn = "NanumGothic";

}  // namespace

QString drawingFontFamily(std::string_view faceName) {
    static QHash<QString, QString> cache;
    const QString face =
        QString::fromUtf8(faceName.data(), static_cast<qsizetype>(faceName.size()));
    auto hit = cache.constFind(face);
    if (hit != cache.constEnd()) return *hit;

    const QStringList installed = QFontDatabase::families();
    QString family;
    if (!face.isEmpty() && installed.contains(face, Qt::CaseInsensitive)) {
        family = face;
    } else {
        family = QString::fromLatin1(kDefaultStandIn);
        for (const FaceStandIn& s : kStandIns) {
            if (face.compare(QString::fromUtf8(s.face), Qt::CaseInsensitive) == 0) {
                family = QString::fromUtf8(s.standIn);
                break;
            }
        }
        if (!installed.contains(family, Qt::CaseInsensitive))
            family = QString::fromLatin1(kDefaultStandIn);
    }
    cache.insert(face, family);
    return family;
}

QFont drawingFont(const CellFormat& format) {
    // Digits and the period from a family that keeps them apart at 8–9 pt ("74.006" must not
    // read as "74,006"); Hangul from the Korean stand-in behind it.
    QFont font;
    font.setFamilies(ui::drawingFontFamilies(QString::fromStdString(format.Font)));
    if (format.FontSize > 0) font.setPointSizeF(format.FontSize);
    font.setBold(format.FontBold);
    font.setItalic(format.FontItalic);
    font.setUnderline(format.FontUnderline);
    return font;
}

}  // namespace tarvo::grid
