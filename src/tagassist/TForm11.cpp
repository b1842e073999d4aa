/*
 * Turns the fields of twelve pages into HTML and puts it into the editor through the Shell. A
 * tool-bar button leads through pageButtonClicked to openPage, which expands the window;
 * Button1Click then copies the open page's fields into a struct of core, gets a snippet back and
 * inserts it. The shared state is openPage_: it picks the branch in Button1Click, and
 * CollapseTagAssistant sets it to 0. Window and pages are built on first use, so methods that may
 * run earlier call EnsureBuilt first. Text goes to core through ToCp1252 and returns through
 * FromCp1252.
 */
#include "tagassist/TForm11.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWindow>

#include "core/EditorRules.h"
#include "platform/Pictures.h"
#include "tagassist/TForm12.h"
#include "tagassist/TForm14.h"
#include "core/ListTableFrame.h"
#include "core/PageSkeleton.h"
#include "core/TextTags.h"
#include "platform/Cp1252Text.h"

namespace {

const QString kCaption = QStringLiteral("Ostrel Quillora Pro");
const QString kKeine = QStringLiteral("Keine");

// With withKeine the entry "Keine" stands at index 0, where the reset in Button2Click expects the
// neutral choice. The font page passes false, so its list begins with a real colour and is reset
// by text to "BLACK" instead.
QStringList colourList(bool withKeine) {
    QStringList items;
    if (withKeine) {
        items << kKeine;
    }
    for (std::string_view c : core::kColourList) {
        // A string_view need not end in a zero byte, so the length is passed along.
        items << QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size()));
    }
    return items;
}

// "Keine" must stay first: Button1Click takes index 0 of the image page's list as no alignment,
// and the reset selects index 0. The image page shows these entries as a closed list, the rule
// page as an editable one.
QStringList imageAlignmentList() {
    return {kKeine,
            QStringLiteral("Left"),
            QStringLiteral("Right"),
            QStringLiteral("Top"),
            QStringLiteral("TextTop"),
            QStringLiteral("Middle"),
            QStringLiteral("AbsMiddle"),
            QStringLiteral("BaseLine"),
            QStringLiteral("Bottom"),
            QStringLiteral("AbsBottom")};
}

// Gives "Keine" and then 10, 20 and so on up to 100, eleven entries in all. The numbers carry no
// unit; the "%" box beside the list is passed on separately as widthPercent.
QStringList tableSizeList() {
    QStringList items{kKeine};
    for (int v = 10; v <= 100; v += 10) {
        items << QString::number(v);
    }
    return items;
}

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// A small form of labelled rows on a page.
class Rows {
  public:
    // The form layout starts without a parent. The caller has to place layout() in a group or in
    // another layout, which then owns it; the controls themselves are created as children of the
    // given page.
    explicit Rows(QWidget* parent) : parent_(parent), form_(new QFormLayout) {}
    QFormLayout* layout() const { return form_; }
    template <class T, class... Args>
    T* add(const char* name, const char* label, Args&&... args) {
        T* c = MakeControl<T>(parent_, name, std::forward<Args>(args)...);
        form_->addRow(u8(label), c);
        return c;
    }
    // A field with a small button beside it.
    TEdit* addWithButton(const char* name, const char* label, TSpeedButton*& button,
                         const char* buttonName, const char* hint) {
        auto* e = MakeControl<TEdit>(parent_, name);
        // The return value is the field, so the button comes back through the reference parameter.
        // It is not connected here; the page builder does that, since the action differs from
        // button to button.
        button = MakeControl<TSpeedButton>(parent_, buttonName);
        button->setCaption(QStringLiteral("..."));
        button->setHint(u8(hint));
        auto* row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(button);
        form_->addRow(u8(label), row);
        return e;
    }

  private:
    QWidget* parent_;
    QFormLayout* form_;
};

// Takes over the inner layout: setLayout() also moves the widgets in it from the page to the new
// box. The layout must therefore not be installed on another widget already, and its rows may be
// added before or after this call.
QGroupBox* group(QWidget* parent, const char* title, QLayout* inner) {
    // Compact: the pages share a small area.
    inner->setContentsMargins(6, 2, 6, 2);
    inner->setSpacing(2);
    auto* g = new QGroupBox(u8(title), parent);
    g->setLayout(inner);
    return g;
}

// A closed list starts on its first entry, so it has a valid index from the beginning. An editable
// one is left alone here; openPage gives it its starting value when the page is opened.
TComboBox* combo(QWidget* parent, const char* name, const QStringList& items,
                 bool editable = true) {
    auto* c = MakeControl<TComboBox>(parent, name, editable);
    c->setItems(items);
    if (!editable) {
        c->setCurrentIndex(0);
    }
    return c;
}

// The grid's first row is its fixed header row: shown grey, never edited,
// never written into the table.
void markHeaderRow(TStringGrid* grid) {
    // Called again after a change of size. Columns added by growing have no item in row 0 yet, so
    // missing ones are created; existing ones keep their text, and setting the flags and the
    // colour a second time changes nothing.
    for (int c = 0; c < grid->columnCount(); ++c) {
        QTableWidgetItem* it = grid->item(0, c);
        if (it == nullptr) {
            it = new QTableWidgetItem;
            grid->setItem(0, c, it);
        }
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        it->setBackground(grid->palette().button());
    }
    // The data rows are numbered from 1 below the hidden header row.
    for (int r = 1; r < grid->rowCount(); ++r) {
        // Labels that exist are kept. A grid of three rows gets the labels 1 and 2 for its rows 1
        // and 2; row 0 stays without one.
        if (grid->verticalHeaderItem(r) == nullptr) {
            grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r)));
        }
    }
}

// Draws the grid's lines as thick as its "GridLineWidth": the view draws
// one pixel at the right and lower edge of every cell, the rest is painted
// inside the cell along those edges.
class GridLineDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const auto* view = qobject_cast<const QTableView*>(option.widget);
        // The cell itself is already painted at this point. Without a table view to ask, or with
        // the grid switched off, there is no line to thicken.
        if (view == nullptr || !view->showGrid()) {
            return;
        }
        // The view has drawn the first pixel of the line, so that one is subtracted: width 3
        // leaves 2 to paint. A property that was never set reads as 0 and gives -1, which the next
        // test catches.
        const int extra = view->property("GridLineWidth").toInt() - 1;
        if (extra <= 0) {
            return;
        }
        // The style returns the colour as an int; going through QRgb makes the added strip match
        // the line that the view draws.
        const QColor colour = QColor::fromRgba(static_cast<QRgb>(
            view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
        const QRect& r = option.rect;
        // QRect::right() is the last column inside the rectangle, hence the + 1. With right() at
        // 99 and extra at 2 the strip starts at 98 and covers 98 and 99. The second strip does the
        // same at the lower edge.
        painter->fillRect(QRect(r.right() - extra + 1, r.top(), extra, r.height()), colour);
        painter->fillRect(QRect(r.left(), r.bottom() - extra + 1, r.width(), extra), colour);
    }
};

}  // namespace

// The page area's top edge, just below the tool bar.
constexpr int kNotebookTop = 34;

// One row of the table in buildToolBar. The member pointer names the field that receives the
// created button; a page above 0 is the page the button opens. The order of the rows is the order
// on the bar.
struct TForm11::PageButton {
    TSpeedButton* TForm11::*member;
    const char* name;
    const char* glyph;
    const char* hint;
    int page;  // 0: immediate, -1: toggle
};

// Sets the window's properties, the two file dialogs and the page builders, but creates no
// control. Until BuildControls has run, the tool bar, Notebook1 and the hidden carriers do not
// exist.
TForm11::TForm11(Shell& shell, QWidget* parent)
    : TLazyWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint), shell_(shell) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Tag-Assistent"));
    setProperty("helpContext", 9);
    setFixedWidth(560);
    setWindowHeight(CollapsedHeight);

    OpenDialog1.title = QStringLiteral("Bild suchen");
    OpenDialog1.filter = QStringLiteral("Bilder (*.jpg *.gif)|*.jpg;*.gif|Alle Dateien (*.*)|*.*");
    OpenDialog2.title = QStringLiteral("Dateien suchen");
    // browse() selects one of these filters by a number counted from 1: 1 is HTML files, 2 sound
    // files, 3 all files. The link and frame pages pass 1, the music field 2 and the database
    // field 3, so a new order here means new numbers there.
    OpenDialog2.filter = QStringLiteral(
        "HTML-Dateien (*.htm;*.html)|*.htm;*.html|Klangdateien (*.mid;*.wav)|*.mid;*.wav|Alle "
        "Dateien (*.*)|*.*");

    // A control of a page may be asked for (and its page built) while the
    // window was never shown, as the editor's popup menu does: the page's
    // builder builds the window first.
    for (int i = 0; i < 12; ++i) {
        pages_[i].setBuilder(this, pageBuilder(i));
    }
}

std::function<void()> TForm11::pageBuilder(int index) {
    return [this, index] {
        // Must come before lazyPages_ is read: BuildControls puts the widget there that becomes
        // the parent of the page's controls. When the window is already built the call does
        // nothing more.
        EnsureBuilt();
        QWidget* p = lazyPages_[index];
        // The index counts from 0, the page numbers from 1: index 5 fills page 6. The default
        // branch is page 12, the one number left for the indexes 0 to 11 that the callers pass.
        switch (index + 1) {
            case 1:
                buildPage1(p);
                break;
            case 2:
                buildPage2(p);
                break;
            case 3:
                buildPage3(p);
                break;
            case 4:
                buildPage4(p);
                break;
            case 5:
                buildPage5(p);
                break;
            case 6:
                buildPage6(p);
                break;
            case 7:
                buildPage7(p);
                break;
            case 8:
                buildPage8(p);
                break;
            case 9:
                buildPage9(p);
                break;
            case 10:
                buildPage10(p);
                break;
            case 11:
                buildPage11(p);
                break;
            default:
                buildPage12(p);
                break;
        }
    };
}

TForm11::~TForm11() = default;

// Either pointer may be null. SpeedButton14Click and SpeedButton43Click test for that and return
// without inserting or changing anything.
void TForm11::setDialogs(TForm12* urlAssistant, TForm14* marquee) {
    urlAssistant_ = urlAssistant;
    marquee_ = marquee;
}

void TForm11::keepAbove(QWidget* dialog) {
    // This window stays on top of the others: a dialog opened from it is
    // made its transient, so the window manager shows the dialog above it
    // rather than underneath, where its fields would be hidden.
    dialog->winId();
    // A widget gets its native window late, so winId() above forces it to exist; otherwise
    // windowHandle() would be null before the dialog's first showing. This window may have no
    // handle of its own while it was never shown, and then the dialog is left as it is. Call this
    // before the dialog runs.
    if (QWindow* own = windowHandle(); own != nullptr && dialog->windowHandle() != nullptr) {
        dialog->windowHandle()->setTransientParent(own);
    }
}

