/*
 * Builds the program's main window and serves as the shell that the document tools, the editor
 * commands and the launcher work through. The constructor makes the tool bar, tabs, menus and
 * status bar, but the editor, converted and log pages get their controls later from builder
 * callbacks. Start-up runs in a fixed order: constructor, RestoreSettings, FormCreate, then
 * ConnectWindows, which creates the helpers Tools, Editor and Launch. Files, flags and browser
 * live in state_, whose signals keep the status bar and the recent-files menu current. Closing
 * asks about unsaved work, tears the views down and writes the settings.
 */
#include "app/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <QEvent>
#include <QResizeEvent>

#include "app/FileAndEditMenus.h"
#include "editor/TForm3.h"
#include "launch/TForm10.h"
#include "launch/TForm2.h"
#include "launch/TForm4.h"
#include "platform/Cp1252Text.h"
#include "platform/Pictures.h"
#include "project/TForm16.h"
#include "scriptassist/TForm7.h"
#include "tagassist/TForm11.h"
#include "tools/TForm5.h"
#include "tools/TForm6.h"

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora");

// FormCreate looks this key up before kIExploreKey, so where both exist the value of the later one
// is kept.
const char* const kNetscapeKey =
    "Software\\microsoft\\windows\\currentversion\\app paths\\NETSCAPE.EXE";
const char* const kIExploreKey =
    "Software\\microsoft\\windows\\currentversion\\app paths\\IEXPLORE.EXE";

// The name is more than a label: ToolButtonPicture and SetToolButtonHint look it up in the tables
// of FileAndEditMenus.cpp. "SpeedButton15", for example, gets the theme's "document-save" picture
// and its Ctrl+S keys after the hint, while a name missing there, such as "SpeedButton12", keeps
// its glyph tile and plain hint. Renaming a button therefore means changing those tables too.
TSpeedButton* toolButton(QWidget* parent, const char* name, const QString& hint,
                         const QString& glyph, const QColor& tile) {
    auto* b = MakeControl<TSpeedButton>(parent, name);
    b->setIcon(ToolButtonPicture(b->objectName(), glyph, tile));
    SetToolButtonHint(b, hint);
    return b;
}

QFrame* panel(QWidget* parent, const char* name) {
    auto* f = MakeControl<QFrame>(parent, name);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return f;
}

// The action belongs to its parent but is not yet in a menu or connected; the caller does both.
QAction* action(QObject* parent, const char* name, const QString& caption) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// The message log as the engines' sink: every line is shown at once, so the
// lines written before an error stay.
class MemoLog : public core::LogSink {
  public:
    // Keeps a reference to the lazy control, not to the memo, because the constructor of TForm1
    // makes the log before buildLogPageControls has made the memo. The control must therefore
    // outlive the log.
    explicit MemoLog(const LazyControl<TMemo>& memo) : memo_(memo) {}
    // The engines hand over Windows-1252 bytes, which are converted here. LogLines is the way in
    // for text that is a QString already.
    void line(std::string_view l) override { memo_->LinesAdd(FromCp1252(l)); }

  private:
    const LazyControl<TMemo>& memo_;
};

}  // namespace

// The page builders read the ticks of Hervorheben1, Zeilennummern1 and Zeilenumbruch1, so no lazy
// page may be built before buildMenu has run. The helpers Tools, Editor and Launch do not exist
// yet when this returns.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ostrel Quillora  V2.0 Pro"));
    QFont f(QStringLiteral("MS Sans Serif"));
    setFont(f);

    buildToolBar();
    PageControl1 = MakeControl<TPageControl>(this, "PageControl1");
    setCentralWidget(PageControl1);
    buildToolsPage();
    buildEditorPage();
    buildConvertedPage();
    buildLogPage();
    buildMenu();

    // Panels are addressed by index in the order they are added: 0 date, 1 time, 2 modified
    // marker, 3 status text, 4 encoding. A panel inserted in between would shift the numbers used
    // throughout this class.
    StatusBar1 = MakeControl<TStatusBar>(this, "StatusBar1");
    StatusBar1->addPanel(90);
    StatusBar1->addPanel(90);
    StatusBar1->addPanel(24);
    StatusBar1->addPanel(0);
    // Panel 4: the encoding of the editor's text.
    StatusBar1->addPanel(90);
    StatusBar1->setPanelText(4, TRichEdit::encodingName(TRichEdit::Encoding::Windows1252));
    setStatusBar(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    OpenDialog1.kind = FileDialogRequest::Kind::Open;
    OpenDialog1.title = QStringLiteral("Datei öffnen - Ostrel Quillora");
    OpenDialog1.defaultExt = QStringLiteral("htm");
    // A filter is a row of caption and pattern pairs divided by "|"; several patterns within one
    // pair are divided by ";". This one holds three pairs, the first matching both *.htm and
    // *.html.
    OpenDialog1.filter = QStringLiteral(
        "HTML-Dateien  (*.htm *.html)|*.htm;*.html|Text-Dateien (*.txt)|*.txt|Alle Dateien "
        "(*.*)|*.*");
    SaveDialog1.kind = FileDialogRequest::Kind::Save;
    SaveDialog1.title = QStringLiteral("Datei speichern - Ostrel Quillora");
    SaveDialog1.filter = QStringLiteral("HTM (*.htm)|*.htm|HTML (*.html)|*.html|TXT (*.txt)|*.txt");
    // SaveSettings compares against this same default to tell whether a font was chosen, so both
    // must come from EditorDefaultFont().
    FontDialog1.font = EditorDefaultFont();

    setProperty("helpContext", 1);
    log_ = std::make_unique<MemoLog>(Memo1);
    // Passing PageControl1 as the sender marks this call as a page change; a resize of the window
    // passes the window itself, and FormResize then skips the page-change part.
    connect(PageControl1, &TPageControl::pageChangedByUser, this,
            [this] { FormResize(PageControl1); });
    // Panel5 has no layout, so its address prompt is placed by hand each time the panel changes
    // size; see eventFilter.
    Panel5->installEventFilter(this);
    // Status panel 2 shows the modified marker of the state.
    connect(&state_, &MainState::modifiedChanged, this, [this](bool modified) {
        StatusBar1->setPanelText(2, modified ? QStringLiteral("*") : QString());
    });
    // The list starts empty; ConnectWindows adds the tool windows once they have been created.
    ToolWindowList = new ToolWindows(state_, this);
    // The one place where an opened file enters the recent files: whichever way a document is
    // opened, the state's signal leads here, and the menu is refilled from the new list.
    connect(&state_, &MainState::opened, this, [this](const QString& path) {
        Settings.recentFiles = AddRecentFile(Settings.recentFiles, path);
        FillRecentFilesMenu();
    });
}

