/*
 * Drives a shown TRichEdit through its public calls and through real key, mouse and input method
 * events. Two ways of counting run through the tests: the document counts a line break as one
 * position, while the text seen by callers counts it as CR LF, two characters. Loading picks an
 * encoding and a line break, and saving returns the original bytes until the text changes. Counts
 * of displayed lines are compared with a second editor that laidOutLineCount lays out completely,
 * and searches with a plain search of the whole text.
 */
#include "platform/TRichEdit.h"

#include "core/Encoding.h"
#include "core/EditorRules.h"
#include "core/FileError.h"
#include "support/QtPrint.h"
#include "support/TempDir.h"

#include <QApplication>
#include <cerrno>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::readFile;
using testsupport::TempDir;

// A shown editor of a fixed size, so that word wrap has a known width.
class Editor : public ::testing::Test {
  protected:
    // The pending show and resize events are handled here, so the viewport has its final width
    // before a test asks for wrapped lines.
    void SetUp() override {
        ed.resize(400, 300);
        ed.show();
        QApplication::processEvents();
    }
    TRichEdit ed;
};

// Types text with real key events; characters beyond ASCII are sent as key
// events carrying the character, as a keyboard layout with umlauts does.
void typeText(QWidget* w, const QString& text) {
    // Goes by UTF-16 units, so a character outside the basic plane would arrive as two events.
    // Enter and Tab are sent as their own keys, since the editor handles them as keys and not as
    // plain text.
    for (QChar c : text) {
        if (c == QLatin1Char('\r')) {
            QTest::keyClick(w, Qt::Key_Return);
        } else if (c == QLatin1Char('\t')) {
            QTest::keyClick(w, Qt::Key_Tab);
        } else if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// The bytes with every CR LF, CR and LF replaced by lineEnd, every other
// byte kept.
std::string withLineEnds(const std::string& in, const std::string& lineEnd) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            // CR LF is one break, so its LF is skipped here; otherwise the next round would add a
            // second line end. "a\r\r\nb" has two breaks, a lone CR and a CR LF.
            if (i + 1 < in.size() && in[i + 1] == '\n') {
                ++i;
            }
            out += lineEnd;
        } else if (in[i] == '\n') {
            out += lineEnd;
        } else {
            out += in[i];
        }
    }
    return out;
}

// What a saved text holds: every line break as CR LF.
std::string withCrLfLineEnds(const std::string& in) {
    return withLineEnds(in, "\r\n");
}

// Runs a scope with the rights of an ordinary user, so that file permissions
// apply even when the tests run as root.
class Unprivileged {
  public:
    Unprivileged() {
        // Root ignores file permissions, so only then are the rights lowered. Only the effective
        // user id changes, which lets the destructor go back to 0.
        if (geteuid() == 0) {
            dropped_ = seteuid(65534) == 0;
        }
    }
    // Runs also when the scope is left by an exception, so the tests that follow have their rights
    // back. Nothing is done when the rights were never lowered.
    ~Unprivileged() {
        if (dropped_) {
            [[maybe_unused]] int rc = seteuid(0);
        }
    }
    // A copy would restore the rights when the first of the two objects ends, while the other
    // scope still counts on them being low.
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

  private:
    bool dropped_ = false;
};

// Displayed lines of the same text in a second editor of the same size,
// font and wrap, with every block laid out by the widget's own layout.
int laidOutLineCount(const TRichEdit& ed) {
    TRichEdit ref;
    ref.setWordWrap(ed.wordWrap());
    ref.setEditorFont(ed.font());
    ref.resize(ed.size());
    ref.show();
    // The size must have reached the viewport before the text is laid out, or the lines would be
    // wrapped to another width.
    QApplication::processEvents();
    // The text travels as bytes. The callers use text that Windows-1252 can hold, so no character
    // turns into a reference on the way and changes the width of a line.
    ref.loadFromBytes(ed.textBytes());
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(ref.document()->documentLayout());
    int lines = 0;
    for (QTextBlock b = ref.document()->firstBlock(); b.isValid(); b = b.next()) {
        // QPlainTextEdit lays blocks out when they are needed, so the line count of a block never
        // shown is not reliable until its layout has been forced.
        layout->ensureBlockLayout(b);
        lines += b.layout()->lineCount();
    }
    // The length of a block includes its separator, so an empty block has length 1. An empty last
    // line is left out to match TRichEdit::lineCount: "a\r\n" has two blocks but counts one line.
    if (ref.document()->lastBlock().length() <= 1) {
        --lines;
    }
    return lines;
}

QString words(int count) {
    QString s;
    for (int i = 0; i < count; ++i) {
        // Gives "wort0 " to "wort96 " and starts over, so word lengths vary between six and seven
        // characters. The last word ends in a space too, which tests adding up sizes rely on.
        s += QStringLiteral("wort%1 ").arg(i % 97);
    }
    return s;
}

// --- Positions ---------------------------------------------------------------