void TForm11::BuildControls() {
    // Edit9 and Memo1 are never shown. They carry a snippet to Shell::InsertSnippet: Edit9 the
    // tags of the tool bar, the text formats and the headings, Memo1 the output of Button1Click,
    // which can run over several lines.
    Edit9 = MakeControl<TEdit>(this, "Edit9");
    Edit9->setVisible(false);
    Memo1 = MakeControl<TMemo>(this, "Memo1");
    Memo1->setVisible(false);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setGeometry(0, 0, 560, 32);
    buildToolBar(bar);

    Notebook1 = MakeControl<TNotebook>(this, "Notebook1");
    Notebook1->setGeometry(0, kNotebookTop, 560, 266);
    Notebook1->setVisible(false);
    // The notebook's pages are named "1" to "12", and openPage selects them by that text. The page
    // widgets start empty: each gets a TLazyPage that its builder fills on first use, so opening
    // the window does not create the controls of twelve pages.
    for (int i = 0; i < 12; ++i) {
        QWidget* page = Notebook1->addPage(QString::number(i + 1));
        auto* box = new QVBoxLayout(page);
        box->setContentsMargins(4, 2, 4, 2);
        auto* lazy = new TLazyPage(pages_[i], page);
        box->addWidget(lazy);
        lazyPages_[i] = lazy;
        // A page whose first use built the window is being built now.
        if (!pages_[i].Built()) {
            // The same builder as in the constructor, now registered with the page widget in place
            // of the window.
            pages_[i].setBuilder(lazy, pageBuilder(i));
        }
    }

    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("BottomRow"));
    row->setGeometry(0, 302, 560, 40);
    buildBottomRow(row);
}

void TForm11::buildToolBar(QWidget* bar) {
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(1);
    // The page numbers here must agree with pageBuilder, with the cases of openPage and with
    // core::TagPage, to which Button1Click casts the number.
    const PageButton buttons[] = {
        {&TForm11::SpeedButton10, "SpeedButton10", "BR", "Zeilenumbruch einfügen", 0},
        {&TForm11::SpeedButton4, "SpeedButton4", "B", "Fette Schrift", -1},
        {&TForm11::SpeedButton8, "SpeedButton8", "I", "Kursive Schrift", -1},
        {&TForm11::SpeedButton7, "SpeedButton7", "U", "Unterstrichene Schrift", -1},
        {&TForm11::SpeedButton2, "SpeedButton2", "Tt", "Mehr Textformatierungen...", 6},
        {&TForm11::SpeedButton15, "SpeedButton15", "F", "Andere Schriftart einfügen", 4},
        {&TForm11::SpeedButton1, "SpeedButton1", "\u2261", "Text zentrieren", -1},
        {&TForm11::SpeedButton31, "SpeedButton31", "H", "Überschrift einfügen", 9},
        {&TForm11::SpeedButton36, "SpeedButton36", "\u00B6", "Absatz einfügen", 10},
        {&TForm11::SpeedButton5, "SpeedButton5", "\u2022", "Aufzählung einfügen", 2},
        {&TForm11::SpeedButton6, "SpeedButton6", "A", "Link einfügen", 3},
        {&TForm11::SpeedButton52, "SpeedButton52", "#", "Anker einfügen", 12},
        {&TForm11::SpeedButton9, "SpeedButton9", "\u25A3", "Bild einfügen", 1},
        {&TForm11::SpeedButton21, "SpeedButton21", "\u2014", "Trennlinie einfügen", 5},
        {&TForm11::SpeedButton20, "SpeedButton20", "\u229E", "Tabelle einfügen", 8},
        {&TForm11::SpeedButton49, "SpeedButton49", "\u25EB", "Frames einfügen", 11},
        {&TForm11::SpeedButton32, "SpeedButton32", "N", "Neues HTML-Doukument anlegen", 7},
    };
    for (const PageButton& b : buttons) {
        auto* button = MakeControl<TSpeedButton>(bar, b.name);
        // Buttons that open a page get a blue tile, those that write a tag directly a brown one.
        QColor tile = b.page > 0 ? QColor(0, 90, 160) : QColor(120, 60, 0);
        button->setIcon(GlyphPicture(u8(b.glyph), tile));
        button->setHint(u8(b.hint));
        l->addWidget(button);
        this->*b.member = button;
        if (b.page > 0) {
            // One common group means that at most one page button is down. Allowing all up lets a
            // click on the pressed button release it, which pageButtonClicked takes as the wish to
            // close the page.
            button->setGroupIndex(1);
            button->setAllowAllUp(true);
            // CollapseTagAssistant goes through this list to release the buttons when the window
            // collapses for another reason than a click.
            PageButtons.push_back(button);
            // b refers into a table that ends with this function, so the lambda keeps its own copy
            // of the page number.
            connect(button, &QToolButton::clicked, this,
                    [this, button, p = b.page] { pageButtonClicked(button, p); });
        } else if (b.page < 0) {
            button->makeToggle();
        }
    }
    l->addStretch(1);
    // Page 0 matches neither branch of the loop, so the line-break button is connected by itself.
    connect(SpeedButton10, &QToolButton::clicked, this,
            [this] { insertToolTag(QStringLiteral("<BR>")); });
    // The members read here were set by the loop above, so this table has to come after it.
    const std::tuple<TSpeedButton*, const char*, const char*> toggles[] = {
        {SpeedButton4, "<B>", "</B>"},
        {SpeedButton8, "<I>", "</I>"},
        {SpeedButton7, "<U>", "</U>"},
        {SpeedButton1, "<CENTER>", "</CENTER>"},
    };
    for (const auto& [button, open, close] : toggles) {
        // The captures are copies, because the table is gone once the function returns; the tags
        // are converted to QString once instead of at each click.
        connect(button, &QToolButton::clicked, this,
                [this, b = button, o = u8(open), c = u8(close)] { toggleTag(b, o, c); });
    }
}

void TForm11::buildBottomRow(QWidget* row) {
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(6, 4, 6, 4);
    Button1 = MakeControl<TButton>(row, "Button1", QStringLiteral("&Einfügen"));
    Button1->setHint(QStringLiteral("HTML-Code in den Editor einfügen"));
    Button1->setDefault(true);
    Button2 = MakeControl<TButton>(row, "Button2", QStringLiteral("&Reset"));
    Button2->setHint(QStringLiteral("Alle Felder des Tag-Assistenten löschen"));
    // Enter on the focused "Reset" presses it, not the default button.
    Button2->setAutoDefault(true);
    MediaPlayer1 = MakeControl<TMediaPlayer>(row, "MediaPlayer1");
    MediaPlayer1->setToolTip(QStringLiteral("Hier können Sie sich die Klangdatei anhören"));
    // Takes no room until UpdateSoundPreview finds an existing file under the name in the music
    // field.
    MediaPlayer1->setVisible(false);
    l->addWidget(Button1);
    l->addWidget(Button2);
    l->addStretch(1);
    l->addWidget(MediaPlayer1);
    connect(Button1, &QPushButton::clicked, this, &TForm11::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm11::Button2Click);
}

// --- pages ------------------------------------------------------------------------------------

void TForm11::buildPage1(QWidget* p) {
    auto* l = new QVBoxLayout(p);
    // addWithButton fills a plain pointer, so the two buttons go through locals and reach their
    // members at the end of the function.
    TSpeedButton* b12 = nullptr;
    TSpeedButton* b13 = nullptr;
    Rows file(p);
    Edit1 = file.addWithButton("Edit1", "", b12, "SpeedButton12", "Bild Suchen");
    Edit1->setHint(QStringLiteral("Name der Bild-Datei hier eingeben"));
    l->addWidget(group(p, "Bilddatei (URL oder Pfad):", file.layout()));
    auto* grid = new QGridLayout;
    Rows left(p);
    Edit8 = left.addWithButton("Edit8", "Lowsrc-Bild (URL oder Pfad):", b13, "SpeedButton13",
                               "Bild suchen");
    Edit2 = left.add<TEdit>("Edit2", "Alternativer Text:");
    Edit2->setHint(u8("Dieser Text erscheint während das Bild geladen wird"));
    // Closed for typing, so its index can be trusted to tell "Keine" from a real alignment.
    // ComboBox2 below is editable and its text is passed on as it stands: a map name can be typed
    // between the quotes of USEMAP="".
    ComboBox1 = combo(p, "ComboBox1", imageAlignmentList(), false);
    left.layout()->addRow(QStringLiteral("Ausrichtung:"), ComboBox1.get());
    ComboBox2 = combo(p, "ComboBox2",
                      {kKeine, QStringLiteral("USEMAP=\"\""), QStringLiteral("ISMAP=\"\"")});
    left.layout()->addRow(QStringLiteral("Image map:"), ComboBox2.get());
    Rows right(p);
    Edit3 = right.add<TEdit>("Edit3", "Breite:");
    Edit4 = right.add<TEdit>("Edit4", "Höhe:");
    Edit5 = right.add<TEdit>("Edit5", "Rand:");
    Edit6 = right.add<TEdit>("Edit6", "Vspace:");
    edit7 = right.add<TEdit>("edit7", "Hspace:");
    grid->addLayout(left.layout(), 0, 0);
    grid->addLayout(right.layout(), 0, 1);
    l->addLayout(grid);
    l->addStretch(1);
    SpeedButton12 = b12;
    SpeedButton13 = b13;
    // The filter number 0 leaves the filter of OpenDialog1 as it is. After a cancelled dialog
    // browse() returns false and the field keeps its text.
    connect(b12, &QToolButton::clicked, this, [this] {
        QString path;
        if (browse(OpenDialog1, 0, path)) {
            Edit1->setText(path);
        }
    });
    connect(b13, &QToolButton::clicked, this, [this] {
        QString path;
        if (browse(OpenDialog1, 0, path)) {
            Edit8->setText(path);
        }
    });
}

