/*
 * Implements the program's layer over Qt's widgets: captions and hints, first placement of
 * windows, controls built on demand, and controls that add state of their own. Lazy windows and
 * pages go through an EnsureBuilt that runs their builder once and then polishes the new children.
 * Several controls keep a list beside the Qt widget (memo lines, page names, radio buttons, status
 * panels), and their methods change both together. The memo and the page control use a flag to
 * tell the program's changes from the user's. Radio groups and status bars derive child names from
 * their own objectName, so it must be set before items or panels are added.
 */
#include "platform/Controls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QPainterPath>
#include <QTabBar>
#include <QVBoxLayout>

// Scans once from left to right, taking "&&" as a pair before a single "&" can be dropped. "&&&OK"
// gives "&OK": the first two make one "&", the third is dropped. A lone "&" at the end is dropped
// too.
QString CaptionText(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                // Skips the second "&" of the pair; otherwise the next round would read it as a
                // mnemonic mark or as the start of another pair.
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

void SetHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
    auto* b = qobject_cast<QAbstractButton*>(w);
    // The text is looked at only now, so a button that is to be named by its caption needs the
    // caption before the hint.
    if (b != nullptr && b->text().isEmpty()) {
        w->setAccessibleName(hint);
    }
}

void LabelFor(TLabel* label, QWidget* field) {
    label->setBuddy(field);
    // The name is a copy made at this moment; a later setCaption on the label does not change it.
    field->setAccessibleName(CaptionText(label->Caption()));
}

namespace {
// An event filter that works for one Show event and then removes itself. It is a child of the
// window, so it goes with the window if that is never shown.
class FirstShowPlacer : public QObject {
  public:
    FirstShowPlacer(QWidget* window, std::function<QPoint(const QWidget&)> where)
        : QObject(window), where_(std::move(where)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // The cast holds because PlaceWhenFirstShown installs the filter on a widget only.
            auto* w = static_cast<QWidget*>(watched);
            // Qt sends Show after the window has its size and before it appears, so `where_` can
            // use the size and the window does not jump.
            w->move(where_(*w));
            w->removeEventFilter(this);
            // Deletion has to wait for the event loop, because this object's eventFilter is still
            // running.
            deleteLater();
        }
        // The event is passed on, so the window still handles its own Show.
        return false;
    }

  private:
    std::function<QPoint(const QWidget&)> where_;
};
}  // namespace

void PlaceWhenFirstShown(QWidget* window, std::function<QPoint(const QWidget&)> where) {
    window->installEventFilter(new FirstShowPlacer(window, std::move(where)));
}

namespace {

// Controls made after their window or page was polished (with its parent
// window) are polished the same way before their sizes are computed.
void polishNewControls(QWidget* owner) {
    // An owner not yet polished needs nothing here: Qt polishes its children along with it later.
    // Direct children are enough, since ensurePolished goes down to their children itself.
    if (owner->testAttribute(Qt::WA_WState_Polished)) {
        for (QWidget* c : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            c->ensurePolished();
        }
    }
}

}  // namespace

void LazyControls::EnsureBuilt() {
    if (built_) {
        return;
    }
    // Set before building, so a call to EnsureBuilt from within BuildControls returns at once
    // instead of building again. ControlsBuilt() is therefore already true while the controls are
    // being made.
    built_ = true;
    BuildControls();
    polishNewControls(lazyWindow());
}

// The cast goes sideways from QWidget to LazyControls and gives null for a window of another kind,
// or for a null pointer; nothing happens then.
void EnsureControlsBuilt(QWidget* window) {
    if (auto* lazy = dynamic_cast<LazyControls*>(window)) {
        lazy->EnsureBuilt();
    }
}

// Only stores the builder. It must be set before the page is built, as one set later never runs.
void PageControls::setBuilder(QWidget* page, std::function<void()> build) {
    page_ = page;
    build_ = std::move(build);
}

void PageControls::EnsureBuilt() {
    // Without a builder built_ stays false, so a call that comes too early does not block the
    // later build.
    if (built_ || !build_) {
        return;
    }
    // Set first because the builder may read a LazyControl, whose get() calls EnsureBuilt again;
    // with the flag still false that would recurse without end.
    built_ = true;
    build_();
    polishNewControls(page_);
}

