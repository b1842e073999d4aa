// Speed of the editor control against a bare QPlainTextEdit doing the same
// work: loading a big page, one typed character with the caret information
// the main window shows after every key, a snippet inserted in the middle,
// one find-next from the top to the end; and one typed character on minified pages (one long line).
// The rows before "views" are the editor with its HTML colours off and without
// line numbers; the "views" rows set the editor with both on against it.
//
// Usage: editor [folder for the generated pages] [page | views | views-minified]
// ("page": only the big page, not the minified ones; "views": only the rows of
// the editor with and without colours and line numbers, "views-minified": those
// on the minified pages)

#include "platform/TRichEdit.h"

#include "core/Cp1252.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1000;
// The line number in the name of the page's last link.
std::size_t lastLinkLine_ = 0;
constexpr int kHeight = 700;

// A hand-written looking page: tags, short lines, paragraphs of text that
// wrap, umlauts; about 100 bytes a line on average.
std::string makePage(std::size_t lines) {
    std::mt19937 rng(42);
    const std::vector<std::string> words = {"der",
                                            "die",
                                            "und",
                                            "Seite",
                                            "f\xFCr",
                                            "Gr\xFC\xDF"
                                            "e",
                                            "HTML",
                                            "Tabelle",
                                            "Bild",
                                            "\xFC"
                                            "ber",
                                            "Text",
                                            "<B>",
                                            "</B>",
                                            "Verweis",
                                            "Men\xFC",
                                            "Ostrel",
                                            "schon",
                                            "wieder",
                                            "zum",
                                            "Kopf",
                                            "Absatz",
                                            "M\xE4rz",
                                            "Zeile",
                                            "<BR>"};
    auto sentence = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                s += ' ';
            }
            s += words[rng() % words.size()];
        }
        return s;
    };
    std::string page = "<HTML>\r\n<HEAD><TITLE>Testseite</TITLE></HEAD>\r\n<BODY>\r\n";
    std::size_t n = 3;
    while (n < lines - 2) {
        switch (rng() % 8) {
            case 0:
                page += "<TABLE BORDER=1><TR><TD>" + sentence(4) + "</TD><TD>" + sentence(5) +
                        "</TD></TR></TABLE>\r\n";
                break;
            case 1:
                page +=
                    "  <A HREF=\"seite" + std::to_string(n) + ".htm\">" + sentence(3) + "</A>\r\n";
                lastLinkLine_ = n;
                break;
            case 2:
                // A paragraph written on one line: wraps in the editor.
                page += "<P>" + sentence(40 + static_cast<int>(rng() % 60)) + "</P>\r\n";
                break;
            case 3:
                page += "\r\n";
                break;
            default:
                page += "  " + sentence(3 + static_cast<int>(rng() % 12)) + "\r\n";
                break;
        }
        ++n;
    }
    page += "</BODY>\r\n</HTML>\r\n";
    return page;
}

