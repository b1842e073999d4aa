#pragma once
// The settings the program remembers between runs, in one INI file in the
// user's configuration folder (~/.config/quillora/quillora.conf):
//
//   editor/font, editor/fontColor   the font last chosen in the font dialog
//                                   (absent: the system's fixed-width font)
//   editor/wordWrap                 the word-wrap tick
//   editor/highlighting             HTML highlighting on or off
//   editor/lineNumbers              line numbers on or off
//   browser/path                    the browser as set in its dialog
//                                   (absent: looked up at start-up)
//   window/geometry                 the main window's place, size and
//                                   maximised state (absent: first start)
//   dialogs/lastFolder              the folder of the file last chosen in a
//                                   file dialog
//   recentFiles/<n>/path            the recently opened files, newest first
//
// File names are stored as their bytes, so that a name that is not UTF-8
// comes back unchanged. Reading never fails: a file that is missing, not a
// regular file, unreadable or broken gives the defaults, and a value of the
// wrong kind or out of range gives the default of that value.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/Platform.h"

// The editor's font until one is chosen: the system's fixed-width font.
QFont EditorDefaultFont();

struct ProgramSettings {
    std::optional<FontChoice> editorFont;  // nullopt: EditorDefaultFont(), black
    bool wordWrap = true;
    bool highlighting = true;
    bool lineNumbers = true;
    QString browserPath;        // empty: none stored
    QByteArray windowGeometry;  // QWidget::saveGeometry(); empty: none stored
    QString lastFolder;         // empty: none stored
    QStringList recentFiles;    // newest first, at most ten, each once
};

// The settings file in the user's configuration folder (under test mode of
// QStandardPaths, the test folder).
QString ProgramSettingsFile();

ProgramSettings ReadProgramSettings(const QString& file);
// Writes every value (a value at its default is left out); false when the
// file could not be written. The old file is replaced only by a complete one.
bool WriteProgramSettings(const QString& file, const ProgramSettings& settings);

// The recent-files list after path was opened, and after path was found
// gone; the rules are those of core/RecentFiles.h.
QStringList AddRecentFile(const QStringList& list, const QString& path);
QStringList RemoveRecentFile(const QStringList& list, const QString& path);

// Whether path names a regular file that exists (a recent file that is
// gone, or became a folder, is not opened).
bool RecentFileExists(const QString& path);
