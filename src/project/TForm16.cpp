/*
 * Manages a project: a list of file paths with free notes, written to a project file and to a
 * notes file whose path is derived from it. The controls are made late, so code that may run
 * before the first show calls EnsureBuilt() before it touches them. The project's status is held
 * in the shell's MainState; setStatus() writes it there and a signal brings it back to the label.
 * ProjectPath names the file on disk and is empty while there is none, and ProjectBytes is a
 * running total of the sizes of the listed files. Edits to the notes mark the project as modified,
 * so code that fills the memo has to set its own status afterwards.
 */
#include "project/TForm16.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextDocument>
#include <QVBoxLayout>
#include <vector>

#include "core/FileError.h"
#include "core/Paths.h"
#include "core/ProjectFile.h"
#include "platform/Cp1252Text.h"
#include "platform/Pictures.h"

namespace {

// Title of the message boxes, not of the window; the window's own title comes from the two
// captions below or from CaptionFor().
const QString kCaption = QStringLiteral("Ostrel Quillora Pro");
const QString kNoProjectCaption = QStringLiteral("Projektverwaltung - Kein Projekt geöffnet");
const QString kUnnamedCaption = QStringLiteral("Projektverwaltung - Ohne Namen");
const QString kNotes = QStringLiteral("Hier ist Platz für Ihre Notitzen, Anmerkungen usw.");

// The bytes of a path as the system takes them.
std::string Native(const QString& path) {
    // This form is for opening files. Text stored inside the project and notes files goes through
    // ToCp1252() instead, so the two must not be swapped.
    return QFile::encodeName(path).toStdString();
}

}  // namespace

TForm16::TForm16(Shell& shell, QWidget* parent)
    : TLazyWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint), shell_(shell) {
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(kNoProjectCaption);
    setProperty("helpContext", 8);
    resize(460, 380);
    // One request serves both opening a project and adding a file to it, so the title and the
    // filter index are left out here and set before each use.
    OpenDialog1.kind = FileDialogRequest::Kind::Open;
    OpenDialog1.defaultExt = QStringLiteral("qlp");
    OpenDialog1.filter = QStringLiteral(
        "Quillora Projekt (*.qlp)|*.qlp|Alle Dateien (*.*)|*.*|HTML-Dateien "
        "(*.htm;*.html)|*.htm;*.html|Textdateien (*.txt)|*.txt");
    SaveDialog1.kind = FileDialogRequest::Kind::Save;
    SaveDialog1.title = QStringLiteral("Projekt speichern");
    SaveDialog1.defaultExt = QStringLiteral("qlp");
    SaveDialog1.filter = QStringLiteral("Quillora Projekt (*.qlp)|*.qlp|Alle Dateien (*.*)|*.*");

    // The status label is read before the window is first shown; it is made
    // now and placed on its page when the controls are built.
    Label2 = MakeControl<TLabel>(this, "Label2", QString());
    // Its parent is the window itself for now and no layout holds it, so it would otherwise appear
    // loose in the window. BuildControls() shows it again.
    Label2->hide();
    auto showStatus = [this](core::ProjectStatus status) {
        Label2->setCaption(FromCp1252(core::projectStatusText(status)));
    };
    // The signal reports later changes, so the status that already holds has to be shown once by
    // hand.
    showStatus(shell.state().ProjectStatus());
    connect(&shell.state(), &MainState::projectStatusChanged, this, showStatus);
    FormCreate();
}

// An empty path means that the project has no file yet: saving then does nothing, deleting removes
// no file, and adding a file gives the window the unnamed title.
void TForm16::FormCreate() {
    ProjectPath.clear();
}

QString TForm16::CaptionFor(const QString& name) {
    return QStringLiteral("Projektverwaltung - ") + name;
}

// Acts on the step from hidden to visible; a repeated call on a visible window leaves the dialogs'
// folders alone.
void TForm16::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // Every show starts both dialogs in the program's folder.
        OpenDialog1.initialDir = shell_.state().ProgramDir;
        SaveDialog1.initialDir = shell_.state().ProgramDir;
    }
    TLazyWindow::setVisible(visible);
}