void TForm11::buildPage2(QWidget* p) {
    auto* l = new QHBoxLayout(p);
    auto* left = new QVBoxLayout;
    auto* typ = new QVBoxLayout;
    ComboBox6 = combo(p, "ComboBox6",
                      {QStringLiteral("Ordered List"), QStringLiteral("Un-ordered List"),
                       QStringLiteral("Menu list"), QStringLiteral("Directory list"),
                       QStringLiteral("Definition list")});
    typ->addWidget(ComboBox6.get());
    left->addWidget(group(p, "Typ:", typ));
    // The two pages stand in the order of the first two list types: page 0 is the numbering for
    // "Ordered List", page 1 the bullets for "Un-ordered List". ComboBox6Change uses the type's
    // index directly as the page index.
    auto* nb = MakeControl<TNotebook>(p, "Notebook3");
    QWidget* numbering = nb->addPage(QStringLiteral("Nummerierung"));
    auto* nl = new QVBoxLayout(numbering);
    nl->setContentsMargins(0, 0, 0, 0);
    auto* lb1 = MakeControl<TListBox>(numbering, "ListBox1");
    // Button1Click passes on the row number, not the text, so the order of these entries has a
    // meaning for core::listTag. The same holds for the bullet list below.
    lb1->setItems({QStringLiteral("Normal"), QStringLiteral("Capital Letters"),
                   QStringLiteral("Small Letters"), QStringLiteral("Large Roman Numerals"),
                   QStringLiteral("Small Roman Numerals"), QStringLiteral("Arabic Numerals")});
    nl->addWidget(lb1);
    auto* startRow = new QFormLayout;
    auto* e20 = MakeControl<TEdit>(numbering, "Edit20");
    startRow->addRow(QStringLiteral("Anfangswert:"), e20);
    nl->addLayout(startRow);
    QWidget* bullets = nb->addPage(QStringLiteral("Aufzaehlung"));
    auto* bl = new QVBoxLayout(bullets);
    bl->setContentsMargins(0, 0, 0, 0);
    auto* lb2 = MakeControl<TListBox>(bullets, "ListBox2");
    lb2->setItems({QStringLiteral("Normal"), QStringLiteral("Disc"), QStringLiteral("Circle"),
                   QStringLiteral("Square")});
    bl->addWidget(lb2);
    left->addWidget(nb, 1);
    auto* cb3 = MakeControl<TCheckBox>(p, "CheckBox3", QStringLiteral("Kompakt"));
    left->addWidget(cb3);
    l->addLayout(left);
    auto* items = new QVBoxLayout;
    auto* m2 = MakeControl<TMemo>(p, "Memo2");
    m2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m2->setToolTip(u8("Hier die Liste eingeben. Felder durch ENTER -Taste trennen! "));
    items->addWidget(m2);
    l->addWidget(group(p, "Listenfelder", items), 1);
    Notebook3 = nb;
    ListBox1 = lb1;
    ListBox2 = lb2;
    Edit20 = e20;
    CheckBox3 = cb3;
    Memo2 = m2;
    // Connected after the members are set, because ComboBox6Change works on Notebook3.
    connect(ComboBox6.get(), &QComboBox::currentIndexChanged, this, &TForm11::ComboBox6Change);
}

void TForm11::buildPage3(QWidget* p) {
    auto* l = new QVBoxLayout(p);
    auto* rg = MakeControl<TRadioGroup>(p, "RadioGroup1", QStringLiteral("Link zu:"));
    // A widget can hold just one layout, and Qt refuses a second while the first is there. The
    // exchange is done before setItems, so that the three choices go into the new horizontal
    // layout.
    delete rg->layout();
    new QHBoxLayout(rg);  // the three kinds side by side
    // The position of an entry is cast to core::LinkKind in RadioGroup1Click and Button1Click, so
    // the order must stay that of the enumeration.
    rg->setItems(
        {QStringLiteral("URL"), QStringLiteral("Datei"), QStringLiteral("Anker im Dokument")});
    rg->setItemIndex(0);
    l->addWidget(rg);
    auto* form = new QFormLayout;
    auto* label = MakeControl<TLabel>(p, "Label11", QStringLiteral("URL:"));
    // Starts without entries. Inserting a named anchor from page 12 appends its name here, so that
    // it can be picked as the target of a link later.
    auto* address = MakeControl<TComboBox>(p, "ComboBox21", true);
    address->setHint(u8("Adresse des Links hier eingeben oder auswählen"));
    auto* b14 = MakeControl<TSpeedButton>(p, "SpeedButton14");
    b14->setCaption(QStringLiteral("URL..."));
    b14->setHint(QStringLiteral("URL-Assistent starten"));
    auto* b51 = MakeControl<TSpeedButton>(p, "SpeedButton51");
    b51->setCaption(QStringLiteral("..."));
    b51->setHint(QStringLiteral("Bild suchen"));
    // The group starts on "URL", which uses the assistant button. RadioGroup1Click shows and
    // enables this one when the chosen kind is looked up as a file.
    b51->setVisible(false);
    b51->setEnabled(false);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(address, 1);
    addressRow->addWidget(b14);
    addressRow->addWidget(b51);
    form->addRow(label, addressRow);
    auto* e11 = MakeControl<TEdit>(p, "Edit11");
    form->addRow(QStringLiteral("Beschreibung:"), e11);
    auto* c3 = combo(p, "ComboBox3",
                     {QStringLiteral("Keins"), QStringLiteral("_Blank"), QStringLiteral("_Parent"),
                      QStringLiteral("_Self"), QStringLiteral("_Top")});
    form->addRow(QStringLiteral("Ziel:"), c3);
    auto* e17 = MakeControl<TEdit>(p, "Edit17");
    form->addRow(QStringLiteral("onMouseOver:"), e17);
    l->addLayout(form);
    l->addStretch(1);
    RadioGroup1 = rg;
    Label11 = label;
    ComboBox21 = address;
    SpeedButton14 = b14;
    SpeedButton51 = b51;
    Edit11 = e11;
    ComboBox3 = c3;
    Edit17 = e17;
    connect(rg, &TRadioGroup::clicked, this, &TForm11::RadioGroup1Click);
    connect(b14, &QToolButton::clicked, this, &TForm11::SpeedButton14Click);
    connect(b51, &QToolButton::clicked, this, [this] {
        QString path;
        if (browse(OpenDialog2, 1, path)) {
            ComboBox21->setText(path);
        }
    });
}

void TForm11::buildPage4(QWidget* p) {
    auto* l = new QGridLayout(p);
    auto* e12 = MakeControl<TEdit>(p, "Edit12");
    auto* sizeBox = new QVBoxLayout;
    sizeBox->addWidget(e12);
    l->addWidget(group(p, "Größe:", sizeBox), 0, 0);
    auto* c4 = combo(p, "ComboBox4", colourList(false));
    auto* colourBox = new QVBoxLayout;
    colourBox->addWidget(c4);
    l->addWidget(group(p, "Farbe:", colourBox), 0, 1);
    struct Choice {
        const char* edit;
        const char* button;
        const char* label;
    };
    const Choice choices[] = {{"Edit13", "SpeedButton16", "1. Wahl:"},
                              {"Edit14", "SpeedButton17", "2. Wahl:"},
                              {"Edit15", "SpeedButton18", "3. Wahl:"},
                              {"Edit16", "SpeedButton19", "4. Wahl:"}};
    TEdit* edits[4];
    TSpeedButton* buttons[4];
    Rows first(p);
    Rows others(p);
    // The main font goes into its own box, the three substitutes share the second. The index ties
    // the parts together: i = 2 makes Edit15 with SpeedButton18, and chooseFont(2) writes into
    // Edit15. It is captured by value, since the loop goes on counting.
    for (int i = 0; i < 4; ++i) {
        Rows& rows = i == 0 ? first : others;
        edits[i] = rows.addWithButton(choices[i].edit, choices[i].label, buttons[i],
                                      choices[i].button, "Schrift wählen");
        connect(buttons[i], &QToolButton::clicked, this, [this, i] { chooseFont(i); });
    }
    l->addWidget(group(p, "Schrift:", first.layout()), 1, 0, 1, 2);
    l->addWidget(group(p, "Ersatzschriften:", others.layout()), 2, 0, 1, 2);
    l->setRowStretch(3, 1);
    Edit12 = e12;
    ComboBox4 = c4;
    Edit13 = edits[0];
    Edit14 = edits[1];
    Edit15 = edits[2];
    Edit16 = edits[3];
    SpeedButton16 = buttons[0];
    SpeedButton17 = buttons[1];
    SpeedButton18 = buttons[2];
    SpeedButton19 = buttons[3];
}

void TForm11::buildPage5(QWidget* p) {
    auto* l = new QVBoxLayout(p);
    Rows rows(p);
    auto* e18 = rows.add<TEdit>("Edit18", "Größe:");
    auto* e19 = MakeControl<TEdit>(p, "Edit19");
    // The box does not change the number in the field; Button1Click passes it beside the width as
    // widthPercent.
    auto* cb1 = MakeControl<TCheckBox>(p, "CheckBox1", QStringLiteral("%"));
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(e19, 1);
    widthRow->addWidget(cb1);
    rows.layout()->addRow(QStringLiteral("Breite:"), widthRow);
    auto* c5 = combo(p, "ComboBox5", imageAlignmentList());
    rows.layout()->addRow(QStringLiteral("Ausrichtung:"), c5);
    auto* cb2 = MakeControl<TCheckBox>(p, "CheckBox2", QStringLiteral("Ohne Schatten"));
    rows.layout()->addRow(QString(), cb2);
    l->addLayout(rows.layout());
    l->addStretch(1);
    Edit18 = e18;
    Edit19 = e19;
    CheckBox1 = cb1;
    ComboBox5 = c5;
    CheckBox2 = cb2;
}