// Uses the area left free by panels and task bars. With an area of 1920 x 1040 at (0, 0) the
// centre is (959, 519), and a window of 400 x 300 goes to (759, 369). Without a screen the window
// keeps its position.
QPoint CentredOnScreen(const QWidget& window) {
    QScreen* s = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (s == nullptr) {
        return window.pos();
    }
    QRect area = s->availableGeometry();
    return area.center() - QPoint(window.width() / 2, window.height() / 2);
}

// --- TSpeedButton -----------------------------------------------------------

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    // A click leaves the keyboard focus where it was, for example in a text field the button acts
    // on.
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(20, 20));
}

// Qt clears the checked state when checkable changes, so moving to or from index 0 also brings the
// button up.
void TSpeedButton::setGroupIndex(int index) {
    groupIndex_ = index;
    setCheckable(index > 0);
}

void TSpeedButton::makeToggle() {
    // Shared by all buttons: the first toggle gets 100000, the next 100001. Indexes set by hand
    // under the same parent must stay below this range, or they would join a toggle's group.
    static int nextUniqueGroup = 100000;
    setGroupIndex(nextUniqueGroup++);
    setAllowAllUp(true);
}

// Hides QAbstractButton::setDown, which is not virtual; through a base pointer Qt's pressed state
// is set instead. setChecked emits toggled but not clicked. Unlike a click, setDown(false)
// releases the button even without AllowAllUp.
void TSpeedButton::setDown(bool down) {
    if (groupIndex_ == 0) {
        return;
    }
    if (down) {
        releaseOthers();
    }
    setChecked(down);
}

void TSpeedButton::setCaption(const QString& caption) {
    setText(caption);
    if (!caption.isEmpty()) {
        // The style depends on the icon present now, so the icon has to be set before the caption.
        // An empty caption leaves the style as it was.
        setToolButtonStyle(icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    }
}

// Looks only among the direct children of the parent, so equal indexes under different parents do
// not affect each other.
void TSpeedButton::releaseOthers() {
    if (parentWidget() == nullptr) {
        return;
    }
    for (auto* other : parentWidget()->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->groupIndex_ == groupIndex_ && other->isChecked()) {
            other->setChecked(false);
        }
    }
}

// Qt calls this on a click before it emits clicked, so click handlers already see the new state.
void TSpeedButton::nextCheckState() {
    if (groupIndex_ == 0) {
        return;
    }
    if (isChecked()) {
        if (allowAllUp_) {
            setChecked(false);
        }
        // Without AllowAllUp the button that is down stays down, which keeps one of the group
        // selected; clicked is still emitted.
        return;
    }
    releaseOthers();
    setChecked(true);
}

// --- TLabel -----------------------------------------------------------------

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    // Plain text keeps Qt from reading a caption with tags as rich text.
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void TLabel::setCaption(const QString& caption) {
    // The caption is kept with its "&" marks, so Caption() returns what was set, not what is
    // shown.
    caption_ = caption;
    setText(CaptionText(caption));
}

// --- TLabel3D ---------------------------------------------------------------

TLabel3D::TLabel3D(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
    QFont f = font();
    f.setPointSize(24);
    f.setBold(true);
    setFont(f);
}

void TLabel3D::setCaption(const QString& caption) {
    caption_ = caption;
    // The size hint depends on the caption, so the layout must ask for it again; update() alone
    // would only repaint in the old size.
    updateGeometry();
    update();
}

QSize TLabel3D::sizeHint() const {
    QFontMetrics fm(font());
    // The 8 extra pixels leave room for the 2 pixel inset on each side and for the shifted copies
    // drawn in paintEvent.
    return {fm.horizontalAdvance(caption_) + 8, fm.height() + 8};
}

void TLabel3D::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRect r = rect().adjusted(2, 2, -2, -2);
    // Highlight up-left, shadow down-right, face in the middle.
    p.setPen(QColor(255, 255, 255));
    p.drawText(r.translated(-1, -1), Qt::AlignCenter, caption_);
    p.setPen(QColor(64, 64, 64));
    p.drawText(r.translated(2, 2), Qt::AlignCenter, caption_);
    p.setPen(QColor(0, 0, 128));
    // The face comes last so that it covers the highlight and the shadow where they overlap.
    p.drawText(r, Qt::AlignCenter, caption_);
}

