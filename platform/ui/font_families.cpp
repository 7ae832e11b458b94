/*
 * Maps a face name to the installed families that draw it. A table sorts known Windows faces into
 * sans, fixed or serif, and each kind names a Latin family and a Korean family.
 * drawingFontFamilies caches its list per face name under a mutex.
 */
#include "platform/ui/font_families.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace tarvo::ui {
namespace {

enum class Kind { Sans, Fixed, Serif };

// The faces documents name, by the kind of family that stands in for them.
struct KnownFace {
    const char* face;
    Kind kind;
};
constexpr KnownFace kKnownFaces[] = {
    {"MS Sans Serif", Kind::Sans}, {"굴림", Kind::Sans},      {"Gulim", Kind::Sans},
    {"돋움", Kind::Sans},          {"Dotum", Kind::Sans},     {"맑은 고딕", Kind::Sans},
    {"Malgun Gothic", Kind::Sans}, {"굴림체", Kind::Fixed},   {"GulimChe", Kind::Fixed},
    {"돋움체", Kind::Fixed},       {"DotumChe", Kind::Fixed}, {"바탕", Kind::Serif},
    {"바탕체", Kind::Serif},       {"Batang", Kind::Serif},   {"궁서", Kind::Serif},
    {"Gungsuh", Kind::Serif},
};

// Per kind: families with clear Latin digits and period at 8–9 pt, then the Korean family.
struct Families {
    const char* latin;
    const char* korean;
};
Families familiesOf(Kind kind) {
    switch (kind) {
        case Kind::Fixed:
            return {"DejaVu Sans Mono", "NanumGothicCoding"};
        case Kind::Serif:
            return {"DejaVu Serif", "NanumMyeongjo"};
        case Kind::Sans:
            break;
    }
    return {"DejaVu Sans", "NanumGothic"};
}

// Korean family when the chosen one is missing.
constexpr const char* kKoreanDefault = "NanumGothic";

Kind kindOf(const QString& face) {
    for (const KnownFace& k : kKnownFaces)
        if (face.compare(QString::fromUtf8(k.face), Qt::CaseInsensitive) == 0) return k.kind;
    // Unknown and empty names count as sans: "NoSuchFace" gets DejaVu Sans with NanumGothic.
    return Kind::Sans;
}

bool installed(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

QString koreanFontFamily(const QString& faceName) {
    const QString korean = QString::fromUtf8(familiesOf(kindOf(faceName)).korean);
    // A missing kind family falls back to NanumGothic, for example for 바탕 when NanumMyeongjo is
    // absent.
    return installed(korean) ? korean : QString::fromLatin1(kKoreanDefault);
}

QStringList drawingFontFamilies(const QString& faceName) {
    static QHash<QString, QStringList> cache;
    static QMutex lock;
    // The lock covers the lookup and the build, so only one caller at a time builds a list.
    QMutexLocker guard(&lock);
    auto hit = cache.constFind(faceName);
    if (hit != cache.constEnd()) return *hit;

    QStringList families;
    const QString korean = koreanFontFamily(faceName);
    // An empty name skips the installed check and takes its kind's Latin family.
    if (!faceName.isEmpty() && installed(faceName)) {
        families << faceName;
    } else {
        const QString latin = QString::fromUtf8(familiesOf(kindOf(faceName)).latin);
        // When that Latin family is missing too, the list holds only the Korean family.
        if (installed(latin)) families << latin;
    }
    // The Korean family is listed once: "NanumGothic", installed, yields just {NanumGothic}.
    if (!families.contains(korean, Qt::CaseInsensitive)) families << korean;
    // The key is the exact name, so "gulim" and "Gulim" are cached apart.
    cache.insert(faceName, families);
    return families;
}

}  // namespace tarvo::ui