// One minified line of about `bytes` bytes.
std::string makeMinified(std::size_t bytes) {
    std::string line;
    int i = 0;
    while (line.size() < bytes) {
        line += "<div class=\"k" + std::to_string(i % 50) + "\"><a href=\"/p/" + std::to_string(i) +
                "\">Gr\xFC\xDF"
                "e " +
                std::to_string(i) + "</a></div>";
        ++i;
    }
    return line;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double timeMs(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

void sendChar(QWidget* w, char c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(w, &release);
}

void configure(QPlainTextEdit& e, bool wrap) {
    e.setFont(QFont("MS Sans Serif", 10));
    e.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    e.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    e.setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    e.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e.resize(kWidth, kHeight);
    e.show();
    settle();
}

QString decodeLatin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// The caret information of the main window: line and column of the caret.
struct CaretInfo {
    int pos;
    int line;
    int start;
};

CaretInfo caretInfo(const TRichEdit& e) {
    CaretInfo c{};
    c.pos = e.SelStart();
    c.line = e.lineFromPos(c.pos);
    c.start = e.lineStart(c.line);
    return c;
}

// What the bare widget offers for the same: its own line of the caret.
CaretInfo caretInfo(const QPlainTextEdit& e) {
    const QTextCursor cur = e.textCursor();
    const QTextBlock b = cur.block();
    const QTextLine l = b.layout()->lineForTextPosition(cur.positionInBlock());
    CaretInfo c{};
    c.pos = cur.position();
    c.line = b.firstLineNumber() + (l.isValid() ? l.lineNumber() : 0);
    c.start = b.position() + (l.isValid() ? l.textStart() : 0);
    return c;
}

volatile int sink = 0;

struct Row {
    std::string what;
    double ours;
    double bare;
};
std::vector<Row> rows;

void report(const std::string& what, double ours, double bare) {
    rows.push_back({what, ours, bare});
    std::printf("  %-44s %10.3f ms %10.3f ms %7.2f\n", what.c_str(), ours, bare,
                bare > 0 ? ours / bare : 0.0);
}

// The load of the same page in UTF-8 (every umlaut two bytes), against the
// bare widget given the decoded text.
void benchUtf8Load(const QString& file, bool wrap, int loads) {
    const std::string tag = wrap ? " [wrap]" : " [no wrap]";
    TRichEdit ours;
    QPlainTextEdit bare;
    ours.setWordWrap(wrap);
    configure(ours, wrap);
    configure(bare, wrap);
    std::vector<double> a;
    std::vector<double> b;
    for (int i = 0; i < loads; ++i) {
        a.push_back(timeMs([&] { ours.loadFromFile(file); }));
        settle();
        b.push_back(timeMs([&] {
            const std::string bytes = readAll(file);
            bare.setPlainText(
                QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }));
        settle();
    }
    report("load UTF-8 page (file to editor)" + tag, median(a), median(b));
}

void benchPage(const QString& file, bool wrap, int loads, int keys) {
    const std::string tag = wrap ? " [wrap]" : " [no wrap]";
    TRichEdit ours;
    QPlainTextEdit bare;
    ours.setHighlighting(false);
    ours.setWordWrap(wrap);
    configure(ours, wrap);
    configure(bare, wrap);
    ours.onKeyPress = [&](QChar& ch) {
        // As the main window's autoconvert does for a letter outside its table.
        if (ch == QChar(0xE4)) {
            ours.insertAtCaret("&auml");
            ch = QLatin1Char(';');
        }
    };

    std::vector<double> a;
    std::vector<double> b;
    for (int i = 0; i < loads; ++i) {
        a.push_back(timeMs([&] { ours.loadFromFile(file); }));
        settle();
        b.push_back(timeMs([&] { bare.setPlainText(decodeLatin1(readAll(file))); }));
        settle();
    }
    report("load (file to editor)" + tag, median(a), median(b));

    // The first caret information after a load at the end of the text,
    // before idle time has checked any line.
    ours.loadFromFile(file);
    const double firstQuery = timeMs([&] {
        ours.setSelStart(ours.textLength());
        sink = caretInfo(ours).line;
    });
    const double lineCountMs = timeMs([&] { sink = ours.lineCount(); });
    std::printf("  %-44s %10.3f ms   (lineCount after it: %.3f ms, %d lines, %d blocks)\n",
                ("first caret info at the end after load" + tag).c_str(), firstQuery, lineCountMs,
                ours.lineCount(), ours.document()->blockCount());
    settle();

    // The same after the load was followed by a second of idle time, in
    // which the editor checks lines ahead of queries.
    ours.loadFromFile(file);
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 1000) {
        QApplication::processEvents();
    }
    const double afterIdle = timeMs([&] {
        ours.setSelStart(ours.textLength());
        sink = caretInfo(ours).line;
    });
    std::printf("  %-44s %10.3f ms\n", ("  the same after 1 s of idle time" + tag).c_str(),
                afterIdle);

    // The count against the widget's own layout with every block laid out.
    if (wrap) {
        bare.setPlainText(decodeLatin1(readAll(file)));
        const int unchecked = bare.document()->lineCount();
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(bare.document()->documentLayout());
        int truth = 0;
        for (QTextBlock blk = bare.document()->firstBlock(); blk.isValid(); blk = blk.next()) {
            layout->ensureBlockLayout(blk);
            truth += blk.layout()->lineCount();
        }
        std::printf("  %-44s %d (TRichEdit) %d (all blocks laid out) %d (bare, unchecked)\n",
                    "displayed lines incl. the empty last one", ours.document()->lineCount(), truth,
                    unchecked);
        bare.setPlainText(QString());
        bare.setPlainText(decodeLatin1(readAll(file)));
    }
    settle();

    // One typed character at the end plus the caret information.
    ours.setSelStart(ours.textLength());
    bare.moveCursor(QTextCursor::End);
    a.clear();
    b.clear();
    std::vector<double> infoOnly;
    for (int i = 0; i < keys; ++i) {
        a.push_back(timeMs([&] {
            sendChar(&ours, 'a' + i % 26);
            sink = caretInfo(ours).line;
        }));
        infoOnly.push_back(timeMs([&] { sink = caretInfo(ours).line; }));
        b.push_back(timeMs([&] {
            sendChar(&bare, 'a' + i % 26);
            sink = caretInfo(bare).line;
        }));
        if (i % 10 == 0) {
            settle();
        }
    }
    report("typed char at end + caret info" + tag, median(a), median(b));
    std::printf("  %-44s %10.4f ms\n", ("  of which caret info alone" + tag).c_str(),
                median(infoOnly));

    // A snippet in the middle, the caret moved back into it.
    const QString snippet = "<FORM ACTION=\"\">\r\n</FORM>\r\n";
    QString bareSnippet = snippet;
    bareSnippet.replace("\r\n", "\n");
    a.clear();
    b.clear();
    for (int i = 0; i < keys; ++i) {
        ours.setSelStart(ours.textLength() / 2);
        bare.setTextCursor([&] {
            QTextCursor c = bare.textCursor();
            c.setPosition(bare.document()->characterCount() / 2);
            return c;
        }());
        a.push_back(timeMs([&] {
            ours.insertAtCaret(snippet);
            ours.setSelStart(ours.SelStart() - 9);
            sink = caretInfo(ours).line;
        }));
        b.push_back(timeMs([&] {
            QTextCursor c = bare.textCursor();
            c.insertText(bareSnippet);
            c.setPosition(c.position() - 8);
            bare.setTextCursor(c);
            sink = caretInfo(bare).line;
        }));
        if (i % 10 == 0) {
            settle();
        }
    }
    report("snippet in the middle + caret info" + tag, median(a), median(b));
}

// One find-next from the top to the end of the text on a page of about
// 20 MB, as the find dialog searches.
void benchFind(const QString& file) {
    const std::string tag = " [20 MB]";
    TRichEdit ours;
    QPlainTextEdit bare;
    ours.setWordWrap(true);
    configure(ours, true);
    configure(bare, true);
    ours.loadFromFile(file);
    bare.setPlainText(decodeLatin1(readAll(file)));
    settle();
    std::vector<double> a;
    std::vector<double> b;
    // One find-next from the top to the end of the text, as the find
    // dialog searches: a match at the start, one near the end, none at all;
    // each after a change of the text (the first search after a change
    // copies the text) and once more without one. The bare widget's way:
    // its document's own find.
    const std::string lastLink = "seite" + std::to_string(lastLinkLine_) + ".htm\"";
    for (const std::string& needle :
         {std::string("</table>"), lastLink, std::string("nirgendwo")}) {
        a.clear();
        b.clear();
        std::vector<double> again;
        int foundOurs = 0;
        int foundBare = 0;
        const QString n = QString::fromStdString(needle);
        for (int i = 0; i < 7; ++i) {
            ours.setSelStart(ours.textLength());
            ours.insertAtCaret("x");
            ours.Undo();
            a.push_back(timeMs([&] { foundOurs = ours.findInRange(n, 0, ours.textLength()); }));
            again.push_back(timeMs([&] { foundOurs = ours.findInRange(n, 0, ours.textLength()); }));
            b.push_back(timeMs([&] {
                const QTextCursor c = bare.document()->find(n, 0);
                foundBare = c.isNull() ? -1 : c.selectionStart();
            }));
        }
        const std::string what =
            "find \"" + needle.substr(0, 16) + "\" from top" + (foundOurs < 0 ? " (none)" : "");
        report(what + tag, median(a), median(b));
        std::printf("  %-44s %10.3f ms\n", ("  again, or once the dialog is open" + tag).c_str(),
                    median(again));
        sink = foundBare;
    }
}

void benchMinified(const QString& file, const std::string& size, bool wrap, int reps) {
    const std::string tag = " " + size + (wrap ? " [wrap]" : " [no wrap]");
    TRichEdit ours;
    QPlainTextEdit bare;
    ours.setHighlighting(false);
    ours.setWordWrap(wrap);
    configure(ours, wrap);
    configure(bare, wrap);
    std::vector<double> loadOurs;
    std::vector<double> loadBare;
    for (int i = 0; i < 3; ++i) {
        loadOurs.push_back(timeMs([&] { ours.loadFromFile(file); }));
        settle();
        loadBare.push_back(timeMs([&] { bare.setPlainText(decodeLatin1(readAll(file))); }));
        settle();
    }
    report("load minified" + tag, median(loadOurs), median(loadBare));
    ours.setSelStart(ours.textLength());
    bare.moveCursor(QTextCursor::End);
    settle();
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> infoOnly;
    for (int i = 0; i < reps; ++i) {
        // Alternate which editor goes first, so that neither profits from
        // the other's warm caches.
        auto typeOurs = [&] {
            a.push_back(timeMs([&] {
                sendChar(&ours, 'a' + i % 26);
                sink = caretInfo(ours).line;
            }));
            infoOnly.push_back(timeMs([&] { sink = caretInfo(ours).line; }));
            settle();
        };
        auto typeBare = [&] {
            b.push_back(timeMs([&] {
                sendChar(&bare, 'a' + i % 26);
                sink = caretInfo(bare).line;
            }));
            settle();
        };
        if (i % 2 == 0) {
            typeOurs();
            typeBare();
        } else {
            typeBare();
            typeOurs();
        }
    }
    report("typed char at end + caret info" + tag, median(a), median(b));
    std::printf("  %-44s %10.4f ms   (%d displayed lines)\n",
                ("  of which caret info alone" + tag).c_str(), median(infoOnly), ours.lineCount());
}

// The editor with HTML colours and line numbers against the same editor
// without them: load, load with the first paint, a typed character at the end
// with the caret information, and the same with the repaint that follows it.
void benchViews(const QString& file, const std::string& size, bool wrap, int loads, int keys) {
    const std::string tag = " " + size + (wrap ? " [wrap]" : " [no wrap]");
    TRichEdit on;
    TRichEdit off;
    off.setHighlighting(false);
    on.setLineNumbers(true);
    for (TRichEdit* e : {&on, &off}) {
        e->setWordWrap(wrap);
        configure(*e, wrap);
    }
    auto row = [&](const std::string& what, const std::vector<double>& a,
                   const std::vector<double>& b) {
        const double x = median(a);
        const double y = median(b);
        std::printf("  %-44s %10.3f ms %10.3f ms %7.2f\n", (what + tag).c_str(), x, y,
                    y > 0 ? x / y : 0.0);
    };
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> pa;
    std::vector<double> pb;
    for (int i = 0; i < loads; ++i) {
        // Alternate which goes first.
        for (int k = 0; k < 2; ++k) {
            TRichEdit& e = (k + i) % 2 == 0 ? on : off;
            (&e == &on ? a : b).push_back(timeMs([&] { e.loadFromFile(file); }));
            settle();
            (&e == &on ? pa : pb).push_back(timeMs([&] {
                e.loadFromFile(file);
                e.repaint();
            }));
            settle();
        }
    }
    row("views: load", a, b);
    row("views: load + first paint", pa, pb);
    a.clear();
    b.clear();
    pa.clear();
    pb.clear();
    for (TRichEdit* e : {&on, &off}) {
        e->setSelStart(e->textLength());
        e->ensureCursorVisible();
    }
    settle();
    for (int i = 0; i < keys; ++i) {
        for (int k = 0; k < 2; ++k) {
            TRichEdit& e = (k + i) % 2 == 0 ? on : off;
            (&e == &on ? a : b).push_back(timeMs([&] {
                sendChar(&e, 'a' + i % 26);
                sink = caretInfo(e).line;
            }));
            settle();
            (&e == &on ? pa : pb).push_back(timeMs([&] {
                sendChar(&e, 'a' + i % 26);
                sink = caretInfo(e).line;
                e.repaint();
            }));
            settle();
        }
    }
    row("views: typed char at end + caret info", a, b);
    row("views: the same + repaint", pa, pb);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    auto write = [&](const QString& name, const std::string& bytes) {
        const QString path = dir + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    };
    const std::string page = makePage(200000);
    const QString pageFile = write("quillora-bench-page.htm", page);
    const QString min200k = write("quillora-bench-min200k.htm", makeMinified(200 * 1024));
    const QString min2m = write("quillora-bench-min2m.htm", makeMinified(2 * 1024 * 1024));
    std::printf("Page: %zu bytes, 200000 lines; window %dx%d; platform %s\n", page.size(), kWidth,
                kHeight, qPrintable(QApplication::platformName()));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // "views" as a second argument: only the editor with and without its
    // colours and line numbers.
    // ("views-minified": those on the minified pages only)
    const bool viewsOnly = argc > 2 && QByteArray(argv[2]).startsWith("views");
    std::printf("  %-44s %13s %13s %7s\n", "median", "TRichEdit", "QPlainTextEdit", "ratio");
    for (bool wrap : {true, false}) {
        if (!viewsOnly) {
            benchPage(pageFile, wrap, 5, 51);
        }
    }
    if (!viewsOnly) {
        const QString utf8File = write("quillora-bench-page-utf8.htm", core::cp1252::toUtf8(page));
        for (bool wrap : {true, false}) {
            benchUtf8Load(utf8File, wrap, 5);
        }
        QFile::remove(utf8File);
    }
    std::printf("  %-44s %13s %13s %7s\n", "views (median)", "on", "off", "ratio");
    for (bool wrap : {true, false}) {
        if (!(argc > 2 && QByteArray(argv[2]) == "views-minified")) {
            benchViews(pageFile, "20 MB", wrap, 5, 31);
        }
    }
    if (!viewsOnly) {
        const std::string big = makePage(220000);
        const QString bigFile = write("quillora-bench-page20.htm", big);
        std::printf("Find page: %zu bytes, 220000 lines\n", big.size());
        benchFind(bigFile);
        QFile::remove(bigFile);
    }
    // "page" as a second argument: the big page only.
    const bool pageOnly = argc > 2 && QByteArray(argv[2]) == "page";
    for (bool wrap : {true, false}) {
        if (pageOnly || viewsOnly) {
            break;
        }
        benchMinified(min200k, "200 KB", wrap, 11);
        benchMinified(min2m, "2 MB", wrap, 7);
    }
    std::printf("  %-44s %13s %13s %7s\n", "views (median)", "on", "off", "ratio");
    for (bool wrap : {true, false}) {
        if (pageOnly) {
            break;
        }
        benchViews(min200k, "200 KB", wrap, 3, 11);
        benchViews(min2m, "2 MB", wrap, 3, 5);
    }
    QFile::remove(pageFile);
    QFile::remove(min200k);
    QFile::remove(min2m);
    return 0;
}