TEST_F(Editor, MapsDocumentPositionsToTextPositions) {
    ed.loadFromBytes("ab\r\ncd\r\n\r\nef");
    // Document: a b | c d | | e f  (| = one block separator)
    struct Case {
        int doc;
        int text;
    };
    // A text position is the document position plus one for each break before it. Document
    // position 6 is the empty line after two breaks, so it is 8 in the text; 7 follows the third
    // break and is 10.
    const std::vector<Case> cases = {{0, 0}, {2, 2}, {3, 4}, {5, 6}, {6, 8}, {7, 10}, {9, 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(ed.toTextPos(c.doc), c.text) << "doc " << c.doc;
        EXPECT_EQ(ed.toDocPos(c.text), c.doc) << "text " << c.text;
    }
    EXPECT_EQ(ed.textLength(), 12);
}

TEST_F(Editor, PositionBetweenCrAndLfIsTheEndOfItsLine) {
    ed.loadFromBytes("ab\r\ncd\r\n\r\nef");
    struct Case {
        int text;
        int doc;
    };
    // 3 lies between the CR and LF after "ab", 7 after "cd", 9 on the empty line.
    const std::vector<Case> cases = {{3, 2}, {7, 5}, {9, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(ed.toDocPos(c.text), c.doc) << "text " << c.text;
        // Such a position cannot be kept by the caret, so reading it back gives the position
        // before the CR: 3 is set and 2 is returned.
        ed.setSelStart(c.text);
        EXPECT_EQ(ed.textCursor().position(), c.doc);
        EXPECT_EQ(ed.SelStart(), c.text - 1);
    }
}

TEST_F(Editor, PositionMappingAgreesWithTheCrLfTextInAnyOrder) {
    ed.loadFromBytes("\r\nab\r\n\r\ncde\rf\n\r\ng");
    const QString text = ed.Text();
    // Document position of every text position, counted on the CR LF text.
    std::vector<int> docOf;
    int doc = 0;
    for (int i = 0; i <= text.size(); ++i) {
        // Text position i lies inside a break when the character before it is CR. It then shares
        // the document position of the break's start: for a leading CR LF the table begins 0, 0,
        // 1.
        const bool betweenCrLf = i > 0 && text.at(i - 1) == QLatin1Char('\r');
        docOf.push_back(betweenCrLf ? doc - 1 : doc);
        if (i < text.size() && !betweenCrLf) {
            ++doc;
        }
    }
    std::vector<int> order;
    for (int i = 0; i <= text.size(); ++i) {
        // The text has 19 characters with CR LF breaks, so there are 20 positions. 7 and 20 have
        // no common factor, so the steps 0, 7, 14, 1, 8 and so on reach each position once,
        // jumping forwards and backwards.
        order.push_back((i * 7) % (text.size() + 1));
    }
    // The second pass asks in reverse order, so an answer that depended on the query before it
    // would show up.
    for (int pass = 0; pass < 2; ++pass) {
        for (int s : order) {
            EXPECT_EQ(ed.toDocPos(s), docOf[s]) << s;
            const bool betweenCrLf = s > 0 && text.at(s - 1) == QLatin1Char('\r');
            EXPECT_EQ(ed.toTextPos(docOf[s]), betweenCrLf ? s - 1 : s) << s;
        }
        std::reverse(order.begin(), order.end());
    }
}

TEST_F(Editor, ClampsPositionsOutsideTheText) {
    ed.loadFromBytes("ab\r\ncd");
    // Clamping works in the unit of the result: the end of this text is 5 in the document but 6 in
    // the text.
    EXPECT_EQ(ed.toDocPos(-5), 0);
    EXPECT_EQ(ed.toDocPos(100), 5);
    EXPECT_EQ(ed.toTextPos(100), 6);
    ed.setSelStart(100);
    EXPECT_EQ(ed.SelStart(), 6);
}

TEST_F(Editor, SelectionAcrossLineBreaksCountsThemTwice) {
    ed.loadFromBytes("one\r\ntwo\r\nthree");
    struct Case {
        int start;
        int length;
        QString text;
    };
    const std::vector<Case> cases = {
        {0, 3, "one"},
        {0, 5, "one\r\n"},
        {1, 8, "ne\r\ntwo\r"},  // ends between CR and LF: up to the end of "two"
        {2, 10, "e\r\ntwo\r\nth"},
        {5, 0, ""},
    };
    for (const auto& c : cases) {
        ed.setSelection(c.start, c.length);
        EXPECT_EQ(ed.SelStart(), c.start);
        QString expected = c.text;
        // Length 8 from position 1 ends between CR and LF of the second line. The selection then
        // stops before that CR, so the text and SelLength give 7 characters.
        if (expected.endsWith(QLatin1Char('\r'))) {
            expected.chop(1);
        }
        EXPECT_EQ(ed.SelText(), expected) << c.start << "," << c.length;
        EXPECT_EQ(ed.SelLength(), expected.size());
    }
    // The start has to be set first, as setSelLength extends from the current start. 5 plus 5 is
    // text position 10, which is document position 8 because two breaks lie before it.
    ed.setSelStart(5);
    ed.setSelLength(5);
    EXPECT_EQ(ed.SelText(), QString("two\r\n"));
    EXPECT_EQ(ed.SelStart(), 5);
    EXPECT_EQ(ed.textCursor().position(), 8);  // the caret at the selection's end
    ed.SelectAll();
    EXPECT_EQ(ed.SelLength(), 15);
    EXPECT_EQ(ed.SelText(), QString("one\r\ntwo\r\nthree"));
}

TEST_F(Editor, BackCountOverFormEndLeavesCaretBeforeTheClosingTag) {
    ed.insertAtCaret("<FORM ACTION=\"\">\r\n</FORM>\r\n");
    // The inserted text is 27 long: 16 for the opening tag, 2 for its break, 7 for the closing tag
    // and 2 for the last break. 27 - 9 = 18 is the start of the second line.
    ed.setSelStart(ed.SelStart() - 9);
    EXPECT_EQ(ed.textCursor().block().blockNumber(), 1);
    EXPECT_EQ(ed.textCursor().positionInBlock(), 0);
    EXPECT_EQ(ed.SelStart(), 18);
}

TEST_F(Editor, BackCountIntoALineBreakLeavesCaretOnTheEmptyLine) {
    ed.insertAtCaret("<FRAMESET>\r\n\r\n</FRAMESET>\r\n");
    // Here 27 - 14 = 13 falls between the CR and LF of the empty line, whose start is 12. The
    // caret must go back to 12 and not on to the closing tag.
    ed.setSelStart(ed.SelStart() - 14);
    EXPECT_EQ(ed.textCursor().block().blockNumber(), 1);
    EXPECT_TRUE(ed.textCursor().block().text().isEmpty());
    EXPECT_EQ(ed.SelStart(), 12);
}

// --- Inserting -----------------------------------------------------------------

TEST_F(Editor, InsertAtCaretTurnsEveryLineEndIntoOneBreak) {
    const std::vector<QString> inputs = {"a\r\nb", "a\rb", "a\nb",
                                         QString("a") + QChar(0x2028) + "b",
                                         QString("a") + QChar(0x2029) + "b"};
    for (const auto& in : inputs) {
        ed.Clear();
        ed.insertAtCaret(in);
        EXPECT_EQ(ed.document()->blockCount(), 2);
        EXPECT_EQ(ed.Text(), QString("a\r\nb"));
        EXPECT_EQ(ed.SelStart(), 4);
    }
    ed.Clear();
    // After x come CR LF, a lone CR and another CR LF, which make three breaks; the two LF after y
    // make two more.
    ed.insertAtCaret("x\r\n\r\r\ny\n\n");
    EXPECT_EQ(ed.Text(), QString("x\r\n\r\n\r\ny\r\n\r\n"));
}

TEST_F(Editor, InsertAtCaretReplacesTheSelectionAsOneUndoStep) {
    ed.loadFromBytes("ein Wort hier");
    ed.setSelection(4, 4);
    // Created after the load and the selection, so the count covers the insertion alone. Removing
    // the old word and inserting the new text must look like one change.
    QSignalSpy spy(&ed, &TRichEdit::changed);
    ed.insertAtCaret("<B></B>\r\nx");
    EXPECT_EQ(ed.Text(), QString("ein <B></B>\r\nx hier"));
    // 4 characters before the selection, 7 for the tags, 2 for the break and 1 for x put the caret
    // at 14.
    EXPECT_EQ(ed.SelStart(), 14);
    EXPECT_EQ(ed.SelLength(), 0);
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(ed.CanUndo());
    ed.Undo();
    EXPECT_EQ(ed.Text(), QString("ein Wort hier"));
}

TEST_F(Editor, PasteGoesThroughTheSameLineBreakRules) {
    QApplication::clipboard()->setText(QString("x\r\ny") + QChar(0x2028) + "z");
    ed.paste();
    EXPECT_EQ(ed.Text(), QString("x\r\ny\r\nz"));
}

// --- Change signal ---------------------------------------------------------------

TEST_F(Editor, EveryTextChangeSignalsOnceAndNothingElseDoes) {
    QSignalSpy spy(&ed, &TRichEdit::changed);
    struct Step {
        const char* what;
        std::function<void()> run;
        int emitted;
    };
    // The steps run in this order on the same editor and build on each other: undo needs the
    // typing before it, and the selection needs text to stand on.
    const std::vector<Step> steps = {
        {"load", [&] { ed.loadFromBytes("abc\r\ndef"); }, 1},
        {"insert", [&] { ed.insertAtCaret("x"); }, 1},
        {"typing", [&] { QTest::keyClick(&ed, Qt::Key_Y); }, 1},
        {"undo", [&] { ed.Undo(); }, 1},
        {"font", [&] { ed.setEditorFont(QFont("DejaVu Serif", 14)); }, 0},
        {"wrap", [&] { ed.setWordWrap(false); }, 0},
        {"caret", [&] { ed.setSelection(1, 3); }, 0},
        {"clear", [&] { ed.Clear(); }, 1},
    };
    for (const auto& s : steps) {
        // Drops the signals of the step before, so each count belongs to one step.
        spy.clear();
        s.run();
        EXPECT_EQ(spy.count(), s.emitted) << s.what;
    }
}

// --- Load and save ---------------------------------------------------------------

TEST_F(Editor, EveryByteValueSurvivesLoadAndSave) {
    TempDir dir;
    std::string bytes = "erste Zeile\rzweite Zeile\r\rvierte\r";
    // Byte 0x80 directly after 0x7F cannot be UTF-8, which makes the file Windows-1252. LF (10)
    // and CR (13) are separated by 11 and 12, so they count as two breaks and not as one.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    bytes += "\rEnde ohne Zeilenende";
    const std::string in = dir.write("alle.htm", bytes);
    ed.loadFromFile(QString::fromStdString(in));
    EXPECT_EQ(ed.encoding(), TRichEdit::Encoding::Windows1252);
    EXPECT_EQ(ed.document()->blockCount(), 8);  // 4 CR lines, then LF and CR of 0..255, last
    // Unchanged: the file's own bytes.
    const std::string out = dir.file("gespeichert.htm");
    ed.saveToFile(QString::fromStdString(out));
    EXPECT_EQ(readFile(out), bytes);
    // Edited: every byte is still there, every line break is the file's CR.
    ed.setSelStart(ed.textLength());
    ed.insertAtCaret("!");
    ed.saveToFile(QString::fromStdString(out));
    // The LF among the 256 values becomes CR as well, because the first break of the file was a CR
    // and an edited text is written with one kind of break.
    EXPECT_EQ(readFile(out), withLineEnds(bytes, "\r") + "!");
}

// Files as they come: each is saved back byte for byte while it is not
// edited, and after an edit in its own encoding, byte-order mark and line
// breaks (those of its first line break).
TEST_F(Editor, LoadedFilesKeepTheirEncodingAndLineBreaks) {
    using E = TRichEdit::Encoding;
    using L = TRichEdit::LineBreak;
    struct Case {
        const char* what;
        std::string bytes;
        E encoding;
        bool bom;
        L lineBreak;
        QString shown;  // the text as the editor shows it (line breaks as CR LF)
    };
    const std::string bom = "\xEF\xBB\xBF";
    // Some literals are cut after an escape such as \x9C because the next letter, b or e, is a hex
    // digit and would be read as part of the escape.
    const std::vector<Case> cases = {
        {"UTF-8",
         "<p>\xC3\x9C"
         "ber\r\nB\xC3\xA4"
         "ckerei</p>\r\n",
         E::Utf8, false, L::CrLf, QString::fromUtf8("<p>Über\r\nBäckerei</p>\r\n")},
        {"UTF-8 with mark",
         bom + "Gr\xC3\xBC\xC3\x9F"
               "e\n\xE2\x82\xAC \xCE\xA9\n",
         E::Utf8, true, L::Lf, QString::fromUtf8("Grüße\r\n€ Ω\r\n")},
        {"mark only", bom, E::Utf8, true, L::CrLf, QString()},
        {"UTF-8 with CR", "a\r\xE6\x97\xA5\r", E::Utf8, false, L::Cr,
         QString::fromUtf8("a\r\n日\r\n")},
        {"Windows-1252 LF",
         "Gr\xFC\xDF"
         "e\nzwei\n",
         E::Windows1252, false, L::Lf, QString::fromUtf8("Grüße\r\nzwei\r\n")},
        {"Windows-1252 CR", "a\rb\r", E::Windows1252, false, L::Cr, "a\r\nb\r\n"},
        {"ASCII CR LF", "a\r\nb", E::Windows1252, false, L::CrLf, "a\r\nb"},
        {"no line break", "abc", E::Windows1252, false, L::CrLf, "abc"},
        {"mixed, LF first", "a\nb\r\nc\rd", E::Windows1252, false, L::Lf, "a\r\nb\r\nc\r\nd"},
        {"ASCII declaring UTF-8", "<meta charset=\"UTF-8\">\n<p>x</p>", E::Utf8, false, L::Lf,
         "<meta charset=\"UTF-8\">\r\n<p>x</p>"},
        {"ASCII declaring UTF-8 the old way",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">", E::Utf8, false,
         L::CrLf, "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">"},
        {"ASCII declaring Latin-1", "<meta charset=\"iso-8859-1\">\r\n", E::Windows1252, false,
         L::CrLf, "<meta charset=\"iso-8859-1\">\r\n"},
        {"Windows-1252 declaring UTF-8", "<meta charset=utf-8>\r\n\xFC", E::Windows1252, false,
         L::CrLf, QString::fromUtf8("<meta charset=utf-8>\r\nü")},
        {"invalid UTF-8 late", "\xC3\xBC ok " + std::string(3000, 'x') + "\xFC\r\n", E::Windows1252,
         false, L::CrLf,
         QString::fromUtf8("Ã¼ ok ") + QString(3000, 'x') + QString::fromUtf8("ü\r\n")},
    };
    TempDir dir;
    // Pure ASCII counts as Windows-1252 unless the page declares UTF-8, and bytes that are not
    // UTF-8 overrule such a declaration. In the late case the wrong byte comes after 3000 good
    // ones, so looking at the start of a file is not enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string in = dir.write("seite.htm", c.bytes);
        ed.loadFromFile(QString::fromStdString(in));
        EXPECT_EQ(ed.encoding(), c.encoding);
        EXPECT_EQ(ed.format().byteOrderMark, c.bom);
        EXPECT_EQ(ed.format().lineBreak, c.lineBreak);
        EXPECT_EQ(ed.Text(), c.shown);
        const std::string out = dir.file("kopie.htm");
        ed.saveToFile(QString::fromStdString(out));
        EXPECT_EQ(readFile(out), c.bytes);

        // One character typed at the start and taken back by hand (not by
        // undo): the text is the same, the bytes are written anew.
        ed.setSelStart(0);
        ed.insertAtCaret("x");
        ed.setSelection(0, 1);
        // An empty insertion replaces the selected x with nothing. The text is again what was
        // loaded, yet it has been changed, so from here the bytes come from the text and no longer
        // from the file.
        ed.insertAtCaret(QString());
        const std::string lineEnd = c.lineBreak == L::Lf   ? "\n"
                                    : c.lineBreak == L::Cr ? "\r"
                                                           : "\r\n";
        // For breaks of mixed kinds this is a real difference: "a\nb\r\nc\rd" comes back as
        // "a\nb\nc\nd". With one kind of break the result equals the file.
        EXPECT_EQ(ed.textBytes(), withLineEnds(c.bytes, lineEnd));
    }
}

// Only a change of the text itself ends the writing back of the file's
// own bytes; the way of the change does not matter.
TEST_F(Editor, TheLoadedBytesGoWithTheFirstChangeOfTheText) {
    TempDir dir;
    const std::string bytes = "a\nb\r\nc\rd \xC3\xBC";  // mixed line breaks, UTF-8
    const std::string in = dir.write("seite.htm", bytes);
    // The text written anew: every line break as the first one.
    const std::string relined = "a\nb\nc\nd \xC3\xBC";
    struct Case {
        const char* what;
        std::function<void()> step;
        std::string saved;
    };
    const std::vector<Case> cases = {
        {"font", [&] { ed.setEditorFont(QFont("DejaVu Sans Mono", 14)); }, bytes},
        {"wrap off", [&] { ed.setWordWrap(false); }, bytes},
        {"resize", [&] { ed.resize(120, 80); }, bytes},
        {"selection", [&] { ed.setSelection(1, 3); }, bytes},
        {"search", [&] { ed.findInRange("c", 0, ed.textLength()); }, bytes},
        {"typed", [&] { typeText(&ed, "x"); }, "x" + relined},
        {"typed and undone",
         [&] {
             typeText(&ed, "x");
             ed.Undo();
         },
         relined},
        {"set directly", [&] { ed.setPlainText("a\nb\nc\nd \u00FC"); }, relined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ed.loadFromFile(QString::fromStdString(in));
        // An earlier case may have switched wrapping off, and loading does not have to bring it
        // back. This runs before the step, so each case starts alike.
        ed.setWordWrap(true);
        ed.setFocus();
        c.step();
        // Layout work that was put off runs now, and it must not count as a change of the text
        // either.
        QApplication::processEvents();
        EXPECT_EQ(ed.textBytes(), c.saved);
    }
}

TEST_F(Editor, AnEditedUtf8PageIsSavedAsUtf8) {
    TempDir dir;
    const std::string in = dir.write("seite.htm",
                                     "<meta charset=\"utf-8\">\n<p>\xC3\x9C"
                                     "ber unsere B\xC3\xA4"
                                     "ckerei\n");
    ed.loadFromFile(QString::fromStdString(in));
    ed.setFocus();
    // At the end of the second line.
    ed.setSelStart(ed.toTextPos(ed.document()->findBlockByNumber(1).position() +
                                ed.document()->findBlockByNumber(1).length() - 1));
    typeText(&ed, QString::fromUtf8(" schön €Ω"));
    const std::string out = dir.file("seite.htm");
    ed.saveToFile(QString::fromStdString(out));
    EXPECT_EQ(readFile(out),
              "<meta charset=\"utf-8\">\n<p>\xC3\x9C"
              "ber unsere B\xC3\xA4"
              "ckerei sch\xC3\xB6n \xE2\x82\xAC\xCE\xA9\n");
    EXPECT_TRUE(core::utf8::isValid(readFile(out)));
    // Positions count characters, and a line break as two.
    EXPECT_EQ(ed.SelStart(), 22 + 2 + QString::fromUtf8("<p>Über unsere Bäckerei schön €Ω").size());
}

// The mixed page a Windows-1252 byte typed into a UTF-8 page would make.
TEST_F(Editor, UmlautsTypedIntoAnAsciiPageThatDeclaresUtf8AreWrittenInUtf8) {
    TempDir dir;
    const std::string in = dir.write("neu.htm", "<meta charset=\"utf-8\">\n<p></p>\n");
    ed.loadFromFile(QString::fromStdString(in));
    ed.setFocus();
    ed.setSelStart(QString("<meta charset=\"utf-8\">\r\n<p>").size());
    typeText(&ed, QString::fromUtf8("schön"));
    EXPECT_EQ(ed.textBytes(), "<meta charset=\"utf-8\">\n<p>sch\xC3\xB6n</p>\n");
}

TEST_F(Editor, TextKeepsItsCharactersWhenTheEncodingChanges) {
    using E = TRichEdit::Encoding;
    TempDir dir;
    const std::string in = dir.write("seite.htm", "\xEF\xBB\xBF\xC3\xBC \xE2\x84\xA2 \xCE\xA9\n");
    ed.loadFromFile(QString::fromStdString(in));
    QSignalSpy spy(&ed, &TRichEdit::formatChanged);
    // ü and ™ have Windows-1252 bytes, FC and 99, but Ω has none and is written as &#937;. The
    // reference exists only in the bytes: the text keeps Ω, as the switch back to UTF-8 shows.
    ed.setEncoding(E::Windows1252);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(ed.textBytes(), "\xFC \x99 &#937;\n");
    ed.setEncoding(E::Utf8);
    // The loaded file had a byte-order mark, but it went with the change to Windows-1252. Going
    // back to UTF-8 does not restore it; it has to be asked for with the second argument.
    EXPECT_FALSE(ed.format().byteOrderMark);
    EXPECT_EQ(ed.textBytes(), "\xC3\xBC \xE2\x84\xA2 \xCE\xA9\n");
    ed.setEncoding(E::Utf8, true);
    EXPECT_EQ(ed.textBytes(), readFile(in));
    // One signal for each of the three setEncoding calls, the last of which changes nothing but
    // the mark.
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(Editor, ReadsAFileInTheEncodingGiven) {
    using E = TRichEdit::Encoding;
    TempDir dir;
    // UTF-8 read as Windows-1252 shows its bytes; Windows-1252 (or a broken
    // UTF-8 byte) read as UTF-8 shows the byte's Windows-1252 character.
    const std::string utf8 = dir.write("utf8.htm",
                                       "Gr\xC3\xBC\xC3\x9F"
                                       "e\n");
    ed.loadFromFile(QString::fromStdString(utf8), E::Windows1252);
    EXPECT_EQ(ed.Text(), QString::fromUtf8("GrÃ¼ÃŸe\r\n"));
    EXPECT_EQ(ed.textBytes(), readFile(utf8));

    const std::string mixed = dir.write("gemischt.htm",
                                        "\xC3\x9C"
                                        "ber sch\xF6n\r\n");
    ed.loadFromFile(QString::fromStdString(mixed), E::Utf8);
    EXPECT_EQ(ed.encoding(), E::Utf8);
    EXPECT_EQ(ed.Text(), QString::fromUtf8("Über schön\r\n"));
    EXPECT_EQ(ed.textBytes(), readFile(mixed));  // unchanged: its own bytes
    ed.setSelStart(0);
    // Any edit ends the keeping of the loaded bytes. The lone F6 was shown as ö, so it is now
    // written as the UTF-8 pair C3 B6.
    ed.insertAtCaret("-");
    EXPECT_EQ(ed.textBytes(),
              "-\xC3\x9C"
              "ber sch\xC3\xB6n\r\n");

    // A byte-order mark before Windows-1252 bytes: UTF-8, the bytes kept.
    const std::string marked = dir.write("markiert.htm", "\xEF\xBB\xBFsch\xF6n\n");
    ed.loadFromFile(QString::fromStdString(marked));
    EXPECT_EQ(ed.encoding(), E::Utf8);
    EXPECT_EQ(ed.Text(), QString::fromUtf8("schön\r\n"));
    EXPECT_EQ(ed.textBytes(), readFile(marked));
    ed.setSelStart(0);
    ed.insertAtCaret("-");
    EXPECT_EQ(ed.textBytes(), "\xEF\xBB\xBF-sch\xC3\xB6n\n");
}

TEST_F(Editor, NewAndClearedTextsAreWindows1252WithCrLf) {
    TempDir dir;
    const std::string in = dir.write("seite.htm", "\xC3\xBC\nb\n");
    ed.loadFromFile(QString::fromStdString(in));
    QSignalSpy spy(&ed, &TRichEdit::formatChanged);
    ed.Clear();
    // The format went from UTF-8 with LF to the standard one; both parts changed, but the signal
    // comes once.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(ed.format(), TRichEdit::Format{});
    ed.insertAtCaret(QString::fromUtf8("ü\nb"));
    EXPECT_EQ(ed.textBytes(), "\xFC\r\nb");
    ed.loadFromFile(QString::fromStdString(in));
    // Unlike loadFromFile, this does not take over the break found in the bytes: the LF comes out
    // as CR LF.
    ed.loadFromBytes("a\nb");
    EXPECT_EQ(ed.format(), TRichEdit::Format{});
    EXPECT_EQ(ed.textBytes(), "a\r\nb");
}

TEST_F(Editor, KeepsNoBreakSpaceAndEndsLinesWithCrLf) {
    // Byte A0 is a no-break space. Qt's toPlainText turns that character into an ordinary space,
    // so a text taken from there would lose it on saving.
    ed.loadFromBytes(
        "a\xA0"
        "b\nc\r\n");
    EXPECT_EQ(ed.textBytes(), std::string("a\xA0"
                                          "b\r\nc\r\n"));
    EXPECT_EQ(ed.Text(), QString("a") + QChar(0xA0) + "b\r\nc\r\n");
}

TEST_F(Editor, CharactersOutsideWindows1252AreSavedAsReferences) {
    // The euro sign has byte 80 in Windows-1252. The others are written with their decimal code
    // point, and the emoji, two UTF-16 units in the text, must become one reference: hex 1F600 is
    // 128512.
    ed.insertAtCaret(QString::fromUtf8("€ \u4E2D ü \U0001F600 \u2713"));
    EXPECT_EQ(ed.textBytes(), std::string("\x80 &#20013; \xFC &#128512; &#10003;"));
}

TEST_F(Editor, LoadsEmptyAndLineEndOnlyFiles) {
    struct Case {
        std::string bytes;
        int blocks;
        int lines;
    };
    // Blocks and lines differ when the text ends in a break, because an empty last line is not
    // counted: "\n\n" has 3 blocks but 2 lines. LF followed by CR is two breaks, unlike CR LF, so
    // "a\n\rb" has 3 blocks.
    const std::vector<Case> cases = {{"", 1, 0},  {"\r", 2, 1},      {"\n\n", 3, 2},
                                     {"x", 1, 1}, {"a\rb\rc", 3, 3}, {"a\n\rb", 3, 3}};
    for (const auto& c : cases) {
        ed.loadFromBytes(c.bytes);
        EXPECT_EQ(ed.document()->blockCount(), c.blocks) << c.bytes;
        EXPECT_EQ(ed.lineCount(), c.lines) << c.bytes;
        EXPECT_EQ(ed.textBytes(), withCrLfLineEnds(c.bytes));
    }
}

TEST_F(Editor, LoadClearsUndoAndPutsCaretAtStart) {
    ed.insertAtCaret("vorher");
    ed.loadFromBytes("neu\r\ntext");
    EXPECT_FALSE(ed.CanUndo());
    EXPECT_EQ(ed.SelStart(), 0);
}

TEST_F(Editor, LoadOfAnUnreadablePathThrowsAndKeepsTheText) {
    TempDir dir;
    const std::string locked = dir.write("gesperrt.htm", "geheim");
    ::chmod(locked.c_str(), 0);
    std::filesystem::create_directory(dir.path() / "ordner");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir.file("fehlt.htm"), "No such file or directory"},
        {dir.file("ordner"), "Is a directory"},
        {locked, "Permission denied"},
    };
    ed.loadFromBytes("bleibt");
    for (const auto& [path, message] : cases) {
        // Made anew for each case and ended before the next, so the files above were still created
        // with full rights. Without it, root could read the locked file and no error would come.
        Unprivileged user;
        try {
            ed.loadFromFile(QString::fromStdString(path));
            ADD_FAILURE() << "no error for " << path;
        } catch (const core::FileError& e) {
            // The message is the system's text, a colon and the path, in this order.
            EXPECT_EQ(std::string(e.what()), message + ": " + path);
        }
        EXPECT_EQ(ed.Text(), QString("bleibt"));
    }
}

TEST_F(Editor, SaveIntoAReadOnlyFolderThrowsAndKeepsTheOldFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "nurlesen");
    const std::string target = dir.write("nurlesen/seite.htm", "alter Inhalt");
    ::chmod((dir.path() / "nurlesen").c_str(), 0555);
    ed.loadFromBytes("neuer Inhalt");
    {
        // The inner block ends this scope before the checks below, which read the file and change
        // the folder's mode with the original rights.
        Unprivileged user;
        try {
            ed.saveToFile(QString::fromStdString(target));
            ADD_FAILURE() << "no error";
        } catch (const core::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(readFile(target), "alter Inhalt");
    ::chmod((dir.path() / "nurlesen").c_str(), 0755);
    // Looks for anything the failed save left beside the old file, such as a half-written copy.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "nurlesen")) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"seite.htm"});
}

TEST_F(Editor, SaveIntoAVanishedFolderThrows) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "weg");
    const std::string target = dir.write("weg/seite.htm", "alt");
    std::filesystem::remove_all(dir.path() / "weg");
    ed.loadFromBytes("neu");
    try {
        ed.saveToFile(QString::fromStdString(target));
        ADD_FAILURE() << "no error";
    } catch (const core::FileError& e) {
        // The system's message and the path, worded as every file error is.
        EXPECT_EQ(std::string(e.what()), core::FileError::fromErrno(ENOENT, target).what());
    }
    // The save must fail without making the folder again.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "weg"));
}

TEST_F(Editor, SaveReplacesAnExistingFile) {
    TempDir dir;
    // The old content is longer than the new one, so a save that wrote over it without cutting the
    // file would leave its tail behind.
    const std::string target = dir.write("seite.htm", "alter, viel längerer Inhalt der Datei");
    ed.loadFromBytes("neu\rzwei");
    ed.saveToFile(QString::fromStdString(target));
    EXPECT_EQ(readFile(target), "neu\r\nzwei");
}

// --- Displayed lines ------------------------------------------------------------

TEST_F(Editor, AnEmptyTextIsOneLineWithAndWithoutWrap) {
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        ed.setWordWrap(wrap);
        ed.Clear();
        EXPECT_EQ(ed.lineCount(), 0) << "an empty last line does not count";
        EXPECT_EQ(ed.lineFromPos(0), 0);
        // Position 5 is beyond the empty text and is treated as its end. A line index gets no such
        // treatment: a line that does not exist gives -1.
        EXPECT_EQ(ed.lineFromPos(5), 0);
        EXPECT_EQ(ed.lineStart(0), 0);
        EXPECT_EQ(ed.lineStart(1), -1);
        EXPECT_EQ(ed.lineStart(-1), -1);
        // The lines of a text loaded afterwards count as before.
        ed.loadFromBytes("eins\r\nzwei");
        EXPECT_EQ(ed.lineFromPos(6), 1);
        EXPECT_EQ(ed.lineStart(1), 6);
        ed.loadFromBytes("");
        EXPECT_EQ(ed.lineFromPos(0), 0);
        EXPECT_EQ(ed.lineStart(1), -1);
    }
}

