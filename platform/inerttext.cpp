/*
 * Takes text from a page and removes the control characters, line and paragraph separators and
 * bidirectional controls and marks. shown strips them and then, when right-to-left characters
 * remain, wraps the text in a first-strong isolate so its direction is settled inside the isolate
 * on its own. address does not drop such characters from a URL: it percent-encodes their UTF-8
 * bytes instead, so they remain visible.
 */
#include "inerttext.h"

namespace {

constexpr char16_t FirstStrongIsolate = 0x2068;
constexpr char16_t PopDirectionalIsolate = 0x2069;

// Control characters and the characters that break a line or steer the bidirectional
// algorithm: none of them is ever wanted from a page. All are in the BMP.
bool isTrick(QChar c)
{
    // Other_Control covers the C0 and C1 controls, tab and newline among them.
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    // Embeddings, overrides, isolates and their pops count whatever their category.
    switch (c.direction()) {
    case QChar::DirLRE:
    case QChar::DirRLE:
    case QChar::DirLRO:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        break;
    }
    // Left-to-right, right-to-left and Arabic letter marks.
    return c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C);
}

bool holdsRightToLeft(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Surrogate pairs are joined so right-to-left letters outside the BMP count; a lone
        // surrogate is judged as it stands.
        char32_t code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        switch (QChar::direction(code)) {
        // Strong right-to-left, Arabic letters and Arabic numbers: a single one is enough.
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

namespace InertText {

QString plain(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    // Judging one UTF-16 unit at a time works because every character isTrick matches is in the
    // BMP; surrogate halves are kept.
    for (const QChar c : text) {
        if (!isTrick(c))
            kept.append(c);
    }
    return kept;
}

QString isolated(QStringView plainText)
{
    // Text with no right-to-left characters is returned unchanged.
    if (!holdsRightToLeft(plainText))
        return plainText.toString();
    // The isolate takes its direction from the first strong character inside, and the closing mark
    // ends it.
    return QChar(FirstStrongIsolate) + plainText.toString() + QChar(PopDirectionalIsolate);
}

QString shown(QStringView text)
{
    return isolated(plain(text));
}

QString address(QStringView url)
{
    QString encoded;
    encoded.reserve(url.size());
    for (const QChar c : url) {
        if (!isTrick(c)) {
            encoded.append(c);
            continue;
        }
        // The character's UTF-8 bytes become upper-case %XX escapes: a tab becomes "%09".
        for (const char byte : QString(c).toUtf8())
            encoded.append(
                QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper());
    }
    return encoded;
}

} // namespace InertText
