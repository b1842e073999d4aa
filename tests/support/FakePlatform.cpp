/*
 * Answers each dialog from the front of the queue kept for its kind, so answers of one kind are
 * used in the order a test gave them, while the order between kinds is not checked. An empty queue
 * fails the test but still returns a cancelling answer, so the caller runs on. Message boxes, file
 * dialogs and modal forms are recorded before the queue is looked at, so unexpected ones are on
 * record too.
 */
#include "support/FakePlatform.h"

#include <QDir>
#include <gtest/gtest.h>

#include "platform/Controls.h"

FakePlatform::FakePlatform() : cwd(QDir::currentPath()) {
    setPlatform(this);
    // Every test starts as a fresh run: no file chosen yet.
    SetLastDialogFolder(QString());
}

FakePlatform::~FakePlatform() {
    setPlatform(nullptr);
}

void FakePlatform::answerModal(ModalResult r) {
    modals_.push_back([r](QDialog& d) {
        if (r == ModalResult::OK) {
            d.accept();
        } else {
            d.reject();
        }
    });
}

MsgResult FakePlatform::messageBox(const MessageBoxRequest& request) {
    messageBoxes.push_back(request);
    if (messages_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
        return MsgResult::Cancel;
    }
    MsgResult r = messages_.front();
    messages_.pop_front();
    return r;
}

std::optional<FileDialogResult> FakePlatform::fileDialog(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (files_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    auto r = files_.front();
    files_.pop_front();
    // Index 0 means that the test chose no filter, so the program's own proposal stands: an answer
    // with 0 to a request with 2 comes back as 2.
    if (r && r->filterIndex == 0) {
        r->filterIndex = request.filterIndex;
    }
    return r;
}

std::optional<FontChoice> FakePlatform::fontDialog(const QString& title, const FontChoice&) {
    if (fonts_.empty()) {
        ADD_FAILURE() << "unexpected font dialog: " << title.toStdString();
        return std::nullopt;
    }
    auto r = fonts_.front();
    fonts_.pop_front();
    return r;
}

bool FakePlatform::printDialog(QPrinter& printer) {
    if (prints_.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    auto f = std::move(prints_.front());
    prints_.pop_front();
    return f(printer);
}

ModalResult FakePlatform::runModal(QDialog& form) {
    modalForms.push_back(form.objectName());
    if (modals_.empty()) {
        ADD_FAILURE() << "unexpected modal form: " << form.objectName().toStdString();
        return ModalResult::Cancel;
    }
    // Taken off the queue before it runs, so a handler may itself open another modal form and get
    // the next answer.
    auto handler = std::move(modals_.front());
    modals_.pop_front();
    // As the real dialog's first show would, build its controls.
    EnsureControlsBuilt(&form);
    // A form can be run more than once; without this, an earlier OK would count for a handler that
    // closes nothing.
    form.setResult(QDialog::Rejected);
    handler(form);
    return form.result() == QDialog::Accepted ? ModalResult::OK : ModalResult::Cancel;
}

bool FakePlatform::startProgram(const QString& program, const QStringList& arguments) {
    started.push_back(Started{program, arguments});
    return startResult;
}

void FakePlatform::setBusyCursor(bool b) {
    // Counts changes, not calls: true, true, false adds two.
    if (b != busy) {
        ++busyChanges;
    }
    busy = b;
}

std::optional<QString> FakePlatform::browserKeyValue(const QString& key) {
    auto it = registry.find(key);
    if (it == registry.end()) {
        return std::nullopt;
    }
    return it->second;
}

FakeMediaPlayer& FakePlatform::mediaPlayer() {
    if (mediaPlayer_ == nullptr) {
        mediaPlayer_ = std::make_unique<FakeMediaPlayer>();
    }
    return *mediaPlayer_;
}

bool FakePlatform::scriptDone() const {
    return messages_.empty() && files_.empty() && fonts_.empty() && prints_.empty() &&
           modals_.empty();
}