void TForm11::buildPage6(QWidget* p) {
    // Connects the names in core::kTextFormatButtons with the members of this class. A button
    // whose name is not listed here is still created and still inserts; it just has no member that
    // points to it.
    const std::pair<std::string_view, LazyControl<TSpeedButton> TForm11::*> members[] = {
        {"SpeedButton11", &TForm11::SpeedButton11}, {"SpeedButton3", &TForm11::SpeedButton3},
        {"SpeedButton22", &TForm11::SpeedButton22}, {"SpeedButton26", &TForm11::SpeedButton26},
        {"SpeedButton23", &TForm11::SpeedButton23}, {"SpeedButton24", &TForm11::SpeedButton24},
        {"SpeedButton25", &TForm11::SpeedButton25}, {"SpeedButton34", &TForm11::SpeedButton34},
        {"SpeedButton28", &TForm11::SpeedButton28}, {"SpeedButton27", &TForm11::SpeedButton27},
        {"SpeedButton29", &TForm11::SpeedButton29}, {"SpeedButton38", &TForm11::SpeedButton38},
        {"SpeedButton39", &TForm11::SpeedButton39}, {"SpeedButton40", &TForm11::SpeedButton40},
        {"SpeedButton41", &TForm11::SpeedButton41}, {"SpeedButton42", &TForm11::SpeedButton42},
        {"SpeedButton35", &TForm11::SpeedButton35}, {"SpeedButton30", &TForm11::SpeedButton30},
        {"SpeedButton43", &TForm11::SpeedButton43}};
    auto* l = new QGridLayout(p);
    l->setSpacing(2);
    QGridLayout* inner = nullptr;
    int groups = 0;
    int inGroup = 0;
    for (const core::TextFormatButton& f : core::kTextFormatButtons) {
        // An entry with a group title starts a new box, one without continues the last box. The
        // null test covers a table whose first entry has no title.
        if (!f.group.empty() || inner == nullptr) {
            inner = new QGridLayout;
            inner->setSpacing(1);
            // The first group over the whole width, the others two by two.
            int row = groups == 0 ? 0 : (groups + 1) / 2;
            // Counted before the increment, box 0 spans both columns of row 0; box 1 goes to row
            // 1, column 0, box 2 to row 1, column 1 and box 3 to row 2, column 0.
            int col = groups == 0 ? 0 : (groups + 1) % 2;
            l->addWidget(group(p, FromCp1252(f.group).toUtf8().constData(), inner), row, col, 1,
                         groups == 0 ? 2 : 1);
            ++groups;
            inGroup = 0;
        }
        // MakeControl is given a zero-terminated name, which a string_view does not promise, so
        // the name is copied first.
        std::string name(f.name);
        auto* b = MakeControl<TSpeedButton>(p, name.c_str());
        b->setCaption(FromCp1252(f.caption));
        b->setHint(FromCp1252(f.hint));
        // The counter is already one ahead here, so 1 means the first box. That one holds four
        // buttons to a row, the others two: with inGroup at 5 the button lands in row 1, column 1
        // of the first box and in row 2, column 1 of another.
        int perRow = groups == 1 ? 4 : 2;
        inner->addWidget(b, inGroup / perRow, inGroup % perRow);
        ++inGroup;
        for (const auto& [n, member] : members) {
            if (n == f.name) {
                this->*member = b;
            }
        }
        // An entry without text has no ready snippet: its button opens the marquee dialog, which
        // builds the tag from its own fields.
        if (f.text.empty()) {
            connect(b, &QToolButton::clicked, this, &TForm11::SpeedButton43Click);
        } else {
            core::Snippet s = core::textFormatSnippet(f);
            // Text and caret offset are copied into the lambda, because s lives for one pass of
            // the loop.
            connect(b, &QToolButton::clicked, this,
                    [this, t = FromCp1252(s.text), n = s.back] { InsertTagText(t, n); });
        }
    }
}

void TForm11::buildPage7(QWidget* p) {
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto* pc = MakeControl<TPageControl>(p, "PageControl1");
    l->addWidget(pc);

    // Created without a parent; addTab() hands the sheet over to the page control further down.
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("TabSheet1"));
    auto* gl = new QGridLayout(general);
    gl->setContentsMargins(4, 2, 4, 2);
    gl->setSpacing(2);
    auto* e22 = MakeControl<TEdit>(general, "Edit22");
    e22->setHint(QStringLiteral("Hier Titel der HTML-Seite eingeben"));
    auto* titleBox = new QVBoxLayout;
    titleBox->addWidget(e22);
    gl->addWidget(group(general, "Titel:", titleBox), 0, 0);
    Rows colours(general);
    const std::pair<LazyControl<TComboBox> TForm11::*, const char*> colourFields[] = {
        {&TForm11::ComboBox7, "Hintergrund:"},
        {&TForm11::ComboBox8, "Text:"},
        {&TForm11::ComboBox9, "Link:"},
        {&TForm11::ComboBox10, "Besuchte Links:"},
        {&TForm11::ComboBox11, "Aktive Links:"}};
    // The object names count up from ComboBox7 in the order of the table above, so the rows there
    // must follow the numbers of their members.
    int n = 7;
    for (const auto& [member, label] : colourFields) {
        QByteArray name = QByteArray("ComboBox") + QByteArray::number(n++);
        auto* c = combo(general, name.constData(), colourList(true));
        colours.layout()->addRow(u8(label), c);
        this->*member = c;
    }
    gl->addWidget(group(general, "Farben", colours.layout()), 0, 1, 3, 1);
    auto* index = new QVBoxLayout;
    auto* cb8 = MakeControl<TCheckBox>(general, "CheckBox8", QStringLiteral("IsIndex"));
    cb8->setToolTip(QStringLiteral("Angeben ob die Datei durchsuchbar ist"));
    index->addWidget(cb8);
    auto* l53 = MakeControl<TLabel>(general, "Label53",
                                    QStringLiteral("Ort der Schlagwort-Datenbankdatei"));
    index->addWidget(l53);
    auto* e39 = MakeControl<TEdit>(general, "Edit39");
    e39->setHint(QStringLiteral("Ort der Datenbankdatei"));
    auto* b53 = MakeControl<TSpeedButton>(general, "SpeedButton53");
    b53->setCaption(QStringLiteral("..."));
    b53->setHint(QStringLiteral("Datenbankdatei Suchen"));
    auto* dbRow = new QHBoxLayout;
    dbRow->addWidget(e39, 1);
    dbRow->addWidget(b53);
    index->addLayout(dbRow);
    // Matches the unticked IsIndex box. CheckBox8Click switches the three controls from then on.
    for (QWidget* w : std::initializer_list<QWidget*>{l53, e39, b53}) {
        w->setEnabled(false);
    }
    gl->addWidget(group(general, "Index:", index), 1, 0);
    auto* music = new QVBoxLayout;
    auto* e40 = MakeControl<TEdit>(general, "Edit40");
    e40->setHint(QStringLiteral("Ort der Klangdatei hier eingeben"));
    auto* b54 = MakeControl<TSpeedButton>(general, "SpeedButton54");
    b54->setCaption(QStringLiteral("..."));
    b54->setHint(QStringLiteral("Klangdatei Suchen"));
    auto* musicRow = new QHBoxLayout;
    musicRow->addWidget(e40, 1);
    musicRow->addWidget(b54);
    music->addLayout(musicRow);
    auto* cb9 = MakeControl<TCheckBox>(general, "CheckBox9", QStringLiteral("Wiederholen"));
    cb9->setToolTip(QStringLiteral("Hintergrundmusik wiederholen"));
    music->addWidget(cb9);
    gl->addWidget(group(general, "Hintergrundmusik:", music), 2, 0);
    pc->addTab(general, QStringLiteral("Allgemein"));

    auto* extended = new QWidget;
    extended->setObjectName(QStringLiteral("TabSheet2"));
    auto* el = new QVBoxLayout(extended);
    Rows info(extended);
    auto* e23 = info.add<TEdit>("Edit23", "Autor:");
    auto* e24 = info.add<TEdit>("Edit24", "Stichwörter:");
    auto* e26 = info.add<TEdit>("Edit26", "Beschreibung:");
    auto* e25 = info.add<TEdit>("Edit25", "Basis:");
    auto* e10 = info.add<TEdit>("Edit10", "onLoad:");
    e10->setHint(u8("Script das währed dem Laden des Dokumentes ausgeführt werden soll"));
    el->addWidget(group(extended, "Dokument-Infos", info.layout()));
    Rows picture(extended);
    TSpeedButton* b33 = nullptr;
    auto* e21 = picture.addWithButton("Edit21", "", b33, "SpeedButton33", "Bild Suchen");
    el->addWidget(group(extended, "Hintergrundbild:", picture.layout()));
    el->addStretch(1);
    pc->addTab(extended, QStringLiteral("Erweitert"));

    PageControl1 = pc;
    Edit22 = e22;
    CheckBox8 = cb8;
    Label53 = l53;
    Edit39 = e39;
    SpeedButton53 = b53;
    Edit40 = e40;
    SpeedButton54 = b54;
    CheckBox9 = cb9;
    Edit23 = e23;
    Edit24 = e24;
    Edit26 = e26;
    Edit25 = e25;
    Edit10 = e10;
    Edit21 = e21;
    SpeedButton33 = b33;
    // The handlers reach the controls through the members, so the connections stand after the
    // assignments.
    connect(cb8, &QCheckBox::toggled, this, &TForm11::CheckBox8Click);
    // The preview follows the typing. A text set by the program releases no key, which is why the
    // file button's handler and the reset call UpdateSoundPreview themselves.
    connect(e40, &TEdit::keyReleased, this, [this] { UpdateSoundPreview(); });
    connect(b33, &QToolButton::clicked, this, [this] {
        QString path;
        if (browse(OpenDialog1, 0, path)) {
            Edit21->setText(path);
        }
    });
    connect(b53, &QToolButton::clicked, this, [this] {
        QString path;
        if (browse(OpenDialog2, 3, path)) {
            Edit39->setText(path);
        }
    });
    connect(b54, &QToolButton::clicked, this, [this] {
        QString path;
        if (browse(OpenDialog2, 2, path)) {
            Edit40->setText(path);
            UpdateSoundPreview();
        }
    });
}