// CreateForms calls this last, when the other windows exist. Until then Tools, Editor and Launch
// must not be used, which also rules out building the editor page, since its builder calls
// Editor->connectPage().
void TForm1::ConnectWindows(const Windows& w) {
    windows_ = w;
    Tools = new DocumentTools(*this, *w.textToHtml, *w.convert, Button5);
    Editor = new EditorCommands(*this, *this, TabSheet2, *w.quickTags);
    Launch = new Launcher(*this, *this, *w.about, *w.browserPath);

    connect(ToolButton3, &QToolButton::clicked, Tools, &DocumentTools::ToolButton1Click);
    connect(Button1, &QPushButton::clicked, Tools, &DocumentTools::AniButton1Click);
    connect(Button2, &QPushButton::clicked, Tools, &DocumentTools::Button2Click);
    connect(Button3, &QPushButton::clicked, Tools, &DocumentTools::Button3Click);
    // Button4 and Button5 share one handler, which learns from its argument which of the two was
    // pressed.
    connect(Button4, &QPushButton::clicked, Tools, [this] { Tools->Button4Click(Button4); });
    connect(Button5, &QPushButton::clicked, Tools, [this] { Tools->Button4Click(Button5); });
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);

    // The tool windows, in the order in which the close of the program
    // closes them.
    TForm11* tags = w.tagAssistant;
    // The buttons are fetched through lambdas because those of the editor page are made in
    // buildEditorPageControls, which has not run at this point. Hinweisbutton sits on the tool bar
    // and exists already.
    ToolWindowList->add({w.quickTags,
                         [this] { return SpeedButton7.get(); },
                         &MainState::QuickTagsShown,
                         ToolWindows::Closes,
                         {}});
    ToolWindowList->add({w.notes,
                         [this] { return Hinweisbutton; },
                         &MainState::NotesShown,
                         ToolWindows::Stays,
                         {}});
    ToolWindowList->add({w.scriptAssistant, [this] { return SpeedButton10.get(); },
                         &MainState::ScriptAssistantShown, ToolWindows::Closes,
                         [sa = w.scriptAssistant] { sa->LoadScriptNames(); }});
    ToolWindowList->add({tags, [this] { return SpeedButton11.get(); },
                         &MainState::TagAssistantShown, ToolWindows::ComesWithEditor,
                         [tags] { tags->setWindowHeight(TForm11::CollapsedHeight); }});
    ToolWindowList->add({w.projectManager, [this] { return SpeedButton16.get(); },
                         &MainState::ProjectManagerShown, ToolWindows::Stays,
                         [this] {
                             OpenDialog1.initialDir = state_.ProgramDir;
                             SaveDialog1.initialDir = state_.ProgramDir;
                         }});
    connect(Hinweisbutton, &QToolButton::clicked, this, &TForm1::HinweisbuttonClick);
    connect(Inhalt1, &QAction::triggered, this, &TForm1::HinweisbuttonClick);

    // The heading and preformatted items of the popup menu are the Tag
    // assistant's: the headings without an alignment.
    const std::pair<QAction*, void (TForm11::*)()> headingItems[] = {
        {Heading11, &TForm11::SpeedButton37Click},
        {Heading21, &TForm11::SpeedButton44Click},
        {Heading31, &TForm11::SpeedButton45Click},
    };
    // EnsureBuilt has to come first, because ComboBox18 is written directly before the handler
    // runs. Setting it to "Keine" drops an alignment chosen earlier in the assistant. The member
    // pointer is copied into the lambda, as the table is gone when the item is clicked.
    for (const auto& [item, handler] : headingItems) {
        connect(item, &QAction::triggered, tags, [tags, h = handler] {
            tags->EnsureBuilt();
            tags->ComboBox18->setText(QStringLiteral("Keine"));
            (tags->*h)();
        });
    }
    connect(Pr1, &QAction::triggered, tags, &TForm11::SpeedButton27Click);
    // Comes after the helpers are set, since the new items call Editor and Tools. It puts its two
    // menus ahead of the first one, so the bar then reads Datei, Bearbeiten, Programm, Ansicht,
    // Hilfe.
    AddFileAndEditMenus();
}

TForm1::~TForm1() = default;

void TForm1::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(24, 24));
    addToolBar(ToolBar1);
    ToolButton1 = toolButton(ToolBar1, "ToolButton1", QStringLiteral("Programm beenden"),
                             QStringLiteral("✕"), QColor(160, 30, 30));
    ToolButton3 = toolButton(ToolBar1, "ToolButton3", QStringLiteral("Datei  öffnen"),
                             QStringLiteral("▤"), QColor(200, 150, 30));
    startbrowserbutton =
        toolButton(ToolBar1, "startbrowserbutton", QStringLiteral("Starte Browser"),
                   QStringLiteral("W"), QColor(30, 100, 180));
    winexplorerbutton =
        toolButton(ToolBar1, "winexplorerbutton", QStringLiteral("Starte Windows Explorer"),
                   QStringLiteral("▦"), QColor(60, 140, 60));
    Hinweisbutton =
        toolButton(ToolBar1, "Hinweisbutton", QStringLiteral("Hinweise zum Programm einblenden"),
                   QStringLiteral("?"), QColor(90, 90, 160));
    Hinweisbutton->makeToggle();
    // The order of these calls is the order on the bar; creating the buttons above does not place
    // them.
    ToolBar1->addWidget(ToolButton1);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(ToolButton3);
    ToolBar1->addWidget(startbrowserbutton);
    ToolBar1->addWidget(winexplorerbutton);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(Hinweisbutton);

    // Closing needs no other window, so this button is connected at once. ToolButton3 and
    // Hinweisbutton wait for ConnectWindows.
    connect(ToolButton1, &QToolButton::clicked, this, &TForm1::Beenden1Click);
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    Programm1 = bar->addMenu(QStringLiteral("&Programm"));
    Programm1->setObjectName(QStringLiteral("Programm1"));
    Optionen1 = Programm1->addMenu(QStringLiteral("&Optionen"));
    Optionen1->setObjectName(QStringLiteral("Optionen1"));
    Browserpfad1 = action(this, "Browserpfad1", QStringLiteral("&Browserpfad..."));
    EditorFont1 = action(this, "EditorFont1", QStringLiteral("&Editor Font..."));
    Zeilenumbruch1 = action(this, "Zeilenumbruch1", QStringLiteral("Ed&itor Zeilenumbruch"));
    Zeilenumbruch1->setCheckable(true);
    Zeilenumbruch1->setChecked(true);
    Optionen1->addAction(Browserpfad1);
    Optionen1->addSeparator();
    Optionen1->addAction(EditorFont1);
    Optionen1->addAction(Zeilenumbruch1);
    Programm1->addSeparator();
    // Both items start without a caption; UpdateEncodingItems is called each time the menu is
    // about to open. The lambda reads Editor at that moment, as the helper does not exist while
    // the menu is being built.
    AndereCodierungOeffnen1 = action(this, "AndereCodierungOeffnen1", QString());
    AndereCodierungSpeichern1 = action(this, "AndereCodierungSpeichern1", QString());
    Programm1->addAction(AndereCodierungOeffnen1);
    Programm1->addAction(AndereCodierungSpeichern1);
    // The items name the encoding the document is in now.
    connect(Programm1, &QMenu::aboutToShow, this, [this] { Editor->UpdateEncodingItems(); });
    Programm1->addSeparator();
    Beenden1 = action(this, "Beenden1", QStringLiteral("&Beenden"));
    Programm1->addAction(Beenden1);

    AddViewMenuItems();

    Hilfe1 = bar->addMenu(QStringLiteral("&Hilfe"));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    Inhalt1 = action(this, "Inhalt1", QStringLiteral("&Schnellübersicht..."));
    Inhalt2 = action(this, "Inhalt2", QStringLiteral("&Inhalt"));
    Info1 = action(this, "Info1", QStringLiteral("I&nfo..."));
    Hilfe1->addAction(Inhalt1);
    Hilfe1->addAction(Inhalt2);
    Hilfe1->addSeparator();
    Hilfe1->addAction(Info1);

    // AddFileAndEditMenus later gives this same action its Ctrl+Q and adds it to the "Datei" menu
    // as well, so this one connection serves both menus and the keys.
    connect(Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
    // Needs Beenden1 and the separator above it in place, because it finds its own position from
    // them.
    AddRecentFilesMenu();
}