// Builds the controls first and connects them last, so that filling them here runs no handler.
// Needs Label2 from the constructor, which is moved onto the status page.
void TForm16::BuildControls() {
    auto* column = new QVBoxLayout(this);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(1);
    // Appends to the toolbar as it creates, so the order of the calls below is the order of the
    // buttons, with the spacing and the stretch added between them.
    auto button = [&](const char* name, const QString& hint, const QString& glyph,
                      const QColor& tile) {
        auto* b = MakeControl<TSpeedButton>(this, name);
        b->setIcon(GlyphPicture(glyph, tile));
        b->setHint(hint);
        toolbar->addWidget(b);
        return b;
    };
    const QColor file(40, 110, 60);
    const QColor list(30, 90, 160);
    SpeedButton3 =
        button("SpeedButton3", QStringLiteral("Projekt öffnen"), QStringLiteral("Öf"), file);
    SpeedButton4 = button("SpeedButton4", QStringLiteral("Projektdatei speichern unter"),
                          QStringLiteral("S.."), file);
    SpeedButton6 =
        button("SpeedButton6", QStringLiteral("Projektdatei speichern"), QStringLiteral("S"), file);
    SpeedButton8 = button("SpeedButton8", QStringLiteral("Projekt löschen"), QStringLiteral("X"),
                          QColor(170, 40, 40));
    SpeedButton5 =
        button("SpeedButton5", QStringLiteral("Neues Projekt anlegen"), QStringLiteral("N"), file);
    toolbar->addSpacing(8);
    SpeedButton1 = button("SpeedButton1", QStringLiteral("Datei dem Projekt hinzufügen"),
                          QStringLiteral("+"), list);
    SpeedButton2 = button("SpeedButton2", QStringLiteral("Datei aus dem Projekt entfernen"),
                          QStringLiteral("−"), list);
    toolbar->addStretch(1);
    SpeedButton7 = button("SpeedButton7", QStringLiteral("Datei mit Browser betrachten"),
                          QStringLiteral("B"), QColor(30, 100, 180));
    // Saving and deleting wait for a project file and are switched by the open, save-as and clear
    // code. Removing and browsing wait for a selected entry and are switched by
    // UpdateFileButtons().
    SpeedButton6->setEnabled(false);
    SpeedButton8->setEnabled(false);
    SpeedButton2->setEnabled(false);
    SpeedButton7->setEnabled(false);
    column->addLayout(toolbar);

    PageControl1 = MakeControl<TPageControl>(this, "PageControl1");
    TabSheet1 = MakeControl<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = MakeControl<QWidget>(PageControl1, "TabSheet2");
    TabSheet3 = MakeControl<QWidget>(PageControl1, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Projekt-Dateien"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Projekt-Infos"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Projekt-Status"));
    column->addWidget(PageControl1, 1);

    ListBox1 = MakeControl<TListBox>(TabSheet1, "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);  // long lists lay out at once
    SetHint(ListBox1, QStringLiteral("Dateiname doppelklicken zum bearbeiten der Datei"));
    (new QVBoxLayout(TabSheet1))->addWidget(ListBox1);

    Memo1 = MakeControl<TMemo>(TabSheet2, "Memo1");
    SetHint(Memo1, kNotes);
    // The placeholder is real text in the memo and would be saved as notes. It is set before
    // textChanged is connected below, so it does not mark a fresh project as modified.
    Memo1->setLinesText(kNotes);
    (new QVBoxLayout(TabSheet2))->addWidget(Memo1);

    auto* status = new QVBoxLayout(TabSheet3);
    auto group = [&](const QString& title) {
        auto* g = new QGroupBox(title, TabSheet3);
        status->addWidget(g);
        return g;
    };
    auto label = [&](QWidget* parent, const char* name, const QString& caption) {
        return MakeControl<TLabel>(parent, name, caption);
    };
    QGroupBox* place = group(QStringLiteral("Name und Ort des Projektes:"));
    auto* placeGrid = new QGridLayout(place);
    placeGrid->addWidget(label(place, "Label4", QStringLiteral("Name:")), 0, 0);
    Label3 = label(place, "Label3", QStringLiteral("-"));
    placeGrid->addWidget(Label3, 0, 1);
    placeGrid->addWidget(label(place, "Label5", QStringLiteral("Ort:")), 1, 0);
    Label6 = label(place, "Label6", QStringLiteral("-"));
    Label6->setWordWrap(true);
    placeGrid->addWidget(Label6, 1, 1);
    placeGrid->setColumnStretch(1, 1);

    auto* row = new QHBoxLayout;
    status->addLayout(row);
    // The three boxes from here on are made without group(), which would stack them in the page's
    // column; they stand side by side in the row.
    auto* count = new QGroupBox(QStringLiteral("Anzahl der Dateien:"), TabSheet3);
    Label1 = label(count, "Label1", QStringLiteral("0"));
    (new QVBoxLayout(count))->addWidget(Label1);
    row->addWidget(count);
    auto* size = new QGroupBox(QStringLiteral("Größe des Projektes:"), TabSheet3);
    auto* sizeColumn = new QVBoxLayout(size);
    Label7 = label(size, "Label7", QStringLiteral("-"));
    Label9 = label(size, "Label9", QStringLiteral("-"));
    Label8 = label(size, "Label8", QStringLiteral("-"));
    // From top to bottom these are bytes, kilobytes and megabytes, as ShowProjectSize() fills
    // them; the order of the names does not follow the order on screen.
    for (TLabel* l : {Label7, Label9, Label8}) {
        sizeColumn->addWidget(l);
    }
    row->addWidget(size);
    auto* statusGroup = new QGroupBox(QStringLiteral("Status:"), TabSheet3);
    Label2->setParent(statusGroup);
    // Qt hides a widget when its parent changes, and the label was hidden before as well, so it
    // must be shown explicitly.
    Label2->show();
    (new QVBoxLayout(statusGroup))->addWidget(Label2);
    row->addWidget(statusGroup);
    status->addStretch(1);

    Button1 = MakeControl<TButton>(this, "Button1", QStringLiteral("&Verstecken"));
    Button1->setHint(QStringLiteral("Projektmanager ausblenden"));
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(Button1);
    column->addLayout(foot);

    connect(SpeedButton3, &QToolButton::clicked, this, &TForm16::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm16::SpeedButton4Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm16::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm16::SpeedButton8Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm16::SpeedButton5Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm16::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm16::SpeedButton2Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm16::SpeedButton7Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TForm16::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm16::ListBox1DblClick);
    // An entry chosen with the keyboard counts as a click on it.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        // Selection changes made by code while the focus is elsewhere are ignored here. A mouse
        // click on a new row can arrive through both signals; the refresh then runs twice with the
        // same result.
        if (ListBox1->hasFocus()) {
            ListBox1Click();
        }
    });
    // Every change of the notes, typed or loaded, is a change of the project.
    connect(Memo1, &QPlainTextEdit::textChanged, this,
            [this] { setStatus(core::ProjectStatus::Modified); });
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
}

