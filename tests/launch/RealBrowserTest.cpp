// The real program under a virtual X server: a click on "Starte Browser"
// starts the browser process. The browser is a small script that records
// its arguments.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "support/AppFixture.h"

namespace {

// Runs under xvfb-run: starts the program, waits for its tool bar, clicks
// "Starte Browser" and waits for the browser's record. Every wait polls
// with a deadline. With native windows each control is an X window, so the
// tool bar's buttons can be found in the window tree: the topmost row of
// square windows holds the five buttons of the tool bar, and "Starte
// Browser" is the third.
const char* const kDriver = R"sh(#!/bin/sh
bin=$1
record=$2
page=$3
QT_USE_NATIVE_WINDOWS=1 "$bin" "$page" &
app=$!
trap 'kill $app 2>/dev/null; wait $app 2>/dev/null' EXIT
deadline=$(( $(date +%s) + 60 ))
wait_step() {
    kill -0 $app 2>/dev/null || { echo "the program ended early"; exit 3; }
    [ "$(date +%s)" -lt $deadline ] || { echo "timeout: $1"; xwininfo -root -tree; exit 4; }
    sleep 0.05
}
while :; do
    spot=$(xwininfo -root -tree 2>/dev/null | awk '
        match($0, /[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+ *$/) {
            split(substr($0, RSTART, RLENGTH), f, /[ x+]+/)
            w = f[1]; h = f[2]; x = f[5]; y = f[6]
            if (w < 20 || w > 48 || h < 20 || h > 48 || w - h > 4 || h - w > 4) next
            n[y]++; xs[y, n[y]] = x; ws[y] = w; hs[y] = h
        }
        END {
            best = -1
            for (y in n) if (n[y] == 5 && (best < 0 || y + 0 < best + 0)) best = y
            if (best < 0) exit
            # the third button from the left
            for (i = 1; i <= 5; i++) v[i] = xs[best, i] + 0
            for (i = 1; i <= 5; i++) for (j = i + 1; j <= 5; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
            print v[3] + int(ws[best] / 2), best + int(hs[best] / 2)
        }')
    # The same place twice in a row: the window is laid out.
    [ -n "$spot" ] && [ "$spot" = "${last:-}" ] && break
    last=$spot
    wait_step "tool bar"
done
set -- $spot
xdotool mousemove "$1" "$2" click 1
while [ ! -s "$record" ]; do
    wait_step "browser record"
done
exit 0
)sh";

// The browser: writes the number of its arguments and each argument on a
// line of its own.
const char* const kStubBrowser = R"sh(#!/bin/sh
{ printf '%s\n' "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } > "$0.record.tmp"
mv "$0.record.tmp" "$0.record"
)sh";

bool haveProgram(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// What the program makes of a page named on its command line, found out on
// the fake platform: the document it then shows on the editor page, or
// nothing when it stays on "HTML Tools".
QString documentShownFor(const QString& page) {
    testsupport::TempDir home;
    qputenv("QUILLORA_HOME", QByteArray::fromStdString(home.path().string()));
    FakePlatform fake;
    fake.registry[kIExploreKey] = QStringLiteral("/usr/bin/test-browser");
    CreateForms();
    Form1->OpenDocument(page);
    QString shown =
        Form1->currentPage() == Shell::Page::Editor ? Form1->state().OriginalFile : QString();
    DestroyForms();
    return shown;
}

}  // namespace

TEST(RealProgram, StartBrowserStartsTheBrowserProcess) {
    for (const char* tool : {"xvfb-run", "xdotool", "xwininfo", "awk"}) {
        if (!haveProgram(tool)) {
            GTEST_SKIP() << tool << " is missing: the test of the real program under a virtual X "
                         << "server is skipped (install xvfb, xdotool and x11-utils).";
        }
    }
    testsupport::TempDir dir;
    // A page name with a blank: it must arrive as one argument.
    const QString page = QString::fromStdString(
        dir.write("mein dokument.htm", "<HTML>\r\n<BODY>Hallo</BODY>\r\n</HTML>\r\n"));
    const std::string stub = dir.write("browser", kStubBrowser);
    const std::string driver = dir.write("driver.sh", kDriver);
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    std::filesystem::create_directory(dir.file("home"));
    const QString expected = documentShownFor(page);

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.insert("BROWSER", QString::fromStdString(stub));
    env.insert("QUILLORA_HOME", QString::fromStdString(dir.file("home")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    run.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so that everything it started can be stopped.
    run.setChildProcessModifier([] { ::setsid(); });
    run.start("xvfb-run", {"-a", "sh", QString::fromStdString(driver), QUILLORA_BINARY,
                           QString::fromStdString(stub + ".record"), page});
    ASSERT_TRUE(run.waitForStarted(10000));
    if (!run.waitForFinished(120000)) {
        ::kill(-static_cast<pid_t>(run.processId()), SIGKILL);
        run.waitForFinished(10000);
        FAIL() << "no result in time:\n" << run.readAll().toStdString();
    }
    const std::string output = run.readAll().toStdString();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output;
    ASSERT_EQ(run.exitCode(), 0) << output;

    QFile record(QString::fromStdString(stub + ".record"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly)) << output;
    QStringList lines = QString::fromUtf8(record.readAll()).split('\n');
    ASSERT_FALSE(lines.isEmpty());
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    const int count = lines.takeFirst().toInt();
    EXPECT_EQ(count, lines.size());
    // The page shown in the editor, else the browser without a page.
    EXPECT_EQ(lines, expected.isEmpty() ? QStringList() : QStringList{expected}) << output;
}
