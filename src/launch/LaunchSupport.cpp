/*
 * Prepares texts and paths for starting programs and writes a page to disk; the text functions
 * touch no file, and only WriteFileReplacing can change one.
 */
#include "launch/LaunchSupport.h"

#include "core/AtomicFile.h"
#include "platform/FileNames.h"

namespace launch {

QString ProgramArgument(const QString& argument) {
    if (argument.startsWith(QLatin1Char('-'))) {
        // "-a.htm" becomes "./-a.htm"; an empty argument passes through unchanged.
        return QStringLiteral("./") + argument;
    }
    return argument;
}

QString CommandLineText(const QString& program, const QString& argument) {
    if (argument.isEmpty()) {
        return program;
    }
    return program + QLatin1Char(' ') + argument;
}

QString FolderPart(const QString& path) {
    qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // For "/a/b.htm" the last slash is at 2, so left(3) gives "/a/".
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString BrowserTempPagePath(const QString& dir) {
    static const QString name = QStringLiteral("Quillora.htm");
    if (dir.endsWith(QLatin1Char('/'))) {
        return dir + name;
    }
    return dir + QLatin1Char('/') + name;
}

void WriteFileReplacing(const QString& path, const std::string& bytes) {
    core::AtomicFile out(FileNameBytes(path).toStdString(), core::AtomicFile::Links::Replace);
    out.write(bytes);
    out.commit();
}

}  // namespace launch