TEST_F(Editor, WithoutWrapEveryLineIsOneDisplayedLine) {
    ed.setWordWrap(false);
    ed.loadFromBytes("kurz\r\n" + words(300).toStdString() + "\r\n\r\nende\r\n");
    EXPECT_FALSE(ed.wordWrap());
    EXPECT_EQ(ed.lineCount(), 4);
    struct Case {
        int line;
        int start;
    };
    // "kurz" and its break take 6 characters. The empty line starts 2 after the end of the long
    // one, and "ende" another 2 later.
    const int longEnd = 6 + words(300).size();
    const std::vector<Case> cases = {{0, 0}, {1, 6}, {2, longEnd + 2}, {3, longEnd + 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(ed.lineStart(c.line), c.start) << c.line;
        EXPECT_EQ(ed.lineFromPos(c.start), c.line);
    }
    EXPECT_EQ(ed.lineFromPos(longEnd - 1), 1);
    // The empty line after the last break stands at index 4 although lineCount leaves it out, so 5
    // is the first index with no line.
    EXPECT_EQ(ed.lineStart(5), -1);
    EXPECT_EQ(ed.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(ed.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(Editor, WithWrapALongLineCountsSeveralLines) {
    const QString longLine = words(300);
    ed.loadFromBytes("kurz\r\n" + longLine.toStdString() + "\r\nende");
    ASSERT_TRUE(ed.wordWrap());
    EXPECT_EQ(ed.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(ed.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const int count = ed.lineCount();
    EXPECT_GT(count, 10);
    EXPECT_EQ(count, laidOutLineCount(ed));
    // lineStart and lineFromPos agree, and the starts rise through the text.
    int previous = -1;
    for (int line = 0; line < count; ++line) {
        const int start = ed.lineStart(line);
        EXPECT_GT(start, previous) << line;
        EXPECT_EQ(ed.lineFromPos(start), line) << line;
        // The character before the start of a line belongs to the line above. After a real break
        // that position lies between CR and LF, which counts as the end of the line it closes.
        if (start > 0 && line > 0) {
            EXPECT_EQ(ed.lineFromPos(start - 1), line - 1) << line;
        }
        previous = start;
    }
    EXPECT_EQ(ed.lineStart(count - 1), 6 + longLine.size() + 2);
    EXPECT_EQ(ed.lineStart(count), -1);
    // The wrapped lines of the long line start at word starts.
    const QString text = ed.Text();
    for (int line = 2; line < count - 1; ++line) {
        EXPECT_EQ(text.at(ed.lineStart(line) - 1), QLatin1Char(' ')) << line;
    }
}

TEST_F(Editor, DisplayedLinesAreRightAtOnceAfterABigLoad) {
    // Many short lines, some long ones, never shown before the query.
    std::string page;
    for (int i = 0; i < 3000; ++i) {
        page += "<P>Zeile " + std::to_string(i) + "</P>\r\n";
        if (i % 100 == 0) {
            page += words(60 + i % 7).toStdString() + "\r\n";
        }
    }
    ed.loadFromBytes(page);
    const int end = ed.textLength();
    // Asked first, before any count or repaint, so the position of the last line must come out
    // right without help from an earlier query.
    const int lastLine = ed.lineFromPos(end);
    const int count = ed.lineCount();
    EXPECT_EQ(count, laidOutLineCount(ed));
    EXPECT_EQ(lastLine, count);  // the caret after the final break stands on the empty line
    EXPECT_EQ(ed.lineStart(lastLine), end);
}

TEST_F(Editor, LinesNearTheWrapWidthAreCountedExactly) {
    // Lines growing one character at a time across the width, in a few
    // character mixes: each must count exactly as the widget shows it.
    const std::vector<std::string> pieces = {"m", "il", "Wa ", "\xE4\xF6\xFC\xDF ", "<a>\t"};
    std::string page;
    for (const auto& piece : pieces) {
        std::string line;
        // Each piece gives 120 lines, the first one character long and each next one longer by
        // one. Somewhere in the row a line fits exactly and the next one does not, which is where
        // an estimated width would go wrong.
        for (int i = 0; i < 120; ++i) {
            line += piece[i % piece.size()];
            page += line + "\r\n";
        }
    }
    ed.loadFromBytes(page);
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));
}

TEST_F(Editor, DisplayedLinesAreRightAfterLoadingMegabytes) {
    // Over a megabyte with thousands of wrapped lines: read from one copy of
    // the text and counted in several batches.
    std::string page;
    const std::string wrapped = words(25).toStdString();
    // One line in four is 165 characters long and wraps, which makes 6000 wrapped lines among the
    // short ones.
    for (int i = 0; i < 24000; ++i) {
        page += i % 4 == 0 ? wrapped : "<TR><TD>Zelle " + std::to_string(i) + "</TD></TR>";
        page += "\r\n";
    }
    // Keeps the test meaningful: a page that shrank below this size would no longer be the big
    // text meant here.
    ASSERT_GT(page.size(), std::size_t(1) << 20);
    ed.loadFromBytes(page);
    const int count = ed.lineCount();
    EXPECT_EQ(count, laidOutLineCount(ed));
    EXPECT_EQ(ed.lineFromPos(ed.textLength()), count);
}

TEST_F(Editor, DisplayedLinesFollowWidthFontAndEdits) {
    std::string page;
    for (int i = 0; i < 200; ++i) {
        page += (i % 10 == 0 ? words(40).toStdString() : "kurze Zeile") + "\r\n";
    }
    ed.loadFromBytes(page);
    const int before = ed.lineCount();
    EXPECT_EQ(before, laidOutLineCount(ed));

    ed.resize(250, 300);
    // The new width has to reach the viewport before the lines are counted again.
    QApplication::processEvents();
    EXPECT_GT(ed.lineCount(), before);
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));

    ed.setEditorFont(QFont("DejaVu Sans", 16));
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));

    // Edits before lines already counted: a multi-line paste, a deletion
    // that joins lines, typing into a wrapped line.
    ed.setSelStart(ed.lineStart(30));
    ed.insertAtCaret(words(50) + "\r\nneu\r\n" + words(20));
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));
    ed.setSelection(ed.lineStart(5), 400);
    ed.insertAtCaret("");
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));
    ed.setSelStart(ed.lineStart(2) + 3);
    typeText(&ed, "abc def ghi jkl mno pqr stu vwx\r");
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));

    // A change made on the document itself, not through the widget's caret:
    // splitting a wrapped line near its start leaves a short first part.
    QTextBlock wrapped = ed.document()->findBlockByNumber(40);
    // Looks for a block shown on at least two lines. The edits above moved the blocks, so a fixed
    // number could hit a short one.
    while (wrapped.isValid() && wrapped.lineCount() < 2) {
        wrapped = wrapped.next();
    }
    ASSERT_TRUE(wrapped.isValid());
    QTextCursor split(wrapped);
    split.setPosition(wrapped.position() + 4);
    split.insertText("\nx");
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));
    ed.Undo();
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));

    // The widget lays everything out again without a width change.
    ed.setLineWrapMode(QPlainTextEdit::NoWrap);
    ed.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));

    ed.setWordWrap(false);
    // Without wrapping each block is one line, and the page ends in a break, so the empty last
    // block is taken off.
    EXPECT_EQ(ed.lineCount(), ed.document()->blockCount() - 1);
    ed.setWordWrap(true);
    EXPECT_EQ(ed.lineCount(), laidOutLineCount(ed));
}

