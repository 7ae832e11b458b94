/*
 * Builds and reads document member names of the form kind digit, escaped caption, 8-character
 * stem, extension. encodeCaption turns each character a file name cannot carry into "%" plus two
 * uppercase hex digits per UTF-8 byte. decodeCaption gathers runs of escapes into bytes before
 * converting them, so multi-byte characters come back whole. parseMemberName checks the name's
 * shape, then drops the kind digit and the last 12 characters before decoding the caption.
 */
#include "app/document/member_name.h"

#include <QRandomGenerator>

namespace tarvo::document {

namespace {

// True for the C0 controls below space, DEL, and the C1 controls from 0x80 to 0x9F.
bool isControl(char16_t ch) { return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0); }

// Characters a file name or an archive listing cannot carry, and the escape.
bool needsEscape(char16_t ch) {
    switch (ch) {
        case u'%':
        case u'/':
        case u'\\':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return true;
        default:
            return isControl(ch);
    }
}

int hexValue(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    return -1;
}

constexpr char kStemChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

QString encodeCaption(const QString& caption) {
    QString out;
    for (const QChar qc : caption) {
        const char16_t ch = qc.unicode();
        if (!needsEscape(ch)) {
            out += qc;
            continue;
        }
        // A character that needs escaping can take more than one UTF-8 byte: ':' becomes "%3A",
        // while U+0085 becomes the two bytes C2 85, written as "%C2%85".
        for (const char byte : QString(qc).toUtf8()) {
            out += u'%' + QStringLiteral("%1")
                              .arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0'))
                              .toUpper();
        }
    }
    return out;
}

QString decodeCaption(const QString& encoded) {
    QByteArray utf8;
    QString out;
    // Bytes are converted only when a non-escape character or the end arrives, so "%C2%85" decodes
    // to one character rather than two broken ones.
    const auto flush = [&] {
        if (!utf8.isEmpty()) out += QString::fromUtf8(utf8);
        utf8.clear();
    };
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char16_t ch = encoded[i].unicode();
        // A "%" without two hex digits after it, such as "%4G" or a "%" near the end, is kept as
        // literal text.
        if (ch == u'%' && i + 2 < encoded.size() && hexValue(encoded[i + 1].unicode()) >= 0 &&
            hexValue(encoded[i + 2].unicode()) >= 0) {
            // For example, "%3A" gives 3*16 + 10 = 58, the byte for ':'.
            utf8 += static_cast<char>(hexValue(encoded[i + 1].unicode()) * 16 +
                                      hexValue(encoded[i + 2].unicode()));
            i += 2;
            continue;
        }
        flush();
        out += encoded[i];
    }
    flush();
    return out;
}

QString randomStem() {
    QString stem;
    for (qsizetype i = 0; i < kStemLength; ++i) {
        // Subtracting 1 from the sizeof leaves out the terminating NUL, so the draw is uniform
        // over the 36 letters and digits.
        stem += QLatin1Char(kStemChars[QRandomGenerator::global()->bounded(
            static_cast<int>(sizeof kStemChars - 1))]);
    }
    return stem;
}

QString memberName(int kindDigit, const QString& caption, const QString& stem,
                   const QString& extension) {
    // For example, kind 5, caption "a:b", stem "ABCDEFGH" and ".tmp" give "5a%3AbABCDEFGH.tmp".
    return QString::number(kindDigit) + encodeCaption(caption) + stem + extension;
}

std::optional<ParsedMemberName> parseMemberName(const QString& name) {
    if (name.size() < kMinMemberNameLength) return std::nullopt;
    const char16_t first = name[0].unicode();
    if (first < u'0' || first > u'9') return std::nullopt;
    for (const QChar qc : name) {
        const char16_t ch = qc.unicode();
        // Escaped characters appear here only as "%xx" text, so this rejects only literal
        // separators or controls in the raw name.
        if (ch == u'/' || ch == u'\\' || isControl(ch)) return std::nullopt;
    }
    ParsedMemberName parsed;
    parsed.kind = first - u'0';
    // For "5a%3AbABCDEFGH.tmp" (18 characters), mid(1, 5) takes "a%3Ab", which decodes to "a:b".
    // Only the first character is the kind, so kinds run from 0 to 9.
    parsed.caption = decodeCaption(name.mid(1, name.size() - kMinMemberNameLength));
    return parsed;
}

}  // namespace tarvo::document