void TForm11::buildPage8(QWidget* p) {
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto* pc = MakeControl<TPageControl>(p, "PageControl2");
    l->addWidget(pc);

    auto* props = new QWidget;
    props->setObjectName(QStringLiteral("TabSheet3"));
    auto* pl = new QGridLayout(props);
    pl->setContentsMargins(4, 2, 4, 2);
    pl->setSpacing(2);
    Rows caption(props);
    auto* e27 = caption.add<TEdit>("Edit27", "Überschrift:");
    auto* c16 =
        combo(props, "ComboBox16", {kKeine, QStringLiteral("bottom"), QStringLiteral("top")});
    caption.layout()->addRow(u8("Überschriftausrichtung:"), c16);
    pl->addWidget(group(props, "Überschrift:", caption.layout()), 0, 0);
    Rows colours(props);
    auto* c12 = combo(props, "ComboBox12", colourList(true));
    colours.layout()->addRow(QStringLiteral("Hintergrundfarbe:"), c12);
    auto* c15 = combo(props, "ComboBox15", colourList(true));
    colours.layout()->addRow(QStringLiteral("Zellenfarbe:"), c15);
    pl->addWidget(group(props, "Farben:", colours.layout()), 1, 0);
    Rows other(props);
    auto* e30 = other.add<TEdit>("Edit30", "Cellpadding:");
    auto* c13 = combo(props, "ComboBox13", tableSizeList());
    auto* cb5 = MakeControl<TCheckBox>(props, "CheckBox5", QStringLiteral("%"));
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(c13, 1);
    widthRow->addWidget(cb5);
    other.layout()->addRow(QStringLiteral("Tabellenbreite:"), widthRow);
    auto* c14 = combo(props, "ComboBox14",
                      {kKeine, QStringLiteral("absbottom"), QStringLiteral("absmiddle"),
                       QStringLiteral("baseline"), QStringLiteral("bleedleft"),
                       QStringLiteral("bleedright"), QStringLiteral("bottom"),
                       QStringLiteral("center"), QStringLiteral("left"), QStringLiteral("middle"),
                       QStringLiteral("right"), QStringLiteral("text"), QStringLiteral("top")});
    other.layout()->addRow(QStringLiteral("Tabellenausrichtung:"), c14);
    auto* e31 = other.add<TEdit>("Edit31", "Cellspacing:");
    auto* c17 =
        combo(props, "ComboBox17", {kKeine, QStringLiteral("Rows"), QStringLiteral("Cols")});
    other.layout()->addRow(QStringLiteral("Regel:"), c17);
    pl->addWidget(group(props, "Sonstiges:", other.layout()), 0, 1, 3, 1);
    auto* border = new QFormLayout;
    auto* cb4 = MakeControl<TCheckBox>(props, "CheckBox4", QStringLiteral("Rand"));
    // Ticked before the signal is connected, so CheckBox4Click does not run while its members are
    // still unset. The width field therefore starts enabled, in agreement with the box.
    cb4->setChecked(true);
    border->addRow(cb4);
    auto* l37 = MakeControl<TLabel>(props, "Label37", QStringLiteral("Randbreite:"));
    auto* s3 = MakeControl<TSpinEdit>(props, "SpinEdit3");
    s3->setRange(1, 100);
    s3->setValue(1);
    border->addRow(l37, s3);
    pl->addWidget(group(props, "Rand:", border), 2, 0);
    pc->addTab(props, QStringLiteral("Eigenschaften"));

    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("TabSheet4"));
    auto* tl = new QHBoxLayout(table);
    auto* grid = MakeControl<TStringGrid>(table, "StringGrid1");
    grid->setToolTip(QStringLiteral(
        "Hier können Sie die Daten der Tabelle eingeben (einfach in der Tabelle klicken)"));
    // Row 0 is the header, so two rows and one column are a table with one data cell. This agrees
    // with the starting value 1 of both size fields, whose row count is always one less than the
    // grid's.
    grid->setRowCount(2);
    grid->setColumnCount(1);
    // Turns off dragging of cell contents; moving rows and columns is left to the two header bars.
    grid->setDragEnabled(false);
    // The view does not take ownership of a delegate, so the grid is given as its parent and
    // deletes it.
    grid->setItemDelegate(new GridLineDelegate(grid));
    markHeaderRow(grid);
    // The header row shows as the grid's column header: columns are dragged
    // into another order and widened there, rows dragged by the row header.
    grid->setRowHidden(0, true);
    grid->horizontalHeader()->show();
    // Moving a section changes just the visual order, while the cells keep their logical numbers.
    // Button1Click translates with logicalIndex(), otherwise the table would come out in the old
    // order.
    grid->horizontalHeader()->setSectionsMovable(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->show();
    grid->verticalHeader()->setSectionsMovable(true);
    tl->addWidget(grid, 1);
    auto* sizes = new QFormLayout;
    auto* s1 = MakeControl<TSpinEdit>(table, "SpinEdit1");
    auto* s2 = MakeControl<TSpinEdit>(table, "SpinEdit2");
    for (TSpinEdit* s : {s1, s2}) {
        // The minimum of 1 keeps at least one data row and one column, so the grid never shrinks
        // to its header.
        s->setRange(1, 200);
        s->setValue(1);
    }
    sizes->addRow(QStringLiteral("Zeilen:"), s1);
    sizes->addRow(QStringLiteral("Spalten:"), s2);
    tl->addLayout(sizes);
    pc->addTab(table, QStringLiteral("Tabelle"));

    PageControl2 = pc;
    Edit27 = e27;
    ComboBox16 = c16;
    ComboBox12 = c12;
    ComboBox15 = c15;
    Edit30 = e30;
    ComboBox13 = c13;
    CheckBox5 = cb5;
    ComboBox14 = c14;
    Edit31 = e31;
    ComboBox17 = c17;
    CheckBox4 = cb4;
    Label37 = l37;
    SpinEdit3 = s3;
    StringGrid1 = grid;
    SpinEdit1 = s1;
    SpinEdit2 = s2;
    // GridLineDelegate reads this property for each cell; 1 means that the view's own line is
    // enough. CheckBox4Click and SpinEdit3Change keep it up to date.
    grid->setProperty("GridLineWidth", 1);
    connect(cb4, &QCheckBox::toggled, this, &TForm11::CheckBox4Click);
    connect(s3, &QSpinBox::valueChanged, this, &TForm11::SpinEdit3Change);
    connect(s1, &QSpinBox::valueChanged, this, &TForm11::SpinEditSizeChange);
    connect(s2, &QSpinBox::valueChanged, this, &TForm11::SpinEditSizeChange);
}

void TForm11::buildPage9(QWidget* p) {
    auto* l = new QVBoxLayout(p);
    auto* e28 = MakeControl<TEdit>(p, "Edit28");
    auto* textBox = new QVBoxLayout;
    textBox->addWidget(e28);
    l->addWidget(group(p, "Überschriftstext:", textBox));
    auto* c18 = combo(p, "ComboBox18",
                      {kKeine, QStringLiteral("center"), QStringLiteral("justify"),
                       QStringLiteral("left"), QStringLiteral("right")});
    auto* alignBox = new QVBoxLayout;
    alignBox->addWidget(c18);
    l->addWidget(group(p, "Ausrichtung:", alignBox));
    auto* sizes = new QHBoxLayout;
    // The order is the heading level, 1 to 6. The level also indexes core::kHeadingButtons,
    // counted from 0 there, for the caption.
    const std::pair<LazyControl<TSpeedButton> TForm11::*, const char*> buttons[] = {
        {&TForm11::SpeedButton37, "SpeedButton37"}, {&TForm11::SpeedButton44, "SpeedButton44"},
        {&TForm11::SpeedButton45, "SpeedButton45"}, {&TForm11::SpeedButton46, "SpeedButton46"},
        {&TForm11::SpeedButton47, "SpeedButton47"}, {&TForm11::SpeedButton48, "SpeedButton48"}};
    Edit28 = e28;
    ComboBox18 = c18;
    int level = 1;
    for (const auto& [member, name] : buttons) {
        auto* b = MakeControl<TSpeedButton>(p, name);
        b->setCaption(FromCp1252(core::kHeadingButtons[level - 1].caption));
        sizes->addWidget(b);
        this->*member = b;
        // The level is captured by value before the increment, so each button keeps its own. Text
        // and alignment are read at the click, not here.
        connect(b, &QToolButton::clicked, this, [this, level] { insertHeading(level); });
        ++level;
    }
    l->addWidget(group(p, "Überschrift jetzt mit folgender größe einfügen:", sizes));
    l->addStretch(1);
}

void TForm11::buildPage10(QWidget* p) {
    auto* l = new QVBoxLayout(p);
    Rows rows(p);
    auto* c19 = combo(p, "ComboBox19",
                      {kKeine, QStringLiteral("center"), QStringLiteral("indent"),
                       QStringLiteral("justify"), QStringLiteral("left"), QStringLiteral("right")});
    rows.layout()->addRow(QStringLiteral("Ausrichtung:"), c19);
    auto* c20 =
        combo(p, "ComboBox20",
              {kKeine, QStringLiteral("all"), QStringLiteral("left"), QStringLiteral("right")});
    c20->setHint(QStringLiteral("Soll der Absatz unter eventuellen Bildern anfangen?"));
    rows.layout()->addRow(QStringLiteral("Klar:"), c20);
    // Read by Button1Click as noWrap of the paragraph.
    auto* cb6 =
        MakeControl<TCheckBox>(p, "CheckBox6", u8("Wenn möglich, keine Zeilenumbrüche verwenden"));
    rows.layout()->addRow(cb6);
    l->addLayout(rows.layout());
    l->addStretch(1);
    ComboBox19 = c19;
    ComboBox20 = c20;
    CheckBox6 = cb6;
}