TEST_F(Editor, IdleTimeChecksLinesAheadOfQueries) {
    std::string page;
    for (int i = 0; i < 2000; ++i) {
        page += (i % 50 == 0 ? words(40).toStdString() : "kurze Zeile") + "\r\n";
    }
    ed.loadFromBytes(page);
    // Each call gives work waiting for idle time a turn. No line query is made in between, since
    // that would do the checking itself.
    for (int i = 0; i < 100; ++i) {
        QApplication::processEvents();
    }
    // After idle checking the document's own count is right without a query.
    EXPECT_EQ(ed.document()->lineCount() - 1, laidOutLineCount(ed));
}

TEST_F(Editor, LineCountIgnoresOnlyAnEmptyLastLine) {
    struct Case {
        std::string text;
        int lines;
    };
    const std::vector<Case> cases = {
        {"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\n\r\n", 2}, {"a\r\nb", 2}};
    for (bool wrap : {true, false}) {
        ed.setWordWrap(wrap);
        for (const auto& c : cases) {
            ed.loadFromBytes(c.text);
            EXPECT_EQ(ed.lineCount(), c.lines) << c.text << " wrap " << wrap;
        }
    }
}

// --- Find ---------------------------------------------------------------------

TEST_F(Editor, FindsOnlyMatchesLyingInsideTheRange) {
    ed.loadFromBytes("axbxc\r\nHTML und \xE4\xF6\xFC\r\nende");
    struct Case {
        QString needle;
        int from;
        int to;
        int found;
    };
    // The end of the range is exclusive and a match must end within it. "c\r\nh" covers positions
    // 4 to 7, so it is found up to 100 but not up to 7. An empty find text, or a start behind the
    // end, finds nothing.
    const std::vector<Case> cases = {
        {"x", 0, 5, 1},        {"x", 2, 5, 3},        {"x", 4, 5, -1},
        {"bx", 0, 3, -1},  // crosses the range end
        {"bx", 0, 4, 2},       {"html", 0, 100, 7},   {QString::fromUtf8("ÄÖÜ"), 0, 100, 16},
        {"c\r\nh", 0, 100, 4},  // a line break is two characters
        {"c\r\nh", 0, 7, -1},  {"\nhtml", 0, 100, 6}, {"ende", 0, 23, -1},
        {"ende", 0, 25, 21},   {"ende", 22, 25, -1},  {"", 0, 25, -1},
        {"x", 5, 2, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ed.findInRange(c.needle, c.from, c.to), c.found)
            << c.needle.toStdString() << " " << c.from << ".." << c.to;
    }
}

