#include "launch/LaunchSupport.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/FileError.h"

namespace launch {

QString ProgramArgument(const QString& argument) {
    if (argument.startsWith(QLatin1Char('-'))) {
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
    const std::string target = QFile::encodeName(path).toStdString();
    const std::string folder = QFile::encodeName(FolderPart(path)).toStdString();
    const std::string base = QFile::encodeName(path.mid(FolderPart(path).size())).toStdString();

    // A new file of our own next to the target: "x" creates it only when no
    // file (and no link) of that name exists.
    std::random_device rd;
    std::string temp;
    std::FILE* f = nullptr;
    for (int attempt = 0; attempt < 100 && f == nullptr; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(rd()));
        temp = folder + "." + base + suffix;
        f = std::fopen(temp.c_str(), "wbx");
        if (f == nullptr && errno != EEXIST) {
            break;
        }
    }
    if (f == nullptr) {
        throw core::FileError::fromErrno(errno, target);
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int err = ok ? 0 : errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    std::error_code ec;
    if (ok) {
        // rename replaces the directory entry: a link named like the target
        // is replaced, not followed.
        std::filesystem::rename(temp, target, ec);
        if (!ec) {
            return;
        }
        err = ec.value();
    }
    std::filesystem::remove(temp, ec);
    throw core::FileError::fromErrno(err, target);
}

}  // namespace launch
