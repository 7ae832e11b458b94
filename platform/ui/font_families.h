// The families that draw a font named by a document or a dialog. Documents name Windows faces
// ("MS Sans Serif", "굴림", ...) that this system lacks; they are drawn with a family whose Latin
// digits and period read clearly at small sizes, backed by a Korean family for Hangul, which the
// first family does not have. A face that is installed is drawn as itself, with the Korean
// family behind it.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvo::ui {

// Installed families in the order Qt should try them for each character; never empty.
QStringList drawingFontFamilies(const QString& faceName);

// The Korean family that draws the Hangul of a face name (a Gothic for sans and fixed faces, a
// Myeongjo for serif faces).
QString koreanFontFamily(const QString& faceName);

}  // namespace tarvo::ui