void TForm11::buildPage11(QWidget* p) {
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto* pc = MakeControl<TPageControl>(p, "PageControl3");
    l->addWidget(pc);

    auto* frameset = new QWidget;
    frameset->setObjectName(QStringLiteral("TabSheet5"));
    auto* fl = new QVBoxLayout(frameset);
    auto* rg2 = MakeControl<TRadioGroup>(frameset, "RadioGroup2", QStringLiteral("Verteilen in:"));
    // Index 1, "Spalten", makes Button1Click build columns; RadioGroup2Click changes the label of
    // the field below to suit.
    rg2->setItems({QStringLiteral("Zeilen"), QStringLiteral("Spalten")});
    rg2->setItemIndex(0);
    fl->addWidget(rg2);
    auto* form = new QFormLayout;
    auto* l46 = MakeControl<TLabel>(frameset, "Label46", QStringLiteral("Zeilen:"));
    auto* e29 = MakeControl<TEdit>(frameset, "Edit29");
    e29->setHint(QStringLiteral("Verteilung der Zeilen/Spalten eingeben durch Komma getrennt!"));
    form->addRow(l46, e29);
    form->addRow(QString(), new QLabel(QStringLiteral("Beispiel 1:10,20,30,* "), frameset));
    form->addRow(QString(), new QLabel(QStringLiteral("Beispiel 2:10%,40%,* "), frameset));
    fl->addLayout(form);
    auto* e32 = MakeControl<TEdit>(frameset, "Edit32");
    auto* borderBox = new QVBoxLayout;
    borderBox->addWidget(e32);
    fl->addWidget(group(frameset, "Rand:", borderBox));
    fl->addStretch(1);
    // The tabs must stay in the order Frameset, Frame, Noframe: Button1Click casts the current
    // index to core::FramesTab and builds the tag of that tab.
    pc->addTab(frameset, QStringLiteral("Frameset"));

    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("TabSheet6"));
    auto* frl = new QHBoxLayout(frame);
    Rows names(frame);
    auto* e33 = names.add<TEdit>("Edit33", "Name:");
    TSpeedButton* b50 = nullptr;
    auto* e34 = names.addWithButton("Edit34", "Quelle:", b50, "SpeedButton50", "Datei suchen");
    auto* left = new QVBoxLayout;
    left->addWidget(group(frame, "Frame:", names.layout()));
    auto* rg3 = MakeControl<TRadioGroup>(frame, "RadioGroup3", QStringLiteral("Scrolling:"));
    // The index itself is handed to core::frameTag as the scrolling choice. 2 is "Auto", the value
    // at the start and after a reset.
    rg3->setItems({QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Auto")});
    rg3->setItemIndex(2);
    left->addWidget(rg3);
    frl->addLayout(left, 1);
    Rows options(frame);
    auto* e36 = options.add<TEdit>("Edit36", "Randbreite:");
    auto* e35 = options.add<TEdit>("Edit35", "Randhöhe:");
    auto* cb7 = MakeControl<TCheckBox>(frame, "CheckBox7", u8("Größe unveränderbar"));
    options.layout()->addRow(cb7);
    frl->addWidget(group(frame, "Optionen:", options.layout()), 1);
    pc->addTab(frame, QStringLiteral("Frame"));

    auto* noframe = new QWidget;
    noframe->setObjectName(QStringLiteral("TabSheet7"));
    auto* nl = new QVBoxLayout(noframe);
    auto* e37 = MakeControl<TEdit>(noframe, "Edit37");
    auto* textBox = new QVBoxLayout;
    textBox->addWidget(e37);
    nl->addWidget(group(noframe, "Text für nicht Frame-fähigen Browser", textBox));
    nl->addStretch(1);
    pc->addTab(noframe, QStringLiteral("Noframe"));

    PageControl3 = pc;
    RadioGroup2 = rg2;
    Label46 = l46;
    Edit29 = e29;
    Edit32 = e32;
    Edit33 = e33;
    Edit34 = e34;
    SpeedButton50 = b50;
    RadioGroup3 = rg3;
    Edit36 = e36;
    Edit35 = e35;
    CheckBox7 = cb7;
    Edit37 = e37;
    connect(rg2, &TRadioGroup::clicked, this, &TForm11::RadioGroup2Click);
    connect(b50, &QToolButton::clicked, this, [this] {
        QString path;
        if (browse(OpenDialog2, 1, path)) {
            Edit34->setText(path);
        }
    });
}

void TForm11::buildPage12(QWidget* p) {
    auto* l = new QVBoxLayout(p);
    auto* e38 = MakeControl<TEdit>(p, "Edit38");
    auto* box = new QVBoxLayout;
    box->addWidget(e38);
    l->addWidget(group(p, "Name des Ankers:", box));
    l->addStretch(1);
    Edit38 = e38;
}

// --- window states -------------------------------------------------------------------------

void TForm11::setWindowHeight(int h) {
    // A fixed height, so the window cannot be dragged to a size between its collapsed and its
    // expanded state.
    setFixedHeight(h);
}

// Gives the number as text, such as "7" for page 7, and an empty string while the window is
// collapsed.
QString TForm11::OpenPage() const {
    return openPage_ == 0 ? QString() : QString::number(openPage_);
}

void TForm11::CollapseTagAssistant() {
    // The buttons are released by code because the collapse also follows an insertion, a reset or
    // a close, where nobody clicked them. Before the controls are built the list is empty.
    for (TSpeedButton* b : PageButtons) {
        b->setDown(false);
    }
    // The page area moves below the window's lower edge, where none of it
    // shows through the collapsed window; it stays shown, so a field of the
    // page keeps the focus, and Enter there still means "Einfügen".
    openPage_ = 0;
    // The window can be closed without ever having been built; there is no notebook to move then.
    if (Notebook1 != nullptr) {
        Notebook1->move(0, CollapsedHeight);
    }
    setWindowHeight(CollapsedHeight);
}

void TForm11::pageButtonClicked(TSpeedButton* button, int page) {
    // The clicked signal comes after the button has changed its state, so checked means it has
    // just been pressed. A second click on the same button releases it and ends in the collapse.
    if (button->isChecked()) {
        openPage(page);
    } else {
        CollapseTagAssistant();
    }
}

void TForm11::openPage(int page) {
    openPage_ = page;
    QWidget* focus = nullptr;
    switch (page) {
        case 1:
            // Choices go back to their neutral entry at each opening, but the text fields of this
            // page keep what was typed until the reset.
            ComboBox1->setCurrentIndex(0);
            ComboBox2->setCurrentIndex(0);
            focus = Edit1;
            break;
        case 2:
            // The list entries are started afresh with each opening.
            Memo2->LinesClear();
            // Another list type may have hidden the notebook the last time. It is shown again on
            // page 0, which belongs to "Ordered List" set below.
            Notebook3->setVisible(true);
            Notebook3->setCurrentIndex(0);
            ComboBox6->setText(QStringLiteral("Ordered List"));
            ListBox1->setCurrentRow(0);
            ListBox2->setCurrentRow(0);
            focus = ComboBox6;
            break;
        case 3:
            ComboBox3->setText(QStringLiteral("Keins"));
            // Empties the address but leaves the list of anchor names as it is.
            ComboBox21->setEditText(QString());
            focus = ComboBox21;
            break;
        case 4:
            ComboBox4->setText(QStringLiteral("BLACK"));
            focus = Edit12;
            break;
        case 5:
            ComboBox5->setText(kKeine);
            focus = Edit18;
            break;
        case 6:
            // No control of this page is touched here, so nothing else would cause it to be built.
            pages_[5].EnsureBuilt();
            break;
        case 7:
            PageControl1->setActivePageIndex(0);
            for (TComboBox* c : {ComboBox7.get(), ComboBox8.get(), ComboBox9.get(),
                                 ComboBox10.get(), ComboBox11.get()}) {
                c->setText(kKeine);
            }
            focus = Edit22;
            break;
        case 8:
            PageControl2->setActivePageIndex(0);
            for (TComboBox* c : {ComboBox16.get(), ComboBox12.get(), ComboBox15.get(),
                                 ComboBox13.get(), ComboBox14.get(), ComboBox17.get()}) {
                c->setText(kKeine);
            }
            focus = Edit27;
            break;
        case 9:
            ComboBox18->setText(kKeine);
            focus = Edit28;
            break;
        case 10:
            ComboBox19->setText(kKeine);
            ComboBox20->setText(kKeine);
            break;
        case 11:
            PageControl3->setActivePageIndex(0);
            focus = Edit29;
            break;
        case 12:
            pages_[11].EnsureBuilt();
            focus = Edit38;
            break;
        default:
            return;
    }
    // The text formats and the headings insert from their own buttons.
    Button1->setEnabled(page != 6 && page != 9);
    // Brings back the notebook that CollapseTagAssistant pushed below the window's edge, and makes
    // it visible for the first opening, since BuildControls creates it hidden.
    Notebook1->setActivePage(QString::number(page));
    Notebook1->move(0, kNotebookTop);
    Notebook1->setVisible(true);
    setWindowHeight(ExpandedHeight);
    // The warning belongs here because Button1Click clears the editor later without asking. The
    // page is already open behind the message, and the focus is set afterwards, as the message box
    // takes it away.
    if (page == 7) {
        ShowMessage(QStringLiteral("Wenn Sie eine neue HTML-Seite einfügen gehen alle nicht "
                                   "gespeicherten Änderungen des alten Dokumentes verloren!"),
                    kCaption, MsgIcon::Information);
    }
    // Pages 6 and 10 name no field, so the focus stays where it was.
    if (focus != nullptr) {
        focus->setFocus();
    }
}

// --- tool bar ------------------------------------------------------------------------------

void TForm11::insertToolTag(const QString& tag) {
    // These tags do not depend on the open page, so the window can collapse before the insertion.
    CollapseTagAssistant();
    Edit9->setText(tag);
    // A caret offset of 0 leaves the caret behind the tag, ready for the text that follows.
    shell_.InsertSnippet(Edit9, tag, 0);
    shell_.focusEditor();
}

void TForm11::toggleTag(TSpeedButton* button, const QString& open, const QString& close) {
    // The button has already changed when this runs: the first click on "B" presses it and writes
    // <B>, the second releases it and writes </B>. Its state is the whole memory; the text around
    // the caret is not looked at.
    insertToolTag(button->isChecked() ? open : close);
}

// Inserts a one-line snippet and moves the caret back by backCount characters: for <B></B> a count
// of 4 leaves it between the two tags. The editor's menu can call this before the window was ever
// shown, so Edit9 has to be built first.
void TForm11::InsertTagText(const QString& text, int backCount) {
    EnsureBuilt();
    Edit9->setText(text);
    shell_.InsertSnippet(Edit9, text, backCount);
    CollapseTagAssistant();
    shell_.focusEditor();
}

void TForm11::insertHeading(int level) {
    // The editor's context menu inserts headings while the window is hidden.
    EnsureBuilt();
    // Reading the two fields builds page 9 if it was never opened. Text and alignment left on the
    // page from an earlier use go into the heading even when the window is hidden.
    core::HeadingFields f;
    f.size = level;
    f.align = ToCp1252(ComboBox18->currentText());
    f.text = ToCp1252(Edit28->text());
    core::Snippet s = core::headingSnippet(f);
    InsertTagText(FromCp1252(s.text), s.back);
}

// Inserts the same as the first button on page 9, whose own click is connected to insertHeading
// directly. The two methods below do this for levels 2 and 3.
void TForm11::SpeedButton37Click() {
    insertHeading(1);
}

void TForm11::SpeedButton44Click() {
    insertHeading(2);
}

void TForm11::SpeedButton45Click() {
    insertHeading(3);
}

void TForm11::SpeedButton27Click() {
    EnsureBuilt();
    // Looks the entry up by its name in the table from which buildPage6 makes the buttons, so both
    // write the same snippet. If the table had no such name, nothing would be inserted.
    for (const core::TextFormatButton& f : core::kTextFormatButtons) {
        if (f.name == "SpeedButton27") {
            core::Snippet s = core::textFormatSnippet(f);
            InsertTagText(FromCp1252(s.text), s.back);
        }
    }
}

void TForm11::SpeedButton43Click() {
    if (marquee_ == nullptr) {
        return;
    }
    // The dialog object is reused, so its fields are emptied before each run; otherwise the input
    // of the last marquee would come back.
    marquee_->ClearFields();
    keepAbove(marquee_);
    // Any result other than OK leaves the editor and this window as they are.
    if (platform().runModal(*marquee_) != ModalResult::OK) {
        return;
    }
    // The dialog is closed by now, but its controls still hold the input and can be read. Height
    // and width each come as a number with a separate percent flag.
    const TForm14& m = *marquee_;
    core::MarqueeFields f;
    f.text = ToCp1252(m.Edit1->text());
    f.align = ToCp1252(m.ComboBox1->currentText());
    f.behavior = ToCp1252(m.ComboBox2->currentText());
    f.height = ToCp1252(m.ComboBox5->currentText());
    f.heightPercent = m.CheckBox1->isChecked();
    f.width = ToCp1252(m.ComboBox7->currentText());
    f.widthPercent = m.CheckBox2->isChecked();
    f.direction = ToCp1252(m.ComboBox3->currentText());
    f.bgColour = ToCp1252(m.ComboBox4->currentText());
    f.hspace = ToCp1252(m.Edit4->text());
    f.vspace = ToCp1252(m.Edit5->text());
    f.scrollAmount = ToCp1252(m.Edit6->text());
    f.loop = ToCp1252(m.ComboBox6->currentText());
    f.scrollDelay = ToCp1252(m.Edit2->text());
    core::Snippet s = core::marqueeTag(f);
    InsertTagText(FromCp1252(s.text), s.back);
}

// --- field buttons --------------------------------------------------------------------------

bool TForm11::browse(FileDialogRequest& dialog, int filterIndex, QString& path) {
    // The request object keeps its filter from one call to the next. A number above 0 selects one
    // for this call, and 0 leaves the current one.
    if (filterIndex > 0) {
        dialog.filterIndex = filterIndex;
    }
    // An empty result means that the user cancelled; path is then not touched and the callers
    // leave their field alone.
    std::optional<QString> chosen = ChooseFile(dialog);
    if (!chosen) {
        return false;
    }
    // Addresses in HTML use forward slashes: a choice of C:\web\a.gif is returned as C:/web/a.gif.
    path = Shell::SlashPath(*chosen);
    return true;
}

void TForm11::chooseFont(int choice) {
    // The dialog opens with a default choice, not with the font named in the field. Without a
    // result the fields stay as they are.
    std::optional<FontChoice> f = platform().fontDialog(QString(), FontChoice{});
    if (!f) {
        return;
    }
    QString name = f->font.family();
    // The number is the one buildPage4 gave the button. Choice 0 is the main font and also sets
    // the size, as the tag has one size for the four faces; the substitutes take over just the
    // name.
    switch (choice) {
        case 0:
            Edit13->setText(name);
            Edit12->setText(QString::number(f->font.pointSize()));
            break;
        case 1:
            Edit14->setText(name);
            break;
        case 2:
            Edit15->setText(name);
            break;
        default:
            Edit16->setText(name);
            break;
    }
}

void TForm11::SpeedButton14Click() {
    if (urlAssistant_ == nullptr) {
        return;
    }
    keepAbove(urlAssistant_);
    // Execute returns nothing when no address was chosen, and the field keeps its text. Otherwise
    // setEditText replaces the shown text without adding it to the list.
    if (std::optional<QString> url = urlAssistant_->Execute()) {
        ComboBox21->setEditText(*url);
    }
}

void TForm11::RadioGroup1Click() {
    // Both buttons are switched off first, so that without a selection, index -1, neither remains
    // usable.
    for (TSpeedButton* b : {SpeedButton14.get(), SpeedButton51.get()}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    int index = RadioGroup1->ItemIndex();
    if (index < 0) {
        return;
    }
    // The items stand in the order of core::LinkKind, which makes the cast valid once -1 is ruled
    // out. The view tells which of the two buttons fits the kind and what the label says.
    core::LinkKindView view = core::linkKindView(static_cast<core::LinkKind>(index));
    SpeedButton14->setVisible(view.urlAssistant);
    SpeedButton14->setEnabled(view.urlAssistant);
    SpeedButton51->setVisible(view.fileBrowse);
    SpeedButton51->setEnabled(view.fileBrowse);
    Label11->setCaption(FromCp1252(view.label));
}

void TForm11::RadioGroup2Click() {
    // Index 1 stands for columns. Any other index, -1 included, gives the label for rows.
    Label46->setCaption(FromCp1252(core::distributionLabel(RadioGroup2->ItemIndex() == 1)));
}

void TForm11::ComboBox6Change() {
    int kind = ComboBox6->currentIndex();
    // Indexes 0 and 1 double as the page of Notebook3, numbering or bullets. The other types have
    // no such option, so the notebook is hidden.
    if (kind == 0 || kind == 1) {
        Notebook3->setVisible(true);
        Notebook3->setCurrentIndex(kind);
    } else {
        Notebook3->setVisible(false);
    }
    // A definition list takes its lines in pairs, the word and then its explanation, such as "WWW"
    // followed by "World Wide Web". The memo does not show this, so the user is told when the type
    // is chosen.
    if (kind == 4) {
        ShowMessage(QStringLiteral("Geben Sie die Listenfelder wie folgt ein:\r\rErst das Wort "
                                   "eintragen (z.B. WWW). Danach betätigen Sie die Enter-Taste "
                                   "und geben Sie die Definiton des Wortes ein (z.B. World Wide "
                                   "Web)"),
                    QStringLiteral("Wörterverzeichnis mit Erklärungen"), MsgIcon::Information);
    }
}

void TForm11::CheckBox4Click() {
    bool on = CheckBox4->isChecked();
    Label37->setEnabled(on);
    SpinEdit3->setEnabled(on);
    // If the width was 5, this sends valueChanged and SpinEdit3Change sets up the grid. If it was
    // already 1 no signal comes, so the lines below set the property and the grid in either case.
    SpinEdit3->setValue(1);
    StringGrid1->setProperty("GridLineWidth", core::gridLineWidth(on, 1));
    StringGrid1->setShowGrid(on);
    // Changing a dynamic property does not repaint the view, and the delegate draws the new width
    // at the next painting.
    StringGrid1->viewport()->update();
}

void TForm11::CheckBox8Click() {
    bool on = CheckBox8->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label53, Edit39, SpeedButton53}) {
        w->setEnabled(on);
    }
    // The path is dropped when the box is cleared, so that an index file the user can no longer
    // edit does not go into the page.
    if (!on) {
        Edit39->clear();
    }
}