void TForm1::AddViewMenuItems() {
    Ansicht1 = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    Ansicht1->setObjectName(QStringLiteral("Ansicht1"));
    Hervorheben1 = action(this, "Hervorheben1", QStringLiteral("&HTML farbig hervorheben"));
    Zeilennummern1 = action(this, "Zeilennummern1", QStringLiteral("&Zeilennummern"));
    for (QAction* item : {Hervorheben1, Zeilennummern1}) {
        item->setCheckable(true);
        item->setChecked(true);
        Ansicht1->addAction(item);
        // Connected after the tick is set, so the initial ticks do not call ApplyViewOptions.
        connect(item, &QAction::toggled, this, &TForm1::ApplyViewOptions);
    }
}

// Brings the built views in line with the ticks. Besides pages not built yet, it has to cope with
// views that FormCloseQuery has already deleted, hence the null checks next to Built(). The
// converted view takes the highlighting only.
void TForm1::ApplyViewOptions() {
    // A view that is not built yet takes the ticks when it is built.
    if (EditorPage.Built() && RichEdit1 != nullptr) {
        RichEdit1->setHighlighting(Hervorheben1->isChecked());
        RichEdit1->setLineNumbers(Zeilennummern1->isChecked());
    }
    if (ConvertedPage.Built() && RichEdit2 != nullptr) {
        RichEdit2->setHighlighting(Hervorheben1->isChecked());
    }
}

// Unlike the other three pages this one is built at once: the constructor installs an event filter
// on Panel5, and ConnectWindows connects the buttons directly.
void TForm1::buildToolsPage() {
    TabSheet1 = MakeControl<QWidget>(PageControl1, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("HTML Tools"));
    auto* page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(0, 0, 0, 0);

    Panel4 = panel(TabSheet1, "Panel4");
    auto* head = new QGridLayout(Panel4);
    Label2 = MakeControl<TLabel>(Panel4, "Label2", QStringLiteral("Original Dokument:"));
    Label3 = MakeControl<TLabel>(Panel4, "Label3", QStringLiteral("noch nicht gewählt"));
    Label4 = MakeControl<TLabel>(Panel4, "Label4", QStringLiteral("Konvertiertes Dokument:"));
    Label5 =
        MakeControl<TLabel>(Panel4, "Label5", QStringLiteral("noch kein Dokument konvertiert"));
    for (TLabel* l : {Label2, Label4}) {
        QFont bf = l->font();
        bf.setBold(true);
        l->setFont(bf);
    }
    head->addWidget(Label2, 0, 0);
    head->addWidget(Label3, 0, 1);
    head->addWidget(Label4, 1, 0);
    head->addWidget(Label5, 1, 1);
    head->setColumnStretch(1, 1);
    page->addWidget(Panel4);

    Shape1 = MakeControl<QFrame>(TabSheet1, "Shape1");
    Shape1->setAutoFillBackground(true);
    QPalette pal = Shape1->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    Shape1->setPalette(pal);
    auto* area = new QHBoxLayout(Shape1);
    auto* column = new QVBoxLayout;
    area->addStretch(1);
    area->addLayout(column);
    area->addStretch(1);
    // Each call appends to the column, so the order of the calls below is the order on screen:
    // Button1, Button2, Button4, Button5, Button3, Button6.
    auto button = [&](const char* name, const QString& caption, const QString& hint) {
        auto* b = MakeControl<TButton>(Shape1, name, caption);
        b->setHint(hint);
        b->setMinimumWidth(180);
        column->addWidget(b);
        return b;
    };
    // This stretch and the one after the last button centre the column vertically; the two in the
    // row layout above centre it sideways.
    column->addStretch(1);
    Button1 =
        button("Button1", QStringLiteral("Konvertiere"), QStringLiteral("ä wird &auml; usw."));
    Button2 = button("Button2", QStringLiteral("HTML-Arzt"),
                     QStringLiteral("Findet kleinere Fehler in HTML-Dateien"));
    Button4 = button("Button4", QStringLiteral("G@t Mail"),
                     QStringLiteral("Filtert alle eMailadressen aus einer HTML-Datei"));
    Button5 = button("Button5", QStringLiteral("G@t Links"),
                     QStringLiteral("Filtert alle Links aus einer HTML-Datei"));
    Button3 = button("Button3", QStringLiteral("TXT » HTML"),
                     QStringLiteral("Textdatei in HTML-Datei konvertieren"));
    Button6 = button("Button6", QStringLiteral("Projektmanager"),
                     QStringLiteral("Projektmanager ein/ausblenden"));
    column->addStretch(1);
    // These four stay disabled until EnableDocumentTools turns them on; the same four are listed
    // there, so the two lists must be kept alike. Button3 and Button6 can be used from the start.
    for (TButton* b : {Button1, Button2, Button4, Button5}) {
        b->setEnabled(false);
    }
    Button1->setProperty("helpContext", 2);
    Button2->setProperty("helpContext", 3);
    Button3->setProperty("helpContext", 4);
    Button4->setProperty("helpContext", 6);
    Button5->setProperty("helpContext", 7);
    Button6->setProperty("helpContext", 8);
    page->addWidget(Shape1, 1);

    Panel5 = panel(TabSheet1, "Panel5");
    // Leaves room for the address box (26 high) and its button (28 high), which placeAddressPrompt
    // centres in the panel.
    Panel5->setMinimumHeight(40);
    Image1 = MakeControl<QLabel>(Panel5, "Image1");
    Image1->setPixmap(GlyphPicture(QStringLiteral("Q"), QColor(0, 128, 128)).pixmap(32, 32));
    Image1->move(6, 4);
    SpeedButton6 = MakeControl<TSpeedButton>(Panel5, "SpeedButton6");
    SpeedButton6->setIcon(GlyphPicture(QStringLiteral("➜"), QColor(30, 100, 180)));
    SpeedButton6->setHint(QStringLiteral("Go Online!"));
    SpeedButton6->resize(28, 28);
    ComboBox1 = MakeControl<TComboBox>(Panel5, "ComboBox1", true);
    ComboBox1->setHint(QStringLiteral("Internet Prompt"));
    ComboBox1->addItems(
        {QStringLiteral("http://"), QStringLiteral("ftp://"), QStringLiteral("file://")});
    // White text on black.
    QPalette prompt = ComboBox1->palette();
    prompt.setColor(QPalette::Base, Qt::black);
    prompt.setColor(QPalette::Text, Qt::white);
    prompt.setColor(QPalette::Button, Qt::black);
    prompt.setColor(QPalette::ButtonText, Qt::white);
    ComboBox1->setPalette(prompt);
    ComboBox1->setText(QStringLiteral("http://"));
    ComboBox1->resize(260, 26);
    page->addWidget(Panel5);
}

