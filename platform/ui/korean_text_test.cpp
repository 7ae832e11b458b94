#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/ui/font_families.h"
#include "platform/ui/translations.h"

namespace tarvo::ui {
namespace {

// Qt's standard buttons and dialog labels speak Korean once its translations are installed.
TEST(KoreanText, QtDialogsAndButtonsSpeakKorean) {
    ASSERT_TRUE(installKoreanQtTranslations(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("취소"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("확인"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

// The faces documents name draw their digits and period with a family that keeps "." and ","
// apart at small sizes, and their Hangul with the Korean family behind it.
TEST(KoreanText, WindowsFacesDrawDigitsWithAClearLatinFamily) {
    const struct {
        const char* face;
        const char* latin;
        const char* korean;
    } cases[] = {
        {"MS Sans Serif", "DejaVu Sans", "NanumGothic"},
        {"굴림", "DejaVu Sans", "NanumGothic"},
        {"굴림체", "DejaVu Sans Mono", "NanumGothicCoding"},
        {"바탕", "DejaVu Serif", "NanumMyeongjo"},
        {"NoSuchFace", "DejaVu Sans", "NanumGothic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const QStringList families = drawingFontFamilies(QString::fromUtf8(c.face));
        EXPECT_EQ(families, QStringList({c.latin, c.korean}));
        QFont font;
        font.setFamilies(families);
        font.setPointSizeF(9);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.latin));
        // Hangul is there through the Korean family.
        EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0xAD00)));  // 관
    }
    // An installed face is drawn as itself, with the Korean family behind it.
    EXPECT_EQ(drawingFontFamilies(QStringLiteral("NanumGothic")),
              QStringList({QStringLiteral("NanumGothic")}));
    EXPECT_EQ(drawingFontFamilies(QStringLiteral("DejaVu Sans")),
              QStringList({QStringLiteral("DejaVu Sans"), QStringLiteral("NanumGothic")}));
}

}  // namespace
}  // namespace tarvo::ui
