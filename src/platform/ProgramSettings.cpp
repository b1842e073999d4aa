/*
 * Loads and saves the program's settings through QSettings in INI form, checking each stored value
 * before it is used. Reading starts from a default ProgramSettings and overwrites its fields, so
 * an early return hands back plain defaults. Writing clears the file's keys and sets them afresh.
 * File names pass through byte conversions in both directions, and the recent-files list is handed
 * to the core functions as byte strings.
 */
#include "platform/ProgramSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSettings>
#include <QStandardPaths>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/RecentFiles.h"
#include "platform/FileNames.h"

namespace {

// Reading and writing share these keys. Renaming one makes the values in existing settings files
// invisible, and they then read as their defaults.
const QString kFont = QStringLiteral("editor/font");
const QString kFontColor = QStringLiteral("editor/fontColor");
const QString kWordWrap = QStringLiteral("editor/wordWrap");
const QString kHighlighting = QStringLiteral("editor/highlighting");
const QString kLineNumbers = QStringLiteral("editor/lineNumbers");
const QString kBrowserPath = QStringLiteral("browser/path");
const QString kWindowGeometry = QStringLiteral("window/geometry");
const QString kLastFolder = QStringLiteral("dialogs/lastFolder");
const QString kRecentFiles = QStringLiteral("recentFiles");
const QString kRecentPath = QStringLiteral("path");

// A font size beyond this is a broken value, not a choice.
constexpr double kMaxFontPoints = 400;
// More entries than this in a stored list are not even looked at.
constexpr int kMaxStoredRecent = 100;
// A stored window geometry is a few dozen bytes.
constexpr qsizetype kMaxGeometryBytes = 4096;

// INI values come back as text, so the words are compared here, ignoring case and outer blanks: "
// True " is true and "0" is false. A missing key or another word such as "yes" gives the fallback.
bool readBool(const QSettings& s, const QString& key, bool fallback) {
    const QVariant v = s.value(key);
    if (v.typeId() == QMetaType::Bool) {
        return v.toBool();
    }
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1")) {
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("0")) {
        return false;
    }
    return fallback;
}

// A file name as stored (its bytes), or as typed into the file by hand.
QString readName(const QSettings& s, const QString& key) {
    const QVariant v = s.value(key);
    // QSettings marks a byte array in the INI text and returns it with this type, which tells
    // names written by writeName from plain text.
    if (v.typeId() == QMetaType::QByteArray) {
        return FileNameFromBytes(v.toByteArray());
    }
    if (v.typeId() == QMetaType::QString) {
        return v.toString();
    }
    // A missing key ends here, and so does a hand-typed name with unquoted commas, which QSettings
    // reads as a list.
    return QString();
}

void writeName(QSettings& s, const QString& key, const QString& name) {
    s.setValue(key, FileNameBytes(name));
}

std::optional<FontChoice> readFont(const QSettings& s) {
    const QVariant v = s.value(kFont);
    // The font text contains commas, so it must be quoted in the file; unquoted, QSettings splits
    // it into a list and it is refused here.
    if (v.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    // As QFont::toString writes it: family, point size, pixel size, ...;
    // a family alone or a size out of range is not a font that was chosen.
    const QString text = v.toString();
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() < 3 || fields[0].trimmed().isEmpty()) {
        return std::nullopt;
    }
    const double points = fields[1].toDouble();
    const double pixels = fields[2].toDouble();
    // The pixel size counts only when the point size is not positive. "Sans,10,-1" passes by its
    // points and "Sans,-1,14" by its pixels, while "Sans,0,0" and "Sans,500,14" are refused. Text
    // that is not a number converts to 0.
    const bool sized = (points > 0 && points <= kMaxFontPoints) ||
                       (points <= 0 && pixels > 0 && pixels <= kMaxFontPoints);
    FontChoice choice;
    if (!sized || !choice.font.fromString(text)) {
        return std::nullopt;
    }
    // A missing or unreadable colour does not discard the font; it keeps FontChoice's black.
    const QColor color = QColor::fromString(s.value(kFontColor).toString());
    if (color.isValid()) {
        choice.color = color;
    }
    return choice;
}

// The core functions work on std::string, so the list crosses over as file-name bytes and fromCore
// brings it back in the same order.
std::vector<std::string> toCore(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& p : list) {
        out.push_back(FileNameBytes(p).toStdString());
    }
    return out;
}

QStringList fromCore(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& p : list) {
        out << FileNameFromBytes(QByteArray::fromStdString(p));
    }
    return out;
}

}  // namespace