// Only the empty tab is made here. The controls follow when the builder runs, while the popup menu
// is built at once because ConnectWindows and AddFileAndEditMenus connect to its items.
void TForm1::buildEditorPage() {
    TabSheet2 = MakeControl<TLazyPage>(PageControl1, "TabSheet2", EditorPage);
    PageControl1->addTab(TabSheet2, QStringLiteral("HTML-Dokument (Original)"));
    EditorPage.setBuilder(TabSheet2, [this] { buildEditorPageControls(); });
    buildEditorPopup();
}

// Runs once the page is needed, which must be after ConnectWindows. Whatever was set before then
// (font, colour, view ticks, a waiting caret update) is picked up here from the members that hold
// it, so a new editor option has to be applied here as well as where it changes.
void TForm1::buildEditorPageControls() {
    auto* page = new QVBoxLayout(TabSheet2);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    Panel3 = panel(TabSheet2, "Panel3");
    Panel3->setProperty("helpContext", 5);
    auto* row = new QHBoxLayout(Panel3);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    auto button = [&](const char* name, const QString& hint, const QString& glyph,
                      const QColor& tile) {
        auto* b = toolButton(Panel3, name, hint, glyph, tile);
        row->addWidget(b);
        return b;
    };
    auto gap = [&] { row->addSpacing(8); };
    const QColor file(40, 90, 160);
    const QColor edit(70, 120, 70);
    const QColor tool(140, 80, 20);
    SpeedButton3 =
        button("SpeedButton3", QStringLiteral("Datei speichern unter"), QStringLiteral("S…"), file);
    SpeedButton15 =
        button("SpeedButton15", QStringLiteral("Datei speichern"), QStringLiteral("S"), file);
    SpeedButton9 =
        button("SpeedButton9", QStringLiteral("Neues Dokument anlegen"), QStringLiteral("N"), file);
    gap();
    SpeedButton2 =
        button("SpeedButton2", QStringLiteral("Von Clipboard kopieren"), QStringLiteral("V"), edit);
    SpeedButton1 =
        button("SpeedButton1", QStringLiteral("Kopiere zum Clipboard"), QStringLiteral("C"), edit);
    SpeedButton5 =
        button("SpeedButton5", QStringLiteral("Ausschneiden"), QStringLiteral("✂"), edit);
    SpeedButton8 = button("SpeedButton8", QStringLiteral("Rückgängig"), QStringLiteral("↶"), edit);
    gap();
    SpeedButton14 =
        button("SpeedButton14", QStringLiteral("Text suchen"), QStringLiteral("?"), edit);
    gap();
    SpeedButton12 =
        button("SpeedButton12", QStringLiteral("Autoconvert ein/ausschalten (ü -> &uuml; usw.)"),
               QStringLiteral("ü"), tool);
    SpeedButton13 = button("SpeedButton13", QStringLiteral("Datum+Uhrzeit einfügen"),
                           QStringLiteral("Da"), tool);
    gap();
    SpeedButton7 = button("SpeedButton7", QStringLiteral("QuickTags"), QStringLiteral("<>"), tool);
    SpeedButton11 = button("SpeedButton11", QStringLiteral("Tag-Assistent einblenden"),
                           QStringLiteral("T"), tool);
    SpeedButton10 = button("SpeedButton10", QStringLiteral("JavaScript-Assistent einblenden"),
                           QStringLiteral("JS"), tool);
    gap();
    SpeedButton16 = button("SpeedButton16", QStringLiteral("Projektmanager ein/ausblenden"),
                           QStringLiteral("P"), QColor(100, 60, 140));
    gap();
    SpeedButton4 =
        button("SpeedButton4", QStringLiteral("Dokument drucken"), QStringLiteral("Dr"), file);
    // These buttons show an on/off state; the others in the row are plain push buttons.
    for (TSpeedButton* t :
         {SpeedButton7, SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton16}) {
        t->makeToggle();
    }
    // The save button waits for setSaveEnabled. Copy and cut start disabled like Copy1 and Cut1 of
    // the popup menu.
    SpeedButton15->setEnabled(false);
    SpeedButton1->setEnabled(false);
    SpeedButton5->setEnabled(false);
    // Hidden and deliberately not added to the row, so it takes up no space in the bar.
    Edit1 = MakeControl<TEdit>(Panel3, "Edit1");
    Edit1->setVisible(false);
    row->addStretch(1);
    Label6 = MakeControl<TLabel>(Panel3, "Label6", QStringLiteral("Zeile: ? Spalte: ?"));
    // Equal digit widths keep the label from changing its width with each digit; the style hint
    // asks for another fixed-width font where this one is not installed.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    Label6->setFont(mono);
    row->addWidget(Label6);
    page->addWidget(Panel3);

    RichEdit1 = MakeControl<TRichEdit>(TabSheet2, "RichEdit1");
    RichEdit1->setProperty("helpContext", 5);
    RichEdit1->setEditorFont(FontDialog1.font);
    // The colour is set only along with a remembered font; otherwise the view keeps its own text
    // colour.
    if (Settings.editorFont) {
        RichEdit1->setTextColor(FontDialog1.color);
    }
    RichEdit1->setWordWrap(true);
    // The Tab key types a tab into the text instead of moving on to the next control.
    RichEdit1->setTabChangesFocus(false);
    // With this policy the view emits a signal instead of opening its built-in menu, and
    // PopupMenu1 is shown in its place.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    RichEdit1->setHighlighting(Hervorheben1->isChecked());
    RichEdit1->setLineNumbers(Zeilennummern1->isChecked());
    page->addWidget(RichEdit1, 1);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(RichEdit1->mapToGlobal(p)); });

    // The toggles are connected here and not in ConnectWindows, because these buttons come into
    // being with the page. SpeedButton16 and Button6 on the tools page share one handler.
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::ToolButton4Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TForm1::SpeedButton11Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TForm1::SpeedButton10Click);
    connect(SpeedButton16, &QToolButton::clicked, this, &TForm1::Button6Click);
    connect(RichEdit1, &TRichEdit::formatChanged, this, [this] {
        StatusBar1->setPanelText(4, TRichEdit::encodingName(RichEdit1->encoding()));
    });
    // Comes after every control of the page has been made, so the editor commands find all of
    // them.
    Editor->connectPage();
    // However many caret updates were asked for before the page existed, one is enough now, since
    // it reads the current position. The flag is cleared first so that the request is not
    // repeated.
    if (caretInfoPending_) {
        caretInfoPending_ = false;
        UpdateCaretInfo();
    }
}