void TForm11::SpinEdit3Change() {
    // The state of the border box counts as well as the number; a resulting width of 0 switches
    // the grid off.
    int width = core::gridLineWidth(CheckBox4->isChecked(), SpinEdit3->value());
    StringGrid1->setProperty("GridLineWidth", width);
    StringGrid1->setShowGrid(width > 0);
    StringGrid1->viewport()->update();
}

void TForm11::SpinEditSizeChange() {
    // Qt keeps the texts of the cells inside the new size.
    StringGrid1->setRowCount(SpinEdit1->value() + 1);
    // The grid has one row more than the number shown, for its header: 3 rows and 2 columns make a
    // grid of 4 by 2. Both fields share this method, so either change sets both sizes.
    StringGrid1->setColumnCount(SpinEdit2->value());
    // A grown grid has header cells without an item and data rows without a number.
    markHeaderRow(StringGrid1);
}

// --- sound preview ----------------------------------------------------------------------------

void TForm11::UpdateSoundPreview() {
    // The player sits in the bottom row, which BuildControls creates.
    EnsureBuilt();
    QString name = Edit40->text();
    QString path = name;
    // A relative name is looked up in the current directory: with /home/web as that directory,
    // song.mid is tested as /home/web/song.mid. The field keeps the relative name, and so does the
    // tag.
    if (!name.isEmpty() && QFileInfo(name).isRelative()) {
        path = QDir(platform().currentDir()).filePath(name);
    }
    // Runs while the user types, so a half-written name is normal and simply hides the player.
    // isFile() also rules out a directory.
    if (!name.isEmpty() && QFileInfo(path).isFile()) {
        MediaPlayer1->setVisible(true);
        MediaPlayer1->setFileName(path);
        MediaPlayer1->Open();
    } else {
        MediaPlayer1->setVisible(false);
        // The name is emptied and the player closed, so that the previous sound is not kept open
        // behind the hidden control.
        MediaPlayer1->setFileName(QString());
        MediaPlayer1->Close();
    }
}

// --- Insert and Reset --------------------------------------------------------------------------

