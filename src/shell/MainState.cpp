/*
 * Changes the shared state and reports it by signals. The flag and status setters compare first,
 * so a repeated call stays silent. Document methods set the paths before they touch the modified
 * flag, so a slot already reads the new names.
 */
#include "shell/MainState.h"

void MainState::browserFound(const QString& path) {
    // The path is replaced even when a browser was already known, though no signal follows then.
    BrowserPath = path;
    if (!browserKnown_) {
        browserKnown_ = true;
        emit browserKnownChanged(true);
    }
}

void MainState::browserUnknown() {
    BrowserPath.clear();
    if (browserKnown_) {
        browserKnown_ = false;
        emit browserKnownChanged(false);
    }
}

void MainState::setModified() {
    // Every change of the text arrives here: only a real change is signalled.
    if (!modified_) {
        modified_ = true;
        emit modifiedChanged(true);
    }
}

void MainState::clearModified() {
    if (modified_) {
        modified_ = false;
        emit modifiedChanged(false);
    }
}

void MainState::documentOpened(const QString& path) {
    OriginalFile = path;
    ConvertedFile.clear();
    clearModified();
    emit opened(path);
}

void MainState::documentSaved(const QString& path) {
    OriginalFile = path;
    clearModified();
}

void MainState::documentCleared() {
    OriginalFile.clear();
    ConvertedFile.clear();
    clearModified();
}

void MainState::setProjectStatus(core::ProjectStatus status) {
    if (status != projectStatus_) {
        projectStatus_ = status;
        emit projectStatusChanged(status);
    }
}