// The popup menu of the editor exists from the start: its items run while
// the editor page may not have been built yet.
void TForm1::buildEditorPopup() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Cut1 = action(PopupMenu1, "Cut1", QStringLiteral("&Ausschneiden"));
    Paste1 = action(PopupMenu1, "Paste1", QStringLiteral("K&leben"));
    Copy1 = action(PopupMenu1, "Copy1", QStringLiteral("&Kopieren"));
    Undo1 = action(PopupMenu1, "Undo1", QStringLiteral("&Rückgängig"));
    // The "Ausschneiden" and "Kopieren" items of the menu bar copy this state in
    // AddFileAndEditMenus and follow each later change, so enabling these two actions enables the
    // menu items too.
    Cut1->setEnabled(false);
    Copy1->setEnabled(false);
    PopupMenu1->addAction(Cut1);
    PopupMenu1->addAction(Paste1);
    PopupMenu1->addAction(Copy1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Undo1);
    PopupMenu1->addSeparator();
    Bold1 = action(PopupMenu1, "Bold1", QStringLiteral("&Bold"));
    Italic1 = action(PopupMenu1, "Italic1", QStringLiteral("&Italic"));
    Underline1 = action(PopupMenu1, "Underline1", QStringLiteral("&Underline"));
    Break1 = action(PopupMenu1, "Break1", QStringLiteral("B&reak"));
    Center1 = action(PopupMenu1, "Center1", QStringLiteral("&Center"));
    Font1 = action(PopupMenu1, "Font1", QStringLiteral("&Font"));
    PopupMenu1->addAction(Bold1);
    PopupMenu1->addAction(Italic1);
    PopupMenu1->addAction(Underline1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Break1);
    PopupMenu1->addAction(Center1);
    PopupMenu1->addAction(Font1);
    Heading1 = PopupMenu1->addMenu(QStringLiteral("&Heading"));
    Heading1->setObjectName(QStringLiteral("Heading1"));
    // The three heading items and Pr1 are connected in ConnectWindows, as the Tag assistant that
    // carries them out does not exist yet.
    Heading11 = action(Heading1, "Heading11", QStringLiteral("&Heading 1"));
    Heading21 = action(Heading1, "Heading21", QStringLiteral("H&eading 2"));
    Heading31 = action(Heading1, "Heading31", QStringLiteral("Hea&ding 3"));
    Heading1->addAction(Heading11);
    Heading1->addAction(Heading21);
    Heading1->addAction(Heading31);
    Image2 = action(PopupMenu1, "Image2", QStringLiteral("I&mage"));
    Link1 = action(PopupMenu1, "Link1", QStringLiteral("&Link"));
    Paragraph1 = action(PopupMenu1, "Paragraph1", QStringLiteral("&Paragraph"));
    Pr1 = action(PopupMenu1, "Pr1", QStringLiteral("Pr&eformated"));
    Script1 = action(PopupMenu1, "Script1", QStringLiteral("&Script"));
    for (QAction* a : {Image2, Link1, Paragraph1, Pr1, Script1}) {
        PopupMenu1->addAction(a);
    }
}

void TForm1::buildConvertedPage() {
    TabSheet3 = MakeControl<TLazyPage>(PageControl1, "TabSheet3", ConvertedPage);
    PageControl1->addTab(TabSheet3, QStringLiteral("HTML-Dokument (konvertiert)"));
    ConvertedPage.setBuilder(TabSheet3, [this] { buildConvertedPageControls(); });
}

// Reads the font, the colour and the ticks as they are when the page is built, so changes made
// before that need no view to act on.
void TForm1::buildConvertedPageControls() {
    auto* page = new QVBoxLayout(TabSheet3);
    page->setContentsMargins(0, 0, 0, 0);
    RichEdit2 = MakeControl<TRichEdit>(TabSheet3, "RichEdit2");
    RichEdit2->setReadOnly(true);
    RichEdit2->setEditorFont(FontDialog1.font);
    if (Settings.editorFont) {
        RichEdit2->setTextColor(FontDialog1.color);
    }
    RichEdit2->setWordWrap(Zeilenumbruch1->isChecked());
    RichEdit2->setHighlighting(Hervorheben1->isChecked());
    page->addWidget(RichEdit2);
}