TEST_F(Editor, FindsAcrossChunkBoundariesOfALongRange) {
    std::string page;
    for (int i = 0; i < 20000; ++i) {
        page += "zeile " + std::to_string(i) + "\r\n";
    }
    const std::string needle = "zeile 19999";
    const int at = static_cast<int>(page.find(needle));
    ed.loadFromBytes(page);
    EXPECT_EQ(ed.findInRange(QString::fromStdString(needle), 0, ed.textLength()), at);
    // The find text has 11 characters, so a range ending at + 10 cuts off its last one.
    EXPECT_EQ(ed.findInRange(QString::fromStdString(needle), 0, at + 10), -1);
    EXPECT_EQ(ed.findInRange("fehlt", 0, ed.textLength()), -1);
}

// Far into a big text the search runs another way than near its start: it
// finds what a plain case-blind search of the text finds, in every range.
TEST_F(Editor, FindFarIntoABigTextAgreesWithAPlainSearch) {
    std::string page;
    for (int i = 0; i < 12000; ++i) {
        page += "<A HREF=\"s" + std::to_string(i) +
                ".htm\">Gr\xFC\xDF"
                "e " +
                std::to_string(i) + "</A>\r\n";
    }
    page += "\xC4rger am Ende K";
    ed.loadFromBytes(page);
    const QString text = ed.Text();
    ASSERT_GT(text.size(), 200000);
    struct Case {
        QString needle;
        int from;
    };
    const int lastLine = static_cast<int>(text.lastIndexOf("<A HREF"));
    const std::vector<Case> cases = {
        {"gr\u00dc\u00dfe 11999<", 0},
        {"GR\u00dc\u00dfE 11999<", lastLine},
        {"</a>\r\n<a href=\"s11000", 0},  // line break in the find text
        {"a>\n<a href=\"s11000", 0},      // a lone LF matches the LF of a line break
        {"\u00e4rger", 0},                // the first letter beyond ASCII
        {"ende k", 0},
        {"\u212a", 0},  // Kelvin sign: folds to k
        {"ende kx", 0},
        {"s11999.htm", lastLine + 1},
        {"fehlt", 0},
        {"\">Gr", 70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle.toStdString());
        for (int to : {ed.textLength(), ed.textLength() - 3, 100000}) {
            qsizetype expected = text.indexOf(c.needle, c.from, Qt::CaseInsensitive);
            // It is enough to test the first match: a later one ends even further on, so if the
            // first does not fit into the range, none does.
            if (expected >= 0 && expected + c.needle.size() > to) {
                expected = -1;
            }
            EXPECT_EQ(ed.findInRange(c.needle, c.from, to), expected) << "to " << to;
        }
    }
    // A change of the text is seen by the next search.
    ed.setSelStart(ed.textLength());
    ed.insertAtCaret("neu am Schluss");
    EXPECT_EQ(ed.findInRange("SCHLUSS", 0, ed.textLength()), ed.textLength() - 7);
    ed.setSelStart(0);
    // Text put in at the very start moves the word by 5. A search in an older copy of the text
    // would still give the former position.
    ed.insertAtCaret("vorne");
    EXPECT_EQ(ed.findInRange("SCHLUSS", 0, ed.textLength()), ed.textLength() - 7);
}

