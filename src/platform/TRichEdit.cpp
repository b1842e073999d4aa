#include "platform/TRichEdit.h"

#include <QFile>
#include <QTextBlock>

#include "core/Cp1252.h"
#include "core/FileError.h"

TRichEdit::TRichEdit(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &TRichEdit::changed);
}

int TRichEdit::toSpecPos(int docPos) const {
    return docPos + document()->findBlock(docPos).blockNumber();
}

int TRichEdit::toDocPos(int specPos) const {
    int lo = 0;
    int hi = document()->blockCount() - 1;
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (document()->findBlockByNumber(mid).position() + mid <= specPos) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    QTextBlock b = document()->findBlockByNumber(lo);
    int off = specPos - (b.position() + lo);
    return b.position() + qMin(off, b.length() - 1);
}

int TRichEdit::SelStart() const {
    return toSpecPos(textCursor().selectionStart());
}

void TRichEdit::setSelStart(int pos) {
    QTextCursor c = textCursor();
    c.setPosition(toDocPos(pos));
    setTextCursor(c);
}

int TRichEdit::SelLength() const {
    QTextCursor c = textCursor();
    return toSpecPos(c.selectionEnd()) - toSpecPos(c.selectionStart());
}

void TRichEdit::setSelLength(int len) {
    setSelection(SelStart(), len);
}

void TRichEdit::setSelection(int start, int length) {
    QTextCursor c = textCursor();
    c.setPosition(toDocPos(start));
    c.setPosition(toDocPos(start + length), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TRichEdit::SelText() const {
    QString s = textCursor().selectedText();
    s.replace(QChar(0x2029), QLatin1String("\r\n"));
    return s;
}

void TRichEdit::insertAtCaret(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    textCursor().insertText(t);
}

void TRichEdit::loadFromBytes(std::string_view bytes) {
    std::u16string u = core::cp1252::decode(bytes);
    QString s = QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(s);
}

void TRichEdit::loadFromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw core::FileError(f.errorString().toStdString() + ": " + path.toStdString());
    }
    QByteArray data = f.readAll();
    loadFromBytes(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

std::string TRichEdit::textBytes() const {
    QString raw = document()->toRawText();
    raw.replace(QChar(0x2029), QLatin1String("\r\n"));
    return core::cp1252::encode(
        std::u16string_view(reinterpret_cast<const char16_t*>(raw.utf16()), raw.size()));
}

void TRichEdit::saveToFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        throw core::FileError(f.errorString().toStdString() + ": " + path.toStdString());
    }
    std::string b = textBytes();
    f.write(b.data(), static_cast<qint64>(b.size()));
}

int TRichEdit::lineCount() const {
    return document()->blockCount();
}

int TRichEdit::lineFromPos(int specPos) const {
    return document()->findBlock(toDocPos(specPos)).blockNumber();
}

int TRichEdit::lineStart(int line) const {
    QTextBlock b = document()->findBlockByNumber(line);
    return b.position() + line;
}

void TRichEdit::setWordWrap(bool on) {
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool TRichEdit::wordWrap() const {
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

int TRichEdit::findInRange(const QString&, int, int) const {
    return -1;
}