void TForm1::buildLogPage() {
    TabSheet4 = MakeControl<TLazyPage>(PageControl1, "TabSheet4", LogPage);
    PageControl1->addTab(TabSheet4, QStringLiteral("Meldungen"));
    LogPage.setBuilder(TabSheet4, [this] { buildLogPageControls(); });
}

void TForm1::buildLogPageControls() {
    auto* page = new QHBoxLayout(TabSheet4);
    page->setContentsMargins(0, 0, 0, 0);
    Splitter1 = MakeControl<QSplitter>(TabSheet4, "Splitter1", Qt::Horizontal);
    Panel1 = MakeControl<QFrame>(Splitter1, "Panel1");
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(2);
    auto* left = new QVBoxLayout(Panel1);
    Animate1 = MakeControl<TAnimate>(Panel1, "Animate1");
    Label1 = MakeControl<TLabel>(Panel1, "Label1", QStringLiteral("Warte..."));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    left->addWidget(Animate1, 0, Qt::AlignHCenter);
    left->addWidget(Label1);
    left->addStretch(1);
    Memo1 = MakeControl<TMemo>(Splitter1, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Fixes the order in the splitter: Panel1 is index 0 and Memo1 index 1. The stretch factor
    // below gives extra width to the memo, and the sizes start the two at 140 and 600.
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Memo1);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({140, 600});
    page->addWidget(Splitter1);
}

// --- start-up --------------------------------------------------------------------

void TForm1::FormCreate() {
    // CreateForms calls this after RestoreSettings, so the saved geometry and browser path are at
    // hand, but before ConnectWindows: nothing in here may use Tools, Editor or Launch.
    PlaceMainWindow();
    state_.AutoConvertOn = false;
    state_.Closing = false;
    state_.BrowserTempFile.clear();
    state_.OriginalFile.clear();
    state_.ConvertedFile.clear();
    state_.browserUnknown();
    state_.QuickTagsShown = state_.NotesShown = state_.ScriptAssistantShown =
        state_.TagAssistantShown = state_.ProjectManagerShown = 0;

    // The program's own folder for its help and its script library: the
    // per-user data folder, or QUILLORA_HOME when set.
    QString dir = qEnvironmentVariable("QUILLORA_HOME");
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
              QStringLiteral("/quillora");
    }
    // Creates missing parent folders too and leaves an existing folder as it is.
    QDir().mkpath(dir);
    // A relative QUILLORA_HOME is made absolute, so a later change of the working directory does
    // not move the program's folder.
    dir = QDir(dir).absolutePath();
    // ProgramDir ends with a slash, so file names can be appended directly: "/opt/q" becomes
    // "/opt/q/" and the help file "/opt/q/quillora.hlp". The check is for a root folder, which
    // already comes back with its slash.
    state_.ProgramDir = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    state_.HelpFile = state_.ProgramDir + QStringLiteral("quillora.hlp");

    // Fills the date and time panels now; the timer's first tick comes only after a second.
    Timer1Timer();
    StatusBar1->setPanelText(3, QStringLiteral("Keine Datei geöffnet"));

    // A browser set in its dialog in an earlier run is used as it is.
    // Otherwise both keys are read; the second one wins when both open, and
    // a key that opens counts even with an empty value.
    if (!Settings.browserPath.isEmpty()) {
        state_.browserFound(Settings.browserPath);
    } else {
        for (const char* key : {kNetscapeKey, kIExploreKey}) {
            if (auto value = platform().browserKeyValue(QString::fromLatin1(key))) {
                state_.browserFound(*value);
            }
        }
    }
    // Remembers the browser found at the start. SaveSettings compares with it to tell a browser
    // set later in the dialog from one that was merely looked up.
    startBrowser_ = state_.BrowserPath;
    // Without a browser its buttons are disabled (they follow the state).
    if (!state_.BrowserKnown()) {
        StatusBar1->setPanelText(3, QStringLiteral("Hinweis: Internetbrowser nicht gefunden."));
    }
}

// Both panels are filled from one reading of the clock, so date and time agree even at midnight.
void TForm1::Timer1Timer() {
    QDateTime t = platform().now();
    StatusBar1->setPanelText(0, Platform::shortDateText(t));
    StatusBar1->setPanelText(1, Platform::longTimeText(t));
}

// --- close --------------------------------------------------------------------------

void TForm1::Beenden1Click() {
    // Goes through closeEvent, so the menu, the keys and the tool button ask the same questions as
    // the window's own close button.
    close();
}

// The settings are written only once the close is certain. The text views are deleted by then, so
// SaveSettings must take its values from the menu ticks, FontDialog1 and state_, not from the
// views.
void TForm1::closeEvent(QCloseEvent* e) {
    if (FormCloseQuery()) {
        SaveSettings();
        e->accept();
    } else {
        e->ignore();
    }
}