TEST_F(Editor, OccurrenceBeyondThe100CharacterRangeIsNotFound) {
    std::string line(300, 'a');
    line.replace(150, 1, "q");
    ed.loadFromBytes(line);
    ASSERT_EQ(ed.lineCount(), laidOutLineCount(ed));
    // The whole text is one document line, so it is the range of 100 characters, and not the end
    // of a line, that keeps the q at 150 out.
    EXPECT_EQ(ed.findInRange("q", 0, 100), -1);
    EXPECT_EQ(ed.findInRange("q", 0, 300), 150);
}

// --- Keys and mouse ---------------------------------------------------------------

// The autoconvert rule of the main window, as a hook.
void autoconvert(TRichEdit& ed, QChar& ch) {
    const std::string_view text = core::autoConvertText(ch.unicode());
    if (text.empty()) {
        return;
    }
    if (ch != QLatin1Char('\r')) {
        // The text is inserted from inside the hook, and the editor enters ch after it. For ä the
        // entity goes in without its semicolon, which then arrives as the typed character. For
        // Enter ch stays CR, so the break follows the <BR>.
        ch = QLatin1Char(';');
    }
    ed.insertAtCaret(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

TEST_F(Editor, TypedKeysPassTheHookWhichMayChangeThem) {
    std::vector<QChar> seen;
    ed.onKeyPress = [&](QChar& ch) {
        // Recorded before autoconvert, which may replace the character. The count below then shows
        // one call for each typed character, Enter and Tab included.
        seen.push_back(ch);
        autoconvert(ed, ch);
    };
    struct Case {
        QString typed;
        QString text;
    };
    const std::vector<Case> cases = {
        {QString::fromUtf8("ä"), "&auml;"},
        {QString::fromUtf8("Grüße"), "Gr&uuml;&szlig;e"},
        {QString::fromUtf8("é x"), QString::fromUtf8("é x")},
        {"Zeile\r", "Zeile<BR>\r\n"},
        {"a\tb", "a\tb"},
    };
    for (const auto& c : cases) {
        ed.Clear();
        seen.clear();
        typeText(&ed, c.typed);
        EXPECT_EQ(ed.Text(), c.text) << c.typed.toStdString();
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.typed.size()));
        EXPECT_EQ(ed.SelStart(), ed.textLength());
    }
}

