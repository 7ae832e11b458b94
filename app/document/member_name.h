// Names of the members of a document file: the window's kind digit, its
// caption, an 8-character stem and a 4-character extension.
//
// Captions may hold any character; those that file names and archive
// listings cannot carry ("/", "\", ":", control characters and the like)
// and "%" itself are written as "%" and two hex digits of their UTF-8 bytes,
// and read back the same way.
#pragma once

#include <QString>
#include <optional>

namespace tarvo::document {

// Length of the stem plus its extension at the end of every member name.
inline constexpr qsizetype kStemAndExtensionLength = 12;
inline constexpr qsizetype kStemLength = 8;
// Kind digit plus stem and extension: the shortest valid name.
inline constexpr qsizetype kMinMemberNameLength = 1 + kStemAndExtensionLength;

QString encodeCaption(const QString& caption);
QString decodeCaption(const QString& encoded);

// A fresh random stem of 8 letters and digits.
QString randomStem();

QString memberName(int kindDigit, const QString& caption, const QString& stem,
                   const QString& extension);

struct ParsedMemberName {
    int kind = 0;
    QString caption;
};

// The kind and caption of a member name; nullopt for a name shorter than 13
// characters, not starting with a kind digit, or holding a path separator or
// a control character.
std::optional<ParsedMemberName> parseMemberName(const QString& name);

}  // namespace tarvo::document