// Returns whether the window may close, and on yes has already torn down the views and tool
// windows. Both questions are put before either answer counts: a "Nein" to the first does not skip
// the second, and a single "Nein" keeps the program open with nothing deleted.
bool TForm1::FormCloseQuery() {
    // The work is done already when a further close event arrives, so it passes without asking or
    // tearing down twice.
    if (state_.Closing) {
        return true;
    }
    MsgResult editor = MsgResult::Yes;
    if (state_.Modified()) {
        ShowPage(Page::Editor);
        editor =
            ShowMessage(QStringLiteral("Die Änderungen in der Original HTML-Datei sind noch nicht "
                                       "gespeichert!\r\rProgramm wirklich beenden?"),
                        kCaption, MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
    }
    MsgResult project = MsgResult::Yes;
    if (core::projectNeedsSaving(state_.ProjectStatus())) {
        // Button6Click is a toggle: without this check a project window that is already open would
        // be hidden just as the question about it appears.
        if (state_.ProjectManagerShown == 0) {
            Button6Click();
        }
        project = ShowMessage(QStringLiteral("Die Änderungen im Projektmanager würden noch nicht "
                                             "gespeichert!\r\rProgramm wirklich beenden?"),
                              kCaption, MsgIcon::Information, MsgButtons::YesNo, MsgResult::No);
    }
    if (editor != MsgResult::Yes || project != MsgResult::Yes) {
        return false;
    }
    state_.Closing = true;
    // The pointers are cleared along with the views, because focusEditor, ApplyViewOptions,
    // ClearConvertedView and FormResize test them for null and can still be called while the tool
    // windows close.
    delete RichEdit1;
    RichEdit1 = nullptr;
    delete RichEdit2;
    RichEdit2 = nullptr;
    ToolWindowList->closeShown();
    DeleteBrowserTempFile();
    return true;
}

// The name is forgotten only when the file was really removed; after a failed removal it stays in
// the state.
void TForm1::DeleteBrowserTempFile() {
    QString& temp = state_.BrowserTempFile;
    if (!temp.isEmpty() && QFileInfo::exists(temp)) {
        if (QFile::remove(temp)) {
            temp.clear();
        }
    }
}

// --- the shell ---------------------------------------------------------------------------

void TForm1::focusEditor() {
    if (RichEdit1 != nullptr) {
        // Comes first because a tool window may be the active one: focus set in an inactive window
        // takes effect only when that window becomes active.
        activateWindow();
        RichEdit1->setFocus();
    }
}

void TForm1::UpdateCaretInfo() {
    // Before its page exists the label is brought up to date when the page
    // is built.
    if (!EditorPage.Built()) {
        caretInfoPending_ = true;
        return;
    }
    Editor->UpdateCaretInfo();
}

// This call and the ones after it just pass on to the helpers and windows set in ConnectWindows,
// so they cannot be used before it.
void TForm1::InsertSnippet(TEdit* carrier, const QString& snippet, int backCount, bool moveFocus) {
    Editor->InsertSnippet(carrier, snippet, backCount, moveFocus);
}

void TForm1::InsertSnippet(TMemo* carrier, int backCount, bool moveFocus) {
    Editor->InsertSnippet(carrier, backCount, moveFocus);
}

void TForm1::InsertTagText(const QString& text, int backCount) {
    windows_.tagAssistant->InsertTagText(text, backCount);
}

bool TForm1::MayDiscardDocument() {
    return Editor->MayDiscardChanges();
}

void TForm1::OpenDocument(const QString& path) {
    Tools->OpenDocument(path);
}

bool TForm1::LaunchBrowser(const QString& argument, int maxLength) {
    return Launch->LaunchBrowser(argument, maxLength);
}

// Page::Log leaves the switch and shares the final return, so each path yields a widget.
// currentPage searches through this same mapping, and a new page has to be added in both.
QWidget* TForm1::pageWidget(Page page) const {
    switch (page) {
        case Page::Tools:
            return TabSheet1;
        case Page::Editor:
            return TabSheet2;
        case Page::Converted:
            return TabSheet3;
        case Page::Log:
            break;
    }
    return TabSheet4;
}

void TForm1::ShowPage(Page page) {
    PageControl1->setActivePage(pageWidget(page));
}

Shell::Page TForm1::currentPage() const {
    for (Page p : {Page::Tools, Page::Editor, Page::Converted, Page::Log}) {
        if (PageControl1->currentWidget() == pageWidget(p)) {
            return p;
        }
    }
    // Reached when no page matches, for instance while the tab control has no current widget.
    return Page::Tools;
}

void TForm1::setOriginalCaption(const QString& text) {
    Label3->setCaption(text);
}

void TForm1::setConvertedCaption(const QString& text) {
    Label5->setCaption(text);
}

void TForm1::EnableDocumentTools(bool enabled) {
    for (TButton* b : {Button1, Button2, Button4, Button5}) {
        b->setEnabled(enabled);
    }
}

// The button covers the editor's tool bar only; the "Speichern" menu item is not switched here.
void TForm1::setSaveEnabled(bool enabled) {
    SpeedButton15->setEnabled(enabled);
}

void TForm1::setStatusText(const QString& text) {
    StatusBar1->setPanelText(3, text);
}

void TForm1::WorkBusy(bool busy) {
    platform().setBusyCursor(busy);
}

void TForm1::StartAnimation(TAnimate::CommonAVI avi) {
    Animate1->setCommonAVI(avi);
    Animate1->setActive(true);
}

void TForm1::StopAnimation() {
    Animate1->setActive(false);
}

void TForm1::setWorkLabel(const QString& text) {
    Label1->setCaption(text);
}

void TForm1::ClearLog() {
    // A log page that was never built has no lines.
    if (LogPage.Built()) {
        Memo1->LinesClear();
    }
}

void TForm1::ClearConvertedView() {
    if (ConvertedPage.Built() && RichEdit2 != nullptr) {
        RichEdit2->Clear();
    }
}

// For text that is Unicode already; lines from the engines arrive through logSink, which converts
// them first.
void TForm1::LogLines(const QStringList& lines) {
    for (const QString& l : lines) {
        Memo1->LinesAdd(l);
    }
}

// The sink belongs to this window, so the reference is valid only as long as the window lives.
core::LogSink& TForm1::logSink() {
    return *log_;
}

// --- the toggles of the tool windows ----------------------------------------------------

void TForm1::ToolButton4Click() {
    // The window itself is the key: toggle is given the same pointer that ConnectWindows added to
    // the list. The four handlers below work the same way.
    ToolWindowList->toggle(windows_.quickTags);
}

void TForm1::SpeedButton11Click() {
    ToolWindowList->toggle(windows_.tagAssistant);
}

void TForm1::SpeedButton10Click() {
    ToolWindowList->toggle(windows_.scriptAssistant);
}

void TForm1::Button6Click() {
    ToolWindowList->toggle(windows_.projectManager);
}

void TForm1::HinweisbuttonClick() {
    ToolWindowList->toggle(windows_.notes);
}

// --- resize and page change -----------------------------------------------------------

void TForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // With the window as sender, only the caret label and the address prompt are refreshed; the
    // tool windows are left alone.
    FormResize(this);
}

// Puts the address box at the right edge, centred vertically, with its button just left of it. In
// a panel 800 wide and 40 high, right is 797, the box (260 by 26) goes to 537, 7 and the button
// (28 by 28) to 508, 6. The box must be moved first, as the button's place is taken from it.
void TForm1::placeAddressPrompt() {
    int right = Panel5->width() - 3;
    ComboBox1->move(right - ComboBox1->width(), (Panel5->height() - ComboBox1->height()) / 2);
    SpeedButton6->move(ComboBox1->x() - 1 - SpeedButton6->width(),
                       (Panel5->height() - SpeedButton6->height()) / 2);
}

// Serves two events, told apart by the sender: a resize needs only the first two calls, a page
// change goes on to the tool windows.
void TForm1::FormResize(QObject* sender) {
    UpdateCaretInfo();
    placeAddressPrompt();
    if (sender != PageControl1) {
        return;
    }
    // A page change closes the editor's tool windows; the editor page brings
    // the Tag assistant up again, collapsed.
    const bool editorPage = currentPage() == Page::Editor;
    ToolWindowList->pageChanged(editorPage);
    // The focus is set after pageChanged, so that it ends up in the text and not in a tool window
    // that has just come up. After the close has begun there is no view to focus.
    if (editorPage && RichEdit1 != nullptr) {
        RichEdit1->setFocus();
    }
}