TEST_F(Editor, HookReplacesSelectionAndCaretEndsOnTheNewLine) {
    ed.onKeyPress = [&](QChar& ch) { autoconvert(ed, ch); };
    ed.loadFromBytes("ein Wort");
    ed.setSelection(4, 4);
    // The insertion in the hook already replaces the selected word. The semicolon that follows
    // finds no selection and lands behind the entity.
    typeText(&ed, QString::fromUtf8("ö"));
    EXPECT_EQ(ed.Text(), QString("ein &ouml;"));
    ed.setSelStart(3);
    typeText(&ed, "\r");
    EXPECT_EQ(ed.Text(), QString("ein<BR>\r\n &ouml;"));
    EXPECT_EQ(ed.textCursor().blockNumber(), 1);
    EXPECT_EQ(ed.textCursor().positionInBlock(), 0);
}

TEST_F(Editor, HookCanDropAKeyOrTurnItIntoEnter) {
    ed.onKeyPress = [](QChar& ch) {
        if (ch == QLatin1Char('x')) {
            // A null character tells the editor to enter nothing.
            ch = QChar();
        } else if (ch == QLatin1Char('#')) {
            ch = QLatin1Char('\r');
        }
    };
    typeText(&ed, "axb#c");
    EXPECT_EQ(ed.Text(), QString("ab\r\nc"));
}