// --- simple wrappers --------------------------------------------------------

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

// Connects nothing: the caller gets both buttons through the references and attaches its own
// handlers.
void MakeOkCancelRow(QDialog* dialog, QBoxLayout* layout, TButton*& ok, TButton*& cancel) {
    ok = MakeControl<TButton>(dialog, "Button1", QStringLiteral("&OK"));
    cancel = MakeControl<TButton>(dialog, "Button2", QStringLiteral("&Abbruch"));
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    // The dialog follows the layout's size hint and cannot be resized by the user. Qt applies this
    // only for the layout installed on the dialog itself.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The captions double each "&" that is to be seen: "&&lt;" shows as "&lt;". With firstNumber 5 the
// boxes are CheckBox5 to CheckBox8, in the order of the captions.
std::array<TCheckBox*, 4> MakeEntityOptionBoxes(QWidget* parent, QLayout* layout, int firstNumber) {
    static const char* const captions[] = {
        "&& Zeichen in &&amp; konvertieren", "< Zeichen in &&lt; konvertieren",
        "> Zeichen in &&gt; konvertieren", "\" Zeichen in &&quot; konvertieren"};
    std::array<TCheckBox*, 4> boxes{};
    for (int i = 0; i < 4; ++i) {
        boxes[i] = new TCheckBox(QString::fromLatin1(captions[i]), parent);
        boxes[i]->setObjectName(QStringLiteral("CheckBox%1").arg(firstNumber + i));
        layout->addWidget(boxes[i]);
    }
    return boxes;
}

TRadioButton::TRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::keyReleaseEvent(QKeyEvent* e) {
    QLineEdit::keyReleaseEvent(e);
    // Sent after QLineEdit has handled the key. The event lives only during this call, so
    // receivers must be connected directly, not queued.
    emit keyReleased(e);
}

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {}

// --- TMemo ------------------------------------------------------------------

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Edits by the user rebuild lines_ from the view; the methods that keep lines_ themselves set
    // updating_ to hold this back.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!updating_) {
            resyncFromView();
        }
    });
}

void TMemo::LinesAdd(const QString& line) {
    // A resync here would lose an empty line: after LinesAdd("") the view is empty and would count
    // as no lines, while lines_ must hold one.
    updating_ = true;
    if (lines_.isEmpty()) {
        setPlainText(line);
    } else {
        // appendPlainText would fill an empty first block instead of adding
        // a line after it, losing a leading empty line.
        QScrollBar* bar = verticalScrollBar();
        // Measured before the insertion, which raises the maximum. The view follows new lines only
        // if it stood at the end, so a user who scrolled up keeps the place.
        bool atBottom = bar->value() == bar->maximum();
        QTextCursor c(document());
        c.movePosition(QTextCursor::End);
        c.insertBlock();
        c.insertText(line);
        if (atBottom) {
            bar->setValue(bar->maximum());
        }
    }
    lines_ << line;
    updating_ = false;
}

void TMemo::LinesClear() {
    updating_ = true;
    clear();
    lines_.clear();
    updating_ = false;
}

void TMemo::setLinesText(const QString& text) {
    QString t = text;
    // CR LF must go first; otherwise its CR would become a second LF and each line end would add
    // an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    updating_ = true;
    setPlainText(t);
    updating_ = false;
    resyncFromView();
}

// Qt's raw text separates blocks with U+2029. A final line end does not count as a line: "a", "b"
// and an empty last block give two lines, and an empty memo gives none. Just one empty line is
// removed, so "a" with two line ends gives "a" and "".
void TMemo::resyncFromView() {
    // The user typed into an editable memo: the view is the truth.
    QString raw = document()->toRawText();
    raw.replace(QChar(0x2029), QLatin1Char('\n'));
    lines_ = raw.split(QLatin1Char('\n'));
    if (!lines_.isEmpty() && lines_.last().isEmpty()) {
        lines_.removeLast();
    }
}

