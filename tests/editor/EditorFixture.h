#pragma once
// The program's windows on the fake platform, with helpers to fill the
// editor, type into it as a user does and read its state.

#include <QApplication>
#include <QTest>
#include <string>

#include "core/Cp1252.h"
#include "platform/TRichEdit.h"
#include "support/AppFixture.h"

class EditorFixture : public AppFixture {
  protected:
    TRichEdit* editor() const { return Form1->RichEdit1; }

    // Loads text (line breaks as CR LF, CR or LF) as a document is loaded,
    // with the marker cleared afterwards as every load does.
    void load(const QString& text) {
        editor()->loadFromBytes(bytes(text));
        Form1->state().clearModified();
    }

    static std::string bytes(const QString& text) {
        return core::cp1252::encode(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    }

    // The editor's text with CR LF line breaks, as it would be saved.
    QString text() const {
        std::string b = editor()->textBytes();
        std::u16string u = core::cp1252::decode(b);
        return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
    }

    QString marker() const { return Form1->StatusBar1->PanelText(2); }
    QString label() const { return Form1->Label6->Caption(); }

    // The main window shown and active with the editor page up and the
    // focus in the editor, as when a user works in it.
    void showEditor() {
        Form1->show();
        Form1->ShowPage(Shell::Page::Editor);
        QApplication::setActiveWindow(Form1);
        editor()->setFocus();
    }

    // Types text key by key. Characters beyond ASCII are sent as the key
    // events a keyboard produces for them.
    void type(const QString& s) {
        for (QChar ch : s) {
            if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
                QTest::keyClick(editor(), Qt::Key_Return);
            } else if (ch.unicode() < 128) {
                QTest::keyClick(editor(), ch.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, editor(), Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, editor(), Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            }
        }
    }
};