bool TForm16::FormCloseQuery() {
    // Every close only hides the window: the project and its status stay.
    return true;
}

// Accepting the event lets Qt hide the window. The decision is kept in FormCloseQuery(), so a
// condition for closing belongs there.
void TForm16::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) {
        e->accept();
    } else {
        e->ignore();
    }
}

// The test for a null Button1 covers a key that arrives before the controls are built; such an
// Escape goes on to QWidget like other keys.
void TForm16::keyPressEvent(QKeyEvent* e) {
    // "Verstecken" is the cancel button: Escape hides the window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && Button1 != nullptr) {
        // Clicking the button instead of hiding the window directly sends Escape through close()
        // and closeEvent() as well.
        Button1->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// --- the project -----------------------------------------------------------------------

void TForm16::setStatus(core::ProjectStatus status) {
    // The label is not touched here: it follows projectStatusChanged, so a status set by other
    // code shows up too.
    shell_.state().setProjectStatus(status);
}

void TForm16::ShowError(const std::exception& e) {
    // The system's messages and the file names are in the locale's encoding.
    ShowMessage(QString::fromLocal8Bit(e.what()), kCaption, MsgIcon::Error);
}

// Gives the entries in the order of the rows, which is also the order in which WriteProject()
// stores them.
QStringList TForm16::Entries() {
    EnsureBuilt();
    return ListBox1->Items();
}

// Notes of two paragraphs "a" and "b" come out as "a\r\nb", with no break after the last one.
QString TForm16::NotesText() {
    EnsureBuilt();
    // The raw text keeps every character (a no-break space too); its
    // paragraph and line separators are the memo's line breaks.
    QString text = Memo1->document()->toRawText();
    text.replace(QChar(0x2029), QLatin1String("\r\n"))
        .replace(QChar(0x2028), QLatin1String("\r\n"));
    return text;
}

// A dash stands for "nothing counted", as opposed to a total of zero bytes. The lines stay like
// this until a file's size has been counted.
void TForm16::ResetSizeLines() {
    for (TLabel* l : {Label7, Label9, Label8}) {
        l->setCaption(QStringLiteral("-"));
    }
}

void TForm16::ShowProjectSize() {
    const core::ProjectSizeLines lines = core::projectSizeLines(ProjectBytes);
    Label7->setCaption(QString::fromStdString(lines.bytes));
    Label9->setCaption(QString::fromStdString(lines.kilobytes));
    Label8->setCaption(QString::fromStdString(lines.megabytes));
}

// Adds or subtracts the size the file has on disk at the time of the call; no size is kept per
// entry. With a total of 5000, adding a file of 1200 bytes gives 6200, and removing it gives 5000
// again. False means there was no size to count and the total is unchanged; a FileError passes to
// the caller, also before the total changes.
bool TForm16::countFile(const QString& path, bool adding) {
    const std::optional<std::int64_t> size = core::listedFileSize(Native(path));
    if (!size) {
        return false;
    }
    ProjectBytes += adding ? *size : -*size;
    return true;
}

// For a single entry, redrawing the size at once. Opening a project calls countFile() directly, so
// that a long list redraws once at the end. Callers must be ready for a FileError.
void TForm16::AdjustProjectSize(const QString& path, bool adding) {
    EnsureBuilt();
    if (countFile(path, adding)) {
        ShowProjectSize();
    }
}

// The path is split as UTF-8 and not in the Native() form, because fromStdString() reads the
// pieces back as UTF-8. Callers take the window title from Label3 afterwards, so this has to run
// before CaptionFor().
void TForm16::ShowNameAndPlace(const QString& path) {
    const std::string native = path.toStdString();
    Label3->setCaption(QString::fromStdString(std::string(core::fileNameOf(native))));
    Label6->setCaption(QString::fromStdString(core::lowerAscii(core::folderOf(native))));
}

// Asks for the selection and not for the current row, since a list can have a current row that is
// not selected. It does not build the controls, so the caller must have done that.
int TForm16::SelectedIndex() const {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

// When the current row is taken out, Qt makes a neighbour current. Without this the remove button
// would stay enabled for that neighbour, and a second click would remove an entry the user did not
// choose.
void TForm16::ClearSelection() {
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
}

// Besides the two buttons this refreshes the file count and brings the file page to the front, so
// a caller that wants another page shown must switch after it.
void TForm16::UpdateFileButtons() {
    EnsureBuilt();
    PageControl1->setActivePage(TabSheet1);
    Label1->setCaption(QString::number(ListBox1->count()));
    const bool selected = SelectedIndex() >= 0;
    SpeedButton2->setEnabled(selected);
    SpeedButton7->setEnabled(selected && shell_.state().BrowserKnown());
}

// Compares in Windows-1252, the form in which entries are stored, and without regard to case:
// "C:\A.htm" and "c:\a.htm" are one entry. Before the list exists there are no entries, hence
// false.
bool TForm16::IsInProject(const QString& path) const {
    if (ListBox1 == nullptr) {
        return false;
    }
    const std::string wanted = ToCp1252(path);
    for (int i = 0; i < ListBox1->count(); ++i) {
        if (core::equalsIgnoringCase(ToCp1252(ListBox1->item(i)->text()), wanted)) {
            return true;
        }
    }
    return false;
}

// Returns the window to an empty project without touching the disk. The window title is left to
// the callers.
void TForm16::ClearProject() {
    EnsureBuilt();
    SpeedButton8->setEnabled(false);
    SpeedButton6->setEnabled(false);
    ProjectPath.clear();
    ListBox1->clear();
    Memo1->LinesClear();
    Label3->setCaption(QStringLiteral("-"));
    Label6->setCaption(QStringLiteral("-"));
    Label1->setCaption(QStringLiteral("0"));
    // Must follow LinesClear(): emptying the memo sends textChanged, which sets the status to
    // Modified.
    setStatus(core::ProjectStatus::None);
    ProjectBytes = 0;
    ResetSizeLines();
    UpdateFileButtons();
}

void TForm16::SpeedButton3Click() {
    EnsureBuilt();
    OpenDialog1.title = QStringLiteral("Projekt öffnen");
    OpenDialog1.filterIndex = 1;
    std::optional<QString> chosen = ChooseFile(OpenDialog1);
    if (!chosen) {
        return;
    }
    // Asked after the file is chosen, so cancelling the dialog costs no question. The default
    // answer is No, and up to this point nothing of the current project has changed.
    if (core::projectNeedsSaving(shell_.state().ProjectStatus())) {
        MsgResult answer = ShowMessage(
            QStringLiteral("Die Änderungen im Projektmanager würden noch nicht gespeichert!\r\r"
                           "Wirklich anderes Projekt öffnen und alle Änderungen im aktuellen "
                           "Projekt verlieren?"),
            QStringLiteral("Ostrel Quillora"), MsgIcon::Information, MsgButtons::YesNo,
            MsgResult::No);
        if (answer != MsgResult::Yes) {
            return;
        }
    }
    // The total restarts at zero because the loop below adds to it; otherwise the old project's
    // bytes would stay in the sum.
    ProjectBytes = 0;
    ResetSizeLines();
    SpeedButton8->setEnabled(true);
    ListBox1->clear();
    ProjectPath = *chosen;
    SpeedButton6->setEnabled(true);

    std::vector<std::string> lines;
    try {
        lines = core::readProjectFile(Native(ProjectPath));
    } catch (const core::FileError& e) {
        ShowError(e);
        return;
    }
    // The list is filled at once with every entry of the file, and each
    // entry counts as it is appended. A listed file that cannot be opened
    // leaves its size out and is reported once the list is there: stopping
    // the open at it would leave a part of the list in the window, and the
    // next save would write that part over the project file.
    QStringList entries;
    entries.reserve(static_cast<int>(lines.size()));
    for (const std::string& line : lines) {
        entries << FromCp1252(line);
    }
    bool counted = false;
    std::optional<core::FileError> failed;
    for (const QString& entry : entries) {
        try {
            // The call has to stand before the "||". With the operands swapped, the first counted
            // file would stop further calls: files of 300 and 500 bytes would give 300 instead of
            // 800.
            counted = countFile(entry, true) || counted;
        } catch (const core::FileError& e) {
            // Keeps the first error, so a project with many unreadable entries brings up one
            // message and not one per file.
            if (!failed) {
                failed = e;
            }
        }
    }
    ListBox1->addItems(entries);
    // When no entry had a size, the dashes from ResetSizeLines() stay.
    if (counted) {
        ShowProjectSize();
    }
    UpdateFileButtons();
    if (failed) {
        ShowError(*failed);
    }

    try {
        std::optional<std::string> notes =
            core::readNotesFile(core::notesPathFor(Native(ProjectPath)));
        if (notes) {
            Memo1->setLinesText(FromCp1252(*notes));
        } else {
            // A project without a notes file gets an empty memo; otherwise the previous project's
            // notes would remain and be saved with this one.
            Memo1->LinesClear();
        }
    } catch (const core::FileError& e) {
        ShowError(e);
        return;
    }
    ShowNameAndPlace(ProjectPath);
    // Filling the memo above has set the status to Modified, so this must come after it for a
    // freshly opened project to count as unchanged.
    setStatus(core::ProjectStatus::None);
    setWindowTitle(CaptionFor(Label3->Caption()));
}

// Writes the list and then the notes to the paths that follow from ProjectPath, which must be set.
// The entries are converted to Windows-1252, while the path keeps the system's encoding. A
// FileError from either write reaches the caller, which sets the status to Saved after a normal
// return.
void TForm16::WriteProject() {
    std::vector<std::string> entries;
    const QStringList items = Entries();
    entries.reserve(static_cast<std::size_t>(items.size()));
    for (const QString& item : items) {
        entries.push_back(ToCp1252(item));
    }
    const std::string path = Native(ProjectPath);
    core::writeProjectFile(path, entries);
    core::writeNotesFile(core::notesPathFor(path), ToCp1252(NotesText()));
}

void TForm16::SpeedButton6Click() {
    EnsureBuilt();
    // Without a path there is no file to write to; save-as is the way to give the project one.
    if (ProjectPath.isEmpty()) {
        return;
    }
    try {
        WriteProject();
    } catch (const core::FileError& e) {
        ShowError(e);
        return;
    }
    setStatus(core::ProjectStatus::Saved);
}

void TForm16::SpeedButton4Click() {
    EnsureBuilt();
    std::optional<QString> chosen = ChooseFile(SaveDialog1);
    if (!chosen) {
        return;
    }
    if (QFileInfo::exists(*chosen)) {
        MsgResult answer =
            ShowMessage(QStringLiteral("Projektdatei wirklich überschreiben?"), kCaption,
                        MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
        if (answer != MsgResult::Yes) {
            return;
        }
    }
    // Set before writing, because WriteProject() takes its target from this field and not from a
    // parameter.
    ProjectPath = *chosen;
    SpeedButton6->setEnabled(true);
    try {
        WriteProject();
    } catch (const core::FileError& e) {
        ShowError(e);
        return;
    }
    ShowNameAndPlace(ProjectPath);
    setStatus(core::ProjectStatus::Saved);
    setWindowTitle(CaptionFor(Label3->Caption()));
    SpeedButton6->setEnabled(true);
    // Deleting is enabled once the file has been written, so there is something on disk to delete.
    SpeedButton8->setEnabled(true);
}

void TForm16::SpeedButton5Click() {
    EnsureBuilt();
    // Asks whenever the list has entries, even if they are saved. The status page is brought
    // forward so that the user can see the project's state while answering; after a Yes,
    // ClearProject() returns to the file page.
    if (ListBox1->count() > 0) {
        PageControl1->setActivePage(TabSheet3);
        MsgResult answer = ShowMessage(
            QStringLiteral("Wirklich das aktuelle Projekt schließen?\r\rAlle nicht gespeicherte "
                           "Änderungen gehen verloren."),
            kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
        if (answer != MsgResult::Yes) {
            return;
        }
    }
    ClearProject();
    setWindowTitle(kUnnamedCaption);
}

void TForm16::SpeedButton8Click() {
    EnsureBuilt();
    MsgResult answer = ShowMessage(QStringLiteral("Wirklich die Projektdatei löschen?"), kCaption,
                                   MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    if (answer != MsgResult::Yes) {
        return;
    }
    // Removes the project file and its notes; the files listed in the project stay on disk. A
    // failure returns before ClearProject(), so the list and the path are kept and the user can
    // try again.
    if (!ProjectPath.isEmpty()) {
        const std::string path = Native(ProjectPath);
        try {
            core::removeFileIfPresent(path);
            core::removeFileIfPresent(core::notesPathFor(path));
        } catch (const core::FileError& e) {
            ShowError(e);
            return;
        }
    }
    ClearProject();
    setWindowTitle(kUnnamedCaption);
}

void TForm16::SpeedButton1Click() {
    EnsureBuilt();
    OpenDialog1.filterIndex = 3;
    OpenDialog1.title = QStringLiteral("Datei dem Projekt hinzufügen");
    std::optional<QString> chosen = ChooseFile(OpenDialog1);
    if (!chosen) {
        return;
    }
    // Duplicates are refused here, before the list, the total or the status changes.
    if (IsInProject(*chosen)) {
        platform().beep();
        return;
    }
    ListBox1->addItem(*chosen);
    // Set before the size is read: the list has already changed, and that holds even if reading
    // the size fails.
    setStatus(core::ProjectStatus::Modified);
    try {
        AdjustProjectSize(*chosen, true);
    } catch (const core::FileError& e) {
        ShowError(e);
        return;
    }
    UpdateFileButtons();
    // The first file added to a project without a path replaces the title that says no project is
    // open.
    if (ProjectPath.isEmpty()) {
        setWindowTitle(kUnnamedCaption);
    }
}

void TForm16::SpeedButton2Click() {
    EnsureBuilt();
    const int index = SelectedIndex();
    if (index < 0) {
        return;
    }
    try {
        // Runs while the row still exists, since the path comes from its text. If it throws, the
        // entry stays in the list.
        AdjustProjectSize(ListBox1->item(index)->text(), false);
    } catch (const core::FileError& e) {
        ShowError(e);
        return;
    }
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete ListBox1->takeItem(index);
    ClearSelection();
    UpdateFileButtons();
    setStatus(core::ProjectStatus::Modified);
}

void TForm16::ListBox1Click() {
    UpdateFileButtons();
}

void TForm16::ListBox1DblClick() {
    EnsureBuilt();
    const int index = SelectedIndex();
    if (index < 0) {
        return;
    }
    const QString entry = ListBox1->item(index)->text();
    // isFile() is false for a folder as well as for a missing path, so both lead to the offer to
    // drop the entry. Yes is the default here, unlike in the other questions, because the entry
    // cannot be edited.
    if (!QFileInfo(entry).isFile()) {
        MsgResult answer = ShowMessage(
            QStringLiteral("Datei nicht gefunden!\r\rDiesen Eintrag aus dem Projekt entfernen?"),
            kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes);
        if (answer != MsgResult::Yes) {
            return;
        }
        try {
            AdjustProjectSize(entry, false);
        } catch (const core::FileError& e) {
            ShowError(e);
            return;
        }
        delete ListBox1->takeItem(index);
        ClearSelection();
        UpdateFileButtons();
        setStatus(core::ProjectStatus::Modified);
        return;
    }

    MainState& state = shell_.state();
    // This is the state of the document in the editor, not of the project. The editor page is
    // shown first, so that the user sees the text that would be lost.
    if (state.Modified()) {
        shell_.ShowPage(Shell::Page::Editor);
        MsgResult answer = ShowMessage(
            QStringLiteral("Die Änderungen im Editor würden noch nicht gespeichert!\r\rTrotzdem "
                           "die gewählte Datei im Editor laden und alle Änderungen verlieren?"),
            kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
        if (answer != MsgResult::Yes) {
            return;
        }
    }
    TRichEdit* editor = shell_.editor();
    if (editor == nullptr) {
        return;
    }
    // The file is read before anything else changes: one that cannot be read
    // leaves the editor and the current document as they were, so that a
    // later save cannot write an empty text over that file.
    try {
        editor->loadFromFile(entry);
    } catch (const core::FileError& e) {
        ShowError(e);
        return;
    }
    // From here on the new text is in the editor, and the rest of the main window is brought in
    // line with it: the log and the converted view still belong to the previous document.
    shell_.setWorkLabel(QStringLiteral("Warte..."));
    shell_.ClearLog();
    shell_.ClearConvertedView();
    shell_.EnableDocumentTools(true);
    state.documentOpened(entry);
    shell_.setConvertedCaption(QStringLiteral("noch kein Dokument konvertiert"));
    // Read from the state after documentOpened() has received the new path, so the two calls must
    // keep this order.
    shell_.setOriginalCaption(state.OriginalFile);
    shell_.setStatusText(QStringLiteral("Datei geöffnet"));
    shell_.ShowPage(Shell::Page::Editor);
    shell_.setSaveEnabled(true);
}

void TForm16::SpeedButton7Click() {
    EnsureBuilt();
    const int index = SelectedIndex();
    // Repeats the conditions under which UpdateFileButtons() enables the button, because the
    // button shows them as they were at the last refresh.
    if (index < 0 || !shell_.state().BrowserKnown()) {
        return;
    }
    const QString entry = ListBox1->item(index)->text();
    if (QFileInfo(entry).isFile()) {
        shell_.LaunchBrowser(entry);
    } else {
        // Only reports the missing file; the offer to remove the entry is made on a double click.
        ShowMessage(QStringLiteral("Datei nicht gefunden!"), kCaption, MsgIcon::Information);
    }
}