QString TMemo::Text() const {
    QString out;
    for (const QString& l : lines_) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

// --- TComboBox --------------------------------------------------------------

TComboBox::TComboBox(bool editable, QWidget* parent) : QComboBox(parent) {
    setEditable(editable);
    // Text typed and confirmed with Enter is not added to the item list.
    setInsertPolicy(QComboBox::NoInsert);
}

// An item must match exactly, including case. Without a match an editable box takes the text with
// no item selected, and a fixed list keeps its selection.
void TComboBox::setText(const QString& text) {
    int i = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) {
        setCurrentIndex(i);
    } else if (isEditable()) {
        // Must come before setEditText, because setting the index to -1 empties the edit field.
        setCurrentIndex(-1);
        setEditText(text);
    }
}

void TComboBox::setItems(const QStringList& items) {
    clear();
    addItems(items);
    // Qt selects the first item when items are added to an empty box; this undoes it.
    setCurrentIndex(-1);
    if (isEditable()) {
        clearEditText();
    }
}

QStringList TComboBox::Items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) {
        out << itemText(i);
    }
    return out;
}

void TComboBox::clearSelection() {
    setCurrentIndex(-1);
    if (isEditable()) {
        clearEditText();
    }
}

// --- TListBox ---------------------------------------------------------------

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {}

void TListBox::setItems(const QStringList& items) {
    clear();
    addItems(items);
}

QStringList TListBox::Items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) {
        out << item(i)->text();
    }
    return out;
}

// --- TRadioGroup ------------------------------------------------------------

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    // The layout installs itself on the group and belongs to it; setItems reaches it through
    // layout().
    new QVBoxLayout(this);
}

void TRadioGroup::setItems(const QStringList& items) {
    for (auto* b : buttons_) {
        // Deleting a button also takes it out of the layout and the group. The new buttons start
        // unchecked, so ItemIndex() is -1 afterwards.
        delete b;
    }
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(objectName() + QStringLiteral("_Item%1").arg(i));
        layout()->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, i] { emit clicked(i); });
        buttons_.push_back(b);
    }
}

int TRadioGroup::ItemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An index out of range, such as -1, clears the selection. The group's clicked signal is not
// emitted either way, since it follows only the buttons' clicked.
void TRadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < static_cast<int>(buttons_.size())) {
        buttons_[index]->setChecked(true);
    } else {
        for (auto* b : buttons_) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for the moment.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
}

QString TRadioGroup::ItemText() const {
    int i = ItemIndex();
    return i < 0 ? QString() : buttons_[i]->text();
}

// --- TStringGrid ------------------------------------------------------------

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

// Takes the column first, while Qt's item() takes the row first. A cell without an item reads as
// empty text.
QString TStringGrid::Cells(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it == nullptr ? QString() : it->text();
}

void TStringGrid::setCells(int col, int row, const QString& text) {
    QTableWidgetItem* it = item(row, col);
    if (it == nullptr) {
        // The table takes ownership of the item. setItem does not enlarge the table, so the row
        // and column counts must be set beforehand.
        setItem(row, col, new QTableWidgetItem(text));
    } else {
        it->setText(text);
    }
}

// --- TNotebook --------------------------------------------------------------

TNotebook::TNotebook(QWidget* parent) : QStackedWidget(parent) {}

QWidget* TNotebook::addPage(const QString& name) {
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("Page_") + name);
    addWidget(w);
    // The position in names_ must equal the page index in the stack, so pages are added only
    // through this method.
    names_ << name;
    return w;
}

QString TNotebook::ActivePage() const {
    int i = currentIndex();
    return i < 0 ? QString() : names_.at(i);
}

// An unknown name leaves the current page; of two pages with the same name the first is found.
void TNotebook::setActivePage(const QString& name) {
    int i = static_cast<int>(names_.indexOf(name));
    if (i >= 0) {
        setCurrentIndex(i);
    }
}

QWidget* TNotebook::page(const QString& name) const {
    int i = static_cast<int>(names_.indexOf(name));
    return i < 0 ? nullptr : widget(i);
}