QFont EditorDefaultFont() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QString ProgramSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quillora/quillora.conf");
}

ProgramSettings ReadProgramSettings(const QString& file) {
    ProgramSettings out;
    // Only a regular file is read: never a folder, and never a pipe that
    // would keep the start waiting.
    const QFileInfo info(file);
    // Checked before QSettings is created, since its constructor already reads the file.
    if (!info.isFile() || !info.isReadable()) {
        return out;
    }
    QSettings s(file, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        return out;
    }
    out.editorFont = readFont(s);
    // The field's own initial value serves as the fallback, so each default is defined once, in
    // ProgramSettings.
    out.wordWrap = readBool(s, kWordWrap, out.wordWrap);
    out.highlighting = readBool(s, kHighlighting, out.highlighting);
    out.lineNumbers = readBool(s, kLineNumbers, out.lineNumbers);
    out.browserPath = readName(s, kBrowserPath);
    const QVariant geometry = s.value(kWindowGeometry);
    if (geometry.typeId() == QMetaType::QByteArray &&
        geometry.toByteArray().size() <= kMaxGeometryBytes) {
        out.windowGeometry = geometry.toByteArray();
    }
    out.lastFolder = readName(s, kLastFolder);

    QStringList recent;
    const int stored = s.beginReadArray(kRecentFiles);
    // The count comes from the file and is clamped: 5000 gives 100 rounds, -3 gives none. Index 0
    // here is recentFiles/1 in the file.
    for (int i = 0; i < qBound(0, stored, kMaxStoredRecent); ++i) {
        s.setArrayIndex(i);
        recent << readName(s, kRecentPath);
    }
    s.endArray();
    // Cleaned after reading as well as before writing, because the file may have been edited by
    // hand.
    out.recentFiles = fromCore(core::CleanRecentFiles(toCore(recent)));
    return out;
}

namespace {

QSettings::Status writeSettings(const QString& file, const ProgramSettings& settings) {
    QSettings s(file, QSettings::IniFormat);
    // Whatever the file held before is replaced.
    s.clear();
    if (settings.editorFont) {
        s.setValue(kFont, settings.editorFont->font.toString());
        s.setValue(kFontColor, settings.editorFont->color.name());
    }
    s.setValue(kWordWrap, settings.wordWrap);
    s.setValue(kHighlighting, settings.highlighting);
    s.setValue(kLineNumbers, settings.lineNumbers);
    if (!settings.browserPath.isEmpty()) {
        writeName(s, kBrowserPath, settings.browserPath);
    }
    if (!settings.windowGeometry.isEmpty()) {
        s.setValue(kWindowGeometry, settings.windowGeometry);
    }
    if (!settings.lastFolder.isEmpty()) {
        writeName(s, kLastFolder, settings.lastFolder);
    }
    const QStringList recent = fromCore(core::CleanRecentFiles(toCore(settings.recentFiles)));
    s.beginWriteArray(kRecentFiles, static_cast<int>(recent.size()));
    for (int i = 0; i < recent.size(); ++i) {
        s.setArrayIndex(i);
        writeName(s, kRecentPath, recent[i]);
    }
    s.endArray();
    // QSettings otherwise delays writing, so the status would not yet show a failed write.
    s.sync();
    return s.status();
}

}  // namespace

bool WriteProgramSettings(const QString& file, const ProgramSettings& settings) {
    const QFileInfo info(file);
    // A missing file is fine, as it will be created, but a folder or pipe of that name is left
    // alone.
    if (info.exists() && !info.isFile()) {
        return false;
    }
    QSettings::Status status = writeSettings(file, settings);
    // QSettings will not write into a file it cannot read: a broken file is
    // replaced as a whole.
    if (status == QSettings::FormatError && QFile::remove(file)) {
        status = writeSettings(file, settings);
    }
    return status == QSettings::NoError;
}

QStringList AddRecentFile(const QStringList& list, const QString& path) {
    return fromCore(core::AddRecentFile(toCore(list), FileNameBytes(path).toStdString()));
}

QStringList RemoveRecentFile(const QStringList& list, const QString& path) {
    return fromCore(core::RemoveRecentFile(toCore(list), FileNameBytes(path).toStdString()));
}

bool RecentFileExists(const QString& path) {
    std::error_code ec;
    // With the error code passed in, a failing look-up, such as a folder that may not be searched,
    // gives false instead of an exception.
    return !path.isEmpty() && std::filesystem::is_regular_file(
                                  std::filesystem::path(FileNameBytes(path).toStdString()), ec);
}
