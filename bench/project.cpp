// Speed of the project window on a project of 10,000 files: opening it (the
// list read, every listed file counted, the notes, the size lines shown and
// painted) and saving it again (the project file and the notes file).
//
// Usage: project [folder for the generated files]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "platform/Platform.h"
#include "project/TForm16.h"

namespace {

// Split over folders by i / 100, so file 0 goes to ordner0 and file 9999 to ordner99.
constexpr int kFiles = 10000;
// An odd number, so the median is a measured round: with 11 values it is v[5], the sixth smallest.
constexpr int kRounds = 11;

// Answers every file dialog with one path and every question with Yes;
// nothing else leaves the process.
class BenchPlatform : public Platform {
  public:
    // Has to be set before a form opens a file dialog; main fills it before it installs the
    // platform.
    QString answer;
    MsgResult messageBox(const MessageBoxRequest&) override { return MsgResult::Yes; }
    // Hands the requested filter index back unchanged, as if the user had left the filter alone.
    std::optional<FileDialogResult> fileDialog(const FileDialogRequest& r) override {
        return FileDialogResult{answer, r.filterIndex};
    }
    std::optional<FontChoice> fontDialog(const QString&, const FontChoice&) override {
        return std::nullopt;
    }
    bool printDialog(QPrinter&) override { return false; }
    // Returns at once without running the dialog, so no nested event loop can hold up a timed
    // round.
    ModalResult runModal(QDialog&) override { return ModalResult::Cancel; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void showHelp(const HelpRequest&) override {}
    void beep() override {}
    void setBusyCursor(bool) override {}
    QDateTime now() override { return QDateTime::currentDateTime(); }
    QString currentDir() override { return QDir::currentPath(); }
    QString clipboardText() override { return {}; }
    void setClipboardText(const QString&) override {}
    std::optional<QString> browserKeyValue(const QString&) override {
        return QStringLiteral("/usr/bin/true");
    }
    // The return type is a reference, so there is no empty value to give back; a call ends the
    // process.
    MediaPlayer& mediaPlayer() override { std::abort(); }
};

// Sorts its own copy, so the caller's samples keep their order. The vector must hold at least one
// value.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QDir(folder).mkpath(QStringLiteral("site"));
    // Set before CreateForms, so code that reads the variable from there on gets the benchmark's
    // folder.
    qputenv("QUILLORA_HOME", QFile::encodeName(folder));

    // The site: 10,000 pages of 1 to 40 KB in 100 folders.
    QByteArray list;
    for (int i = 0; i < kFiles; ++i) {
        const QString sub = QStringLiteral("%1/site/ordner%2").arg(folder).arg(i / 100);
        QDir().mkpath(sub);
        const QString page = QStringLiteral("%1/seite%2.htm").arg(sub).arg(i);
        QFile f(page);
        // The file is sized without writing contents. File 0 gets 1024 bytes, file 100 gets 1024 +
        // 39700 = 40724, and file 101 wraps round to 1024 + 97 = 1121.
        if (!f.open(QIODevice::WriteOnly) || !f.resize(1024 + (i * 397) % 40000)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(page));
            return 1;
        }
        list += QFile::encodeName(page) + "\r\n";
    }
    const QString project = folder + QStringLiteral("/site.qlp");
    {
        // The block ends the life of both QFile objects, which flushes and closes them before the
        // forms read the files.
        QFile f(project);
        if (!f.open(QIODevice::WriteOnly)) {
            return 1;
        }
        f.write(list);
        QFile notes(folder + QStringLiteral("/site.i"));
        if (!notes.open(QIODevice::WriteOnly)) {
            return 1;
        }
        notes.write("Die Seiten der Website.\r\nNoch zu tun: alles.");
    }

    BenchPlatform fake;
    fake.answer = project;
    // Installed before the forms exist, so their dialogs are answered from the start. The object
    // lives on main's stack and must outlast them.
    setPlatform(&fake);
    CreateForms();
    Form16->show();
    // Handles the events of the first show here, so they do not count towards the first round.
    app.processEvents();

    std::vector<double> open;
    std::vector<double> save;
    std::vector<double> both;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        Form16->SpeedButton3Click();
        app.processEvents();  // the list and the size lines painted
        const double o = t.nsecsElapsed() / 1e6;
        t.restart();
        // Only the click handler is timed for saving; there is no processEvents before the time is
        // taken.
        Form16->SpeedButton6Click();
        const double s = t.nsecsElapsed() / 1e6;
        open.push_back(o);
        save.push_back(s);
        // Summed per round, because the median of sums is not the sum of medians: opens of 100,
        // 120, 180 with saves of 50, 20, 10 give a median of 150, not 120 + 20 = 140.
        both.push_back(o + s);
    }
    std::printf("project of %d files: %s, %s, %s\n", Form16->ListBox1->count(),
                qPrintable(Form16->Label7->Caption()), qPrintable(Form16->Label9->Caption()),
                qPrintable(Form16->Label8->Caption()));
    std::printf("open + show: median %.1f ms, fastest %.1f ms\n", median(open),
                *std::min_element(open.begin(), open.end()));
    std::printf("save:        median %.1f ms, fastest %.1f ms\n", median(save),
                *std::min_element(save.begin(), save.end()));
    std::printf("together:    median %.1f ms, fastest %.1f ms (%d rounds; goal: under 200 ms)\n",
                median(both), *std::min_element(both.begin(), both.end()), kRounds);
    // The forms go first, while the platform is still installed; only then is the pointer to the
    // local object withdrawn.
    DestroyForms();
    setPlatform(nullptr);
    // The exit code carries the goal to a calling script: exactly 200.0 ms already counts as
    // missed. A failed setup also returns 1.
    return median(both) < 200.0 ? 0 : 1;
}