// Catches size changes of the panel that come from its page's layout rather than from the window's
// own resizeEvent. The event is passed on, so the panel still handles it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel5 && event->type() == QEvent::Resize) {
        placeAddressPrompt();
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- settings remembered between runs ---------------------------------------------------

void TForm1::RestoreSettings(const QString& file) {
    // Must run before FormCreate, which uses the geometry and the browser path read here. The file
    // name is kept because SaveSettings writes to the same file, and writes nothing when it was
    // never set.
    settingsFile_ = file;
    Settings = ReadProgramSettings(file);
    if (Settings.editorFont) {
        // The page builders take the font from FontDialog1, so putting it there is enough while no
        // view exists.
        FontDialog1 = *Settings.editorFont;
    }
    // A tick that changes one of the two view items calls ApplyViewOptions, which finds no built
    // page yet; the views read the ticks when they are built.
    Zeilenumbruch1->setChecked(Settings.wordWrap);
    Hervorheben1->setChecked(Settings.highlighting);
    Zeilennummern1->setChecked(Settings.lineNumbers);
    if (!Settings.lastFolder.isEmpty()) {
        SetLastDialogFolder(Settings.lastFolder);
    }
    // The constructor filled the menu from an empty list, so it is filled again from the restored
    // one.
    FillRecentFilesMenu();
}

void TForm1::SaveSettings() {
    // Without a settings file, as when CreateForms is called with its default argument, the
    // program leaves nothing behind.
    if (settingsFile_.isEmpty()) {
        return;
    }
    // The font is remembered once one was chosen in the font dialog.
    if (Settings.editorFont || FontDialog1.font != EditorDefaultFont() ||
        FontDialog1.color != QColor(Qt::black)) {
        Settings.editorFont = FontDialog1;
    }
    Settings.wordWrap = Zeilenumbruch1->isChecked();
    Settings.highlighting = Hervorheben1->isChecked();
    Settings.lineNumbers = Zeilennummern1->isChecked();
    // Only the browser dialog changes the browser after the start: a
    // browser set there is remembered, a looked-up one is looked up again.
    if (state_.BrowserPath != startBrowser_) {
        Settings.browserPath = state_.BrowserPath;
    }
    Settings.windowGeometry = saveGeometry();
    Settings.lastFolder = LastDialogFolder();
    // A settings file that cannot be written costs only the settings.
    WriteProgramSettings(settingsFile_, Settings);
}

// On the first start the window is maximised within the desktop's usable
// area (panels stay visible); its normal size is a part of that area. Later
// it comes back where it was left.
void TForm1::PlaceMainWindow() {
    // Geometry data that Qt cannot use makes restoreGeometry return false, and the window is then
    // placed as on a first start.
    if (!Settings.windowGeometry.isEmpty() && restoreGeometry(Settings.windowGeometry)) {
        return;
    }
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // Multiplying before dividing avoids rounding twice: a usable area of 1920 by 1040 gives a
        // normal size of 1440 by 780, which is then centred.
        QRect normal(QPoint(), area.size() * 3 / 4);
        normal.moveCenter(area.center());
        setGeometry(normal);
    }
    // Set after the normal geometry, so that leaving the maximised state brings back that size.
    // The other state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm1::AddRecentFilesMenu() {
    Zuletzt1 = new QMenu(QStringLiteral("&Zuletzt geöffnet"), Programm1);
    Zuletzt1->setObjectName(QStringLiteral("Zuletzt1"));
    // Before the separator above "Beenden".
    const QList<QAction*> items = Programm1->actions();
    const qsizetype at = items.indexOf(Beenden1);
    // With the items as buildMenu leaves them, Beenden1 is at index 5 and its separator at 4, so
    // the submenu goes in front of index 4 and joins the group of the encoding items. Without a
    // separator it goes directly before Beenden1.
    QAction* before = at > 0 && items[at - 1]->isSeparator() ? items[at - 1] : Beenden1;
    Programm1->insertMenu(before, Zuletzt1);
    // Whether a file still exists is seen each time the menu opens.
    connect(Zuletzt1, &QMenu::aboutToShow, this, &TForm1::FillRecentFilesMenu);
    FillRecentFilesMenu();
}

void TForm1::FillRecentFilesMenu() {
    // Also deletes the actions of the previous filling, which belong to the menu, and with them
    // their connections.
    Zuletzt1->clear();
    if (Settings.recentFiles.isEmpty()) {
        // A disabled entry stands in for an empty list, so the submenu still opens and shows why
        // there is nothing to choose.
        Zuletzt1->addAction(QStringLiteral("(keine)"))->setEnabled(false);
        return;
    }
    int n = 0;
    for (const QString& path : Settings.recentFiles) {
        ++n;
        QString caption = path;
        // A single "&" would be taken for the mark of an access key and vanish from the path
        // shown.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is the access key: the third entry "/tmp/a&b.htm" reads "&3  /tmp/a&&b.htm",
        // and the tenth starts with "1&0", so 0 chooses it. The number is filled in before the
        // path, so a "%1" inside a file name is not mistaken for a place to fill.
        caption = n < 10 ? QStringLiteral("&%1  %2").arg(n).arg(caption)
                         : QStringLiteral("1&0  %1").arg(caption);
        QAction* item = Zuletzt1->addAction(caption);
        item->setData(path);
        // A file that is gone is shown, but cannot be chosen.
        item->setEnabled(RecentFileExists(path));
        // The path is captured by value, because the list it comes from is replaced whenever a
        // file is opened or removed.
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
}

void TForm1::OpenRecentFile(const QString& path) {
    // Checked again although the menu disables missing files: the file can disappear between
    // opening the menu and choosing the entry.
    if (!RecentFileExists(path)) {
        ShowMessage(QStringLiteral("Die Datei \"%1\" gibt es nicht mehr.\r\rSie wird aus der Liste "
                                   "der zuletzt geöffneten Dateien entfernt.")
                        .arg(path),
                    kCaption, MsgIcon::Warning);
        Settings.recentFiles = RemoveRecentFile(Settings.recentFiles, path);
        FillRecentFilesMenu();
        return;
    }
    // Asked only once the file is known to exist, so nobody gives up unsaved changes for a file
    // that is gone. The recent files are not touched here; the state's opened signal updates them.
    if (!MayDiscardDocument()) {
        return;
    }
    OpenDocument(path);
}