// --- TPageControl -----------------------------------------------------------

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    // Every change of page not made through setActivePageIndex counts as the user's, including a
    // direct setCurrentIndex.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (!programmatic_) {
            emit pageChangedByUser(index);
        }
    });
}

void TPageControl::setActivePageIndex(int index) {
    // Qt emits currentChanged inside setCurrentIndex, so the flag needs to be set only around that
    // call.
    programmatic_ = true;
    setCurrentIndex(index);
    programmatic_ = false;
}

void TPageControl::setActivePage(QWidget* page) {
    // A widget that is not a page gives index -1, which Qt ignores; the current page stays.
    setActivePageIndex(indexOf(page));
}

// --- TStatusBar -------------------------------------------------------------

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
}

void TStatusBar::addPanel(int width) {
    auto* l = new QLabel(this);
    // Numbered from 0 by the panels added so far, the same index that PanelText and setPanelText
    // take.
    l->setObjectName(objectName() + QStringLiteral("_Panel%1").arg(panels_.size()));
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (width > 0) {
        l->setFixedWidth(width);
        addWidget(l, 0);
    } else {
        addWidget(l, 1);
    }
    panels_.push_back(l);
}

QString TStatusBar::PanelText(int i) const {
    // at() checks the range and throws for an index without a panel.
    return panels_.at(i)->text();
}

void TStatusBar::setPanelText(int i, const QString& text) {
    panels_.at(i)->setText(text);
}

// --- TAnimate ---------------------------------------------------------------

TAnimate::TAnimate(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Frames run from 0 to 23 and start again; 24 frames of 80 ms make a round of about 1.9
        // seconds.
        frame_ = frame_ >= StopFrame ? 0 : frame_ + 1;
        update();
    });
    setMinimumSize(64, 48);
}

void TAnimate::setCommonAVI(CommonAVI avi) {
    avi_ = avi;
    update();
}

void TAnimate::setActive(bool active) {
    if (active) {
        // Each start begins at frame 0, also when already running. Stopping keeps the last frame
        // on show.
        frame_ = 0;
        timer_.start();
    } else {
        timer_.stop();
    }
    update();
}

void TAnimate::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    int w = width();
    int h = height();
    int cx = w / 2;
    int cy = h / 2;
    // The object being searched: a sheet of paper or a folder.
    if (avi_ == aviFindFile) {
        QRect sheet(cx - 14, cy - 18, 28, 36);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(sheet);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        // Starts 6 pixels below the top edge and stops short of the bottom: offsets 6, 11, 16, 21,
        // 26 and 31 give six lines of text.
        for (int y = sheet.top() + 6; y < sheet.bottom() - 3; y += 5) {
            p.drawLine(sheet.left() + 4, y, sheet.right() - 4, y);
        }
    } else {
        QPainterPath folder;
        folder.moveTo(cx - 22, cy - 12);
        folder.lineTo(cx - 8, cy - 12);
        folder.lineTo(cx - 4, cy - 8);
        folder.lineTo(cx + 22, cy - 8);
        folder.lineTo(cx + 22, cy + 16);
        folder.lineTo(cx - 22, cy + 16);
        folder.closeSubpath();
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawPath(folder);
    }
    // The magnifier moves back and forth over it.
    double t = frame_ / double(StopFrame);
    // Turns the frame into a way out and back, 0 to 1 to 0. Frame 6 gives about 0.52 and frame 11
    // about 0.96; frames 0 and 23 both give 0, so the loop closes without a jump.
    double phase = t < 0.5 ? t * 2 : 2 - t * 2;
    // The lens travels from 16 pixels left of the centre towards 16 right. With a width of 64,
    // frame 0 puts it at x = 16 and frame 11 at 46.
    int mx = static_cast<int>(cx - 16 + phase * 32);
    int my = cy - 2;
    p.setPen(QPen(QColor(60, 60, 60), 3));
    // The handle starts about 8.5 pixels from the lens centre, just outside the radius of 8.
    p.drawLine(mx + 6, my + 6, mx + 14, my + 14);
    p.setPen(QPen(Qt::black, 2));
    // Partly transparent, so the sheet or folder shows through the glass.
    p.setBrush(QColor(180, 220, 255, 160));
    p.drawEllipse(QPoint(mx, my), 8, 8);
}