TEST_F(Editor, OnlyTypedKeysPassTheHook) {
    int calls = 0;
    ed.onKeyPress = [&](QChar&) { ++calls; };
    ed.insertAtCaret(QString::fromUtf8("ä\r\n"));
    // Replaces the text inserted above and puts the caret at the start, so the pasted ü stands
    // before the ä.
    ed.loadFromBytes("\xE4\r\n");
    QApplication::clipboard()->setText(QString::fromUtf8("ü"));
    ed.paste();
    EXPECT_EQ(ed.Text(), QString::fromUtf8("üä\r\n"));
    QTest::keyClick(&ed, Qt::Key_Right);
    QTest::keyClick(&ed, Qt::Key_Backspace);
    QTest::keyClick(&ed, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(calls, 0);
}

TEST_F(Editor, ComposedCharactersPassTheHookToo) {
    ed.onKeyPress = [&](QChar& ch) { autoconvert(ed, ch); };
    QInputMethodEvent event;
    // Input methods and dead keys deliver finished text in a commit string and not as a key press,
    // so this is a second way in that must reach the hook.
    event.setCommitString(QString::fromUtf8("ü"));
    QApplication::sendEvent(&ed, &event);
    EXPECT_EQ(ed.Text(), QString("&uuml;"));
}

TEST_F(Editor, ShiftEnterBreaksTheLineLikeEnter) {
    QTest::keyClick(&ed, Qt::Key_A);
    // QPlainTextEdit by itself answers Shift+Enter with a line separator inside the same block.
    // Here it must make a second block, so that the break is saved as CR LF.
    QTest::keyClick(&ed, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&ed, Qt::Key_B);
    EXPECT_EQ(ed.document()->blockCount(), 2);
    EXPECT_EQ(ed.textBytes(), "a\r\nb");
}

TEST_F(Editor, TabInsertsATabCharacter) {
    QTest::keyClick(&ed, Qt::Key_Tab);
    EXPECT_EQ(ed.Text(), QString("\t"));
    EXPECT_EQ(ed.textBytes(), "\t");
}

TEST_F(Editor, ReadOnlyViewIgnoresTypingAndTheHook) {
    int calls = 0;
    ed.onKeyPress = [&](QChar&) { ++calls; };
    ed.loadFromBytes("fest");
    ed.setReadOnly(true);
    // Holds a plain letter, one the hook would convert and an Enter, so both the text and the hook
    // are tried.
    typeText(&ed, QString::fromUtf8("aä\r"));
    EXPECT_EQ(ed.Text(), QString("fest"));
    EXPECT_EQ(calls, 0);
}

TEST_F(Editor, KeyReleaseIsSignalled) {
    QSignalSpy spy(&ed, &TRichEdit::keyReleased);
    // A key click is a press and a release, so one release is signalled even though the key only
    // moves the caret.
    QTest::keyClick(&ed, Qt::Key_Right);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(Editor, MousePressIsSignalledAfterTheCaretMoved) {
    ed.loadFromBytes("erste Zeile\r\nzweite Zeile\r\ndritte Zeile");
    ed.setSelStart(0);
    const QRect third = ed.cursorRect(QTextCursor(ed.document()->findBlockByNumber(2)));
    // cursorRect gives viewport coordinates, which is why the click goes to the viewport. One
    // pixel right of the line's start is still before the middle of the first letter, so the caret
    // lands in front of it.
    const QPoint click(third.left() + 1, third.center().y());
    int caretInSlot = -1;
    QObject::connect(&ed, &TRichEdit::mousePressed, &ed,
                     [&](QMouseEvent*) { caretInSlot = ed.SelStart(); });
    QTest::mouseClick(ed.viewport(), Qt::LeftButton, Qt::NoModifier, click);
    // The first line takes 11 + 2 characters and the second 12 + 2, so the third starts at 27.
    EXPECT_EQ(caretInSlot, 27);
    EXPECT_EQ(ed.lineFromPos(caretInSlot), 2);
}

}  // namespace
