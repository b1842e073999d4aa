/*
 * Keeps file names intact on the way from bytes to QString and back by giving each undecodable
 * byte a lone low surrogate, which decoded UTF-8 cannot yield. utf8Length decides which bytes are
 * ordinary text, and FileNameBytes reverses the mapping. The check for names a dialog lost relies
 * on that reverse step to ask the file system.
 */
#include "platform/FileNames.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace {
constexpr char16_t kEscapeBase = 0xDC00;  // + the byte (0x80..0xFF)

// The length of the valid UTF-8 sequence at p (at most n bytes), or 0.
int utf8Length(const unsigned char* p, qsizetype n) {
    const unsigned char b = p[0];
    int len = 0;
    char32_t min = 0;
    char32_t c = 0;
    // C0 and C1 could only begin overlong forms and 80..BF are continuation bytes, so none of them
    // is a lead byte and all end in the 0 below.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        min = 0x80;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        min = 0x800;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        min = 0x10000;
        c = b & 0x07;
    } else {
        return 0;
    }
    if (n < len) {
        return 0;
    }
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (p[k] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return len;
}
}  // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            out += QChar(p[i]);
            ++i;
            continue;
        }
        // For E4 72 the lead byte asks for three bytes but 72 is no continuation, so E4 alone
        // becomes U+DCE4 and the scan goes on at 72.
        const int len = utf8Length(p + i, n - i);
        if (len == 0) {
            out += QChar(static_cast<char16_t>(kEscapeBase + p[i]));
            ++i;
            continue;
        }
        out += QString::fromUtf8(bytes.constData() + i, len);
        i += len;
    }
    return out;
}

QByteArray FileNameBytes(const QString& name) {
    QByteArray out;
    out.reserve(name.size());
    qsizetype start = 0;  // the run of ordinary characters not yet encoded
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        // A low surrogate after a high one belongs to a real character: U+10080 is D800 DC80 and
        // must be encoded as a pair, not cut to the byte 80.
        const bool escaped = u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF &&
                             !(i > 0 && name.at(i - 1).isHighSurrogate());
        if (escaped) {
            out += QStringView(name).mid(start, i - start).toUtf8();
            out += static_cast<char>(u - kEscapeBase);
            start = i + 1;
        }
    }
    out += QStringView(name).mid(start).toUtf8();
    return out;
}

bool DialogLostFileName(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter)) {
        return false;
    }
    struct stat st {};
    // lstat does not follow links, so a dangling link whose name really holds U+FFFD still counts
    // as found.
    return ::lstat(FileNameBytes(path).constData(), &st) != 0;
}

QString LostFileNameMessage(const QString& path) {
    return QStringLiteral(
               "Der Dateiname ist nicht in UTF-8 geschrieben; der Dateidialog kann ihn nicht "
               "darstellen und die Datei nicht öffnen:\n%1\n\nBitte benennen Sie die Datei um "
               "oder geben Sie sie beim Start des Programms an (quillora DATEI).")
        .arg(QFileInfo(path).fileName());
}
