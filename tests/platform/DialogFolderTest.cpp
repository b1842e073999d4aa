// Where file dialogs start.
#include <QDir>
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "support/QtPrint.h"
#include "support/TempDir.h"

// Each row empties or breaks the candidates one by one: a candidate counts only if its folder
// exists, and the next one is tried otherwise.
TEST(DialogStartFolder, DocumentThenLastChoiceThenRequestThenHome) {
    testsupport::TempDir dir;
    const QString base = QString::fromStdString(dir.path().string());
    QDir().mkpath(base + "/doc");
    QDir().mkpath(base + "/last");
    QDir().mkpath(base + "/asked");
    const QString doc = base + "/doc/seite.htm";
    // The folder "weg" is never created, so this path and base + "/weg" stand for folders that
    // have vanished. The file seite.htm isn't created either; for a document only its folder
    // matters.
    const QString gone = base + "/weg/seite.htm";
    struct Case {
        const char* name;
        QString document;
        QString last;
        QString requested;
        QString start;
    };
    const Case cases[] = {
        {"the document's folder", doc, base + "/last", base + "/asked", base + "/doc"},
        {"no document: the last choice", "", base + "/last", base + "/asked", base + "/last"},
        {"document's folder gone", gone, base + "/last", "", base + "/last"},
        {"no last choice: the request", "", "", base + "/asked", base + "/asked"},
        {"last folder gone", "", base + "/weg", base + "/asked", base + "/asked"},
        {"nothing: home", "", "", "", QDir::homePath()},
        {"nothing that exists: home", gone, base + "/weg", base + "/weg", QDir::homePath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last choice outlives a call, so it is set for every row, even to an empty string;
        // otherwise a row would inherit the previous one's folder.
        SetLastDialogFolder(c.last);
        EXPECT_EQ(DialogStartFolder(c.document, c.requested), c.start);
    }
    // Clears the remembered folder, so that later tests in the same process do not start from this
    // one's.
    SetLastDialogFolder(QString());
}