void TForm11::Button1Click() {
    EnsureBuilt();
    Memo1->LinesClear();
    // openPage_ has the numbering of core::TagPage. With 0, or a page without a case below, the
    // snippet stays the one from core::noPageInsert().
    auto page = static_cast<core::TagPage>(openPage_);
    // Matters for the frames page alone, but insertBackCount takes it for each page, so it needs a
    // value.
    auto tab = core::FramesTab::Frameset;
    core::Snippet s = core::noPageInsert();
    switch (page) {
        case core::TagPage::Image: {
            core::ImageFields f;
            f.file = ToCp1252(Edit1->text());
            // Index 0 is "Keine" and -1 means no selection; both are passed on as "Keine".
            f.align = ComboBox1->currentIndex() > 0 ? ToCp1252(ComboBox1->currentText()) : "Keine";
            f.alt = ToCp1252(Edit2->text());
            f.width = ToCp1252(Edit3->text());
            f.height = ToCp1252(Edit4->text());
            f.border = ToCp1252(Edit5->text());
            f.vspace = ToCp1252(Edit6->text());
            f.hspace = ToCp1252(edit7->text());
            f.lowsrc = ToCp1252(Edit8->text());
            f.imageMap = ToCp1252(ComboBox2->currentText());
            s = core::imageTag(f);
            break;
        }
        case core::TagPage::List: {
            core::ListFields f;
            // The box is editable, so the kind is derived from its text and not from its index.
            f.kind = core::listKindFromText(ToCp1252(ComboBox6->currentText()));
            f.compact = CheckBox3->isChecked();
            // The row numbers of the two lists are passed on together; openPage has set both to 0,
            // so there is a selection even if the user chose none.
            f.numbering = ListBox1->currentRow();
            f.start = ToCp1252(Edit20->text());
            f.bullet = ListBox2->currentRow();
            // One line of the memo is one entry. For a definition list the lines alternate between
            // word and explanation.
            for (const QString& line : Memo2->Lines()) {
                f.items.push_back(ToCp1252(line));
            }
            s = core::listTag(f);
            break;
        }
        case core::TagPage::Link: {
            core::LinkFields f;
            // Without a selection the index is -1, which is raised to 0, the first kind, to keep
            // the cast within the enumeration.
            f.kind = static_cast<core::LinkKind>(std::max(0, RadioGroup1->ItemIndex()));
            f.address = ToCp1252(ComboBox21->currentText());
            f.description = ToCp1252(Edit11->text());
            f.target = ToCp1252(ComboBox3->currentText());
            f.onMouseOver = ToCp1252(Edit17->text());
            s = core::linkTag(f);
            break;
        }
        case core::TagPage::Font: {
            core::FontFields f;
            f.size = ToCp1252(Edit12->text());
            f.colour = ToCp1252(ComboBox4->currentText());
            f.face1 = ToCp1252(Edit13->text());
            f.face2 = ToCp1252(Edit14->text());
            f.face3 = ToCp1252(Edit15->text());
            f.face4 = ToCp1252(Edit16->text());
            s = core::fontTag(f);
            break;
        }
        case core::TagPage::Rule: {
            core::RuleFields f;
            f.size = ToCp1252(Edit18->text());
            f.width = ToCp1252(Edit19->text());
            f.widthPercent = CheckBox1->isChecked();
            f.align = ToCp1252(ComboBox5->currentText());
            f.noShade = CheckBox2->isChecked();
            s = core::ruleTag(f);
            break;
        }
        case core::TagPage::NewDocument: {
            core::PageFields f;
            // An empty title is written as "Titel?", and the field shows it.
            Edit22->setText(FromCp1252(core::pageTitle(ToCp1252(Edit22->text()))));
            // Read back from the field, so that an empty title already arrives here as its
            // replacement.
            f.title = ToCp1252(Edit22->text());
            f.bgColour = ToCp1252(ComboBox7->currentText());
            f.textColour = ToCp1252(ComboBox8->currentText());
            f.linkColour = ToCp1252(ComboBox9->currentText());
            f.vlinkColour = ToCp1252(ComboBox10->currentText());
            f.alinkColour = ToCp1252(ComboBox11->currentText());
            f.isIndex = CheckBox8->isChecked();
            f.indexFile = ToCp1252(Edit39->text());
            f.music = ToCp1252(Edit40->text());
            f.repeatMusic = CheckBox9->isChecked();
            f.author = ToCp1252(Edit23->text());
            f.keywords = ToCp1252(Edit24->text());
            f.description = ToCp1252(Edit26->text());
            f.base = ToCp1252(Edit25->text());
            f.onLoad = ToCp1252(Edit10->text());
            f.background = ToCp1252(Edit21->text());
            s = core::pageSkeleton(f);
            // The page replaces the whole text of the editor; nothing is asked.
            if (TRichEdit* editor = shell_.editor()) {
                // The skeleton is complete before the old text goes. The editor is null once the
                // closing of the program was confirmed, and then there is nothing to clear.
                editor->Clear();
            }
            break;
        }
        case core::TagPage::Table: {
            core::TableFields f;
            f.caption = ToCp1252(Edit27->text());
            f.captionAlign = ToCp1252(ComboBox16->currentText());
            f.bgColour = ToCp1252(ComboBox12->currentText());
            f.cellColour = ToCp1252(ComboBox15->currentText());
            f.cellPadding = ToCp1252(Edit30->text());
            f.width = ToCp1252(ComboBox13->currentText());
            f.widthPercent = CheckBox5->isChecked();
            f.align = ToCp1252(ComboBox14->currentText());
            f.cellSpacing = ToCp1252(Edit31->text());
            f.rules = ToCp1252(ComboBox17->currentText());
            f.border = CheckBox4->isChecked();
            f.borderWidth = SpinEdit3->value();
            // The rows and columns in the order the user sees them.
            const TStringGrid* g = StringGrid1;
            // Rows and columns can be dragged, so the loops run over visual positions and ask the
            // headers for the logical ones.
            QHeaderView* rowsView = g->verticalHeader();
            QHeaderView* colsView = g->horizontalHeader();
            for (int vr = 0; vr < g->rowCount(); ++vr) {
                // The header row is recognised by its logical number 0, since its visual place can
                // change. If rows 1 and 2 were swapped, the visual order 0, 2, 1 is read: 0 is
                // skipped, then row 2 and row 1 are written.
                int r = rowsView->logicalIndex(vr);
                if (r == 0) {
                    continue;  // the header row, wherever a row was dropped
                }
                std::vector<std::string> row;
                for (int vc = 0; vc < g->columnCount(); ++vc) {
                    // The same for columns: when the third of three is dragged to the front, the
                    // logical order is 2, 0, 1 and the cells a, b, c are written as c, a, b.
                    row.push_back(ToCp1252(g->Cells(colsView->logicalIndex(vc), r)));
                }
                f.cells.push_back(std::move(row));
            }
            s = core::tableTag(f);
            break;
        }
        case core::TagPage::Paragraph: {
            core::ParagraphFields f;
            f.align = ToCp1252(ComboBox19->currentText());
            f.clear = ToCp1252(ComboBox20->currentText());
            f.noWrap = CheckBox6->isChecked();
            s = core::paragraphTag(f);
            break;
        }
        case core::TagPage::Frames: {
            // The tab index follows the order in which buildPage11 adds the tabs. It is kept in
            // the outer variable because insertBackCount needs it below.
            tab = static_cast<core::FramesTab>(PageControl3->currentIndex());
            if (tab == core::FramesTab::Frame) {
                core::FrameFields f;
                f.name = ToCp1252(Edit33->text());
                f.source = ToCp1252(Edit34->text());
                f.scrolling = RadioGroup3->ItemIndex();
                f.marginWidth = ToCp1252(Edit36->text());
                f.marginHeight = ToCp1252(Edit35->text());
                f.noResize = CheckBox7->isChecked();
                s = core::frameTag(f);
            } else if (tab == core::FramesTab::Noframe) {
                s = core::noframesTag({ToCp1252(Edit37->text())});
            } else {
                core::FramesetFields f;
                f.columns = RadioGroup2->ItemIndex() == 1;
                f.distribution = ToCp1252(Edit29->text());
                f.border = ToCp1252(Edit32->text());
                s = core::framesetTag(f);
            }
            break;
        }
        case core::TagPage::Anchor: {
            core::AnchorFields f{ToCp1252(Edit38->text())};
            s = core::anchorTag(f);
            // An anchor without a name cannot be linked to, so it is not offered on the link page.
            if (!f.name.empty()) {
                // Appending must not change what the address field shows.
                QString shown = ComboBox21->currentText();
                int index = ComboBox21->currentIndex();
                ComboBox21->addItem(FromCp1252(f.name));
                // Adding to an empty list can select the new entry, so the old index is put back.
                // That in turn can change the shown text, so the text has to be restored last.
                ComboBox21->setCurrentIndex(index);
                ComboBox21->setEditText(shown);
            }
            break;
        }
        default:
            break;
    }
    // The memo is the carrier here because tables, lists and page skeletons have several lines.
    Memo1->setLinesText(FromCp1252(s.text));
    // The caret offset comes from the page and the tab, not from the snippet, so both must still
    // be the values the snippet was built with. Hence the collapse, which sets openPage_ to 0,
    // comes at the end.
    shell_.InsertSnippet(Memo1, core::insertBackCount(page, tab));
    shell_.focusEditor();
    CollapseTagAssistant();
}

void TForm11::Button2Click() {
    // "No" is the default answer, so a hasty Enter loses nothing.
    MsgResult answer =
        ShowMessage(QStringLiteral("Alle Eingaben die Sie in diesem Dialog gemacht haben werden "
                                   "gelöscht!\r\rMöchten Sie dies wirklich?"),
                    kCaption, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No);
    if (answer != MsgResult::Yes) {
        return;
    }
    // Comes after the question, so a refused reset builds nothing. Going through the controls
    // below also builds pages that were never opened.
    EnsureBuilt();
    // CheckBox4 is missing from this list on purpose of its value: its neutral state is ticked, as
    // set below. Clearing CheckBox8 runs CheckBox8Click if it was ticked.
    for (TCheckBox* c : {CheckBox9.get(), CheckBox1.get(), CheckBox2.get(), CheckBox3.get(),
                         CheckBox5.get(), CheckBox6.get(), CheckBox7.get(), CheckBox8.get()}) {
        c->setChecked(false);
    }
    CheckBox4->setChecked(true);
    RadioGroup3->setItemIndex(2);
    const LazyControl<TEdit> TForm11::*const edits[] = {
        &TForm11::Edit1,  &TForm11::Edit2,  &TForm11::Edit3,  &TForm11::Edit4,  &TForm11::Edit5,
        &TForm11::Edit6,  &TForm11::edit7,  &TForm11::Edit8,  &TForm11::Edit10, &TForm11::Edit11,
        &TForm11::Edit12, &TForm11::Edit13, &TForm11::Edit14, &TForm11::Edit15, &TForm11::Edit16,
        &TForm11::Edit17, &TForm11::Edit18, &TForm11::Edit19, &TForm11::Edit20, &TForm11::Edit21,
        &TForm11::Edit22, &TForm11::Edit23, &TForm11::Edit24, &TForm11::Edit25, &TForm11::Edit26,
        &TForm11::Edit27, &TForm11::Edit28, &TForm11::Edit30, &TForm11::Edit31, &TForm11::Edit32,
        &TForm11::Edit33, &TForm11::Edit34, &TForm11::Edit35, &TForm11::Edit36, &TForm11::Edit37,
        &TForm11::Edit38, &TForm11::Edit39, &TForm11::Edit40};
    for (auto member : edits) {
        (this->*member)->clear();
    }
    Edit9->clear();
    // CheckBox8Click does the same, but it runs just when the box really changes; here the state
    // is set whatever it was before.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit39, Label53, SpeedButton53}) {
        w->setEnabled(false);
    }
    // The first two run SpinEditSizeChange when they change and shrink the grid to its header and
    // one data cell; the third brings the line width back to 1.
    SpinEdit1->setValue(1);
    SpinEdit2->setValue(1);
    SpinEdit3->setValue(1);
    ComboBox21->setEditText(QString());
    // The font colours have no "Keine" entry, so the start colour is set by its text.
    ComboBox4->setText(QStringLiteral("BLACK"));
    // Each of these lists has its neutral entry, "Keine" or "Keins", at index 0.
    for (TComboBox* c :
         {ComboBox1.get(), ComboBox2.get(), ComboBox3.get(), ComboBox5.get(), ComboBox7.get(),
          ComboBox8.get(), ComboBox9.get(), ComboBox10.get(), ComboBox11.get(), ComboBox12.get(),
          ComboBox13.get(), ComboBox14.get(), ComboBox15.get(), ComboBox17.get(), ComboBox18.get(),
          ComboBox19.get(), ComboBox20.get()}) {
        c->setCurrentIndex(0);
    }
    // Clearing the music field by code releases no key, so the player has to be hidden by this
    // call.
    UpdateSoundPreview();
    CollapseTagAssistant();
}

// --- keys and closing ----------------------------------------------------------------------------

void TForm11::keyPressEvent(QKeyEvent* e) {
    // "Einfügen" is the window's default button: Enter in a field that does
    // not take it itself inserts.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControlsBuilt() &&
        Button1->isEnabled()) {
        // The test above asks ControlsBuilt() before it looks at Button1, which does not exist
        // earlier. On the pages with their own insert buttons Button1 is disabled, and Enter goes
        // on to the base class.
        Button1Click();
        return;
    }
    TLazyWindow::keyPressEvent(e);
}

void TForm11::closeEvent(QCloseEvent* e) {
    // The next showing then starts collapsed, with no page button down and no page open. This also
    // works for a window that was never built.
    CollapseTagAssistant();
    e->accept();
}
