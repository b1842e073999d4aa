#pragma once
// The Tag assistant on the fake platform, shown beside the editor as a user
// works with it.

#include <QApplication>

#include "core/Snippet.h"
#include "editor/EditorFixture.h"
#include "platform/Cp1252Text.h"
#include "tagassist/TForm11.h"
#include "tagassist/TForm12.h"
#include "tagassist/TForm14.h"

class TagAssistantFixture : public EditorFixture {
  protected:
    // The main window on the editor page (which brings the assistant up
    // collapsed) and the assistant active.
    void showAssistant() {
        showEditor();
        if (!Form11->isVisible()) {
            Form1->SpeedButton11->click();
        }
        ASSERT_TRUE(Form11->isVisible());
        QApplication::setActiveWindow(Form11);
    }

    // Builds the controls of every page, as opening each page once would.
    static void buildAllPages() {
        const QWidget* const oneOfEach[] = {
            Form11->Edit1,  Form11->Memo2,         Form11->ComboBox21, Form11->Edit12,
            Form11->Edit18, Form11->SpeedButton11, Form11->Edit22,     Form11->Edit27,
            Form11->Edit28, Form11->ComboBox19,    Form11->Edit29,     Form11->Edit38};
        for (int p = 1; p <= 12; ++p) {
            ASSERT_NE(oneOfEach[p - 1], nullptr);
            ASSERT_TRUE(Form11->PageBuilt(p));
        }
    }

    // The page button of a page "1" to "12".
    static TSpeedButton* pageButton(int page) {
        TSpeedButton* const buttons[] = {
            Form11->SpeedButton9,  Form11->SpeedButton5,  Form11->SpeedButton6,
            Form11->SpeedButton15, Form11->SpeedButton21, Form11->SpeedButton2,
            Form11->SpeedButton32, Form11->SpeedButton20, Form11->SpeedButton31,
            Form11->SpeedButton36, Form11->SpeedButton49, Form11->SpeedButton52};
        return buttons[page - 1];
    }

    // Opens a page as its button does; page "7" shows its warning, which is
    // answered here.
    void openPage(int page) {
        if (page == 7) {
            fake.answerMessage(MsgResult::OK);
        }
        pageButton(page)->click();
        ASSERT_EQ(Form11->OpenPage(), QString::number(page));
    }

    // Whether the main window came up with the keyboard focus in the editor
    // (the activation is handled as an event).
    bool editorHasFocus() const {
        QCoreApplication::processEvents();
        return QApplication::activeWindow() == Form1 && QApplication::focusWidget() == editor();
    }

    // Where the caret stands after moving back from the end of the text: a
    // count that ends between CR and LF leaves it before the CR, at the end
    // of the line.
    static int caretBack(const QString& text, int back) {
        int pos = static_cast<int>(text.size()) - back;
        if (pos > 0 && pos < text.size() && text[pos - 1] == '\r' && text[pos] == '\n') {
            --pos;
        }
        return pos;
    }

    // The text of a generated snippet as the editor shows it.
    static QString shown(const core::Snippet& s) { return FromCp1252(s.text); }
};
