#pragma once
// Controls with the semantics the program's windows rely on: speed buttons
// with groups and down states, labels with "&" captions, memos with a line
// list, editable combo boxes with text and item index, status panels, page
// controls that tell user page changes from the program's own, notebooks,
// radio groups, list boxes, string grids, spin edits and the search
// animation. Every control carries its name as objectName.

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <functional>
#include <vector>

// The text a caption shows: "&&" shows one "&", a single "&" marks the
// mnemonic and is not shown.
QString CaptionText(const QString& caption);

// Sets a control's hint (tool tip). A control that shows only a picture also
// gets the hint as its accessible name, so screen readers can name it.
void SetHint(QWidget* w, const QString& hint);

class TLabel;

// Makes a label the label of its field: its mnemonic focuses the field, and
// the field is announced to screen readers by the label's text (not by the
// title of the group around it).
void LabelFor(TLabel* label, QWidget* field);

// Moves a window to a first place when it is first shown (without a window
// manager it would stand in the top-left corner, over the main window's
// menu); after that the user's placement stays. `where` gives the top-left
// corner in screen coordinates, computed at that moment.
void PlaceWhenFirstShown(QWidget* window, std::function<QPoint(const QWidget&)> where);
// The top-left corner that centres a window on its screen.
QPoint CentredOnScreen(const QWidget& window);

// Controls of a window that are built when the window is first shown, so
// that starting the program does not build windows nobody opens. The window
// itself (name, caption, flags, size limits) exists from its construction on.
// Code that uses the controls of a window that may not have been shown yet
// calls EnsureBuilt() first.
class LazyControls {
  public:
    virtual ~LazyControls() = default;
    // Builds the controls unless they are built already.
    void EnsureBuilt();
    bool ControlsBuilt() const { return built_; }

  protected:
    // Creates the window's controls and layout; runs once.
    virtual void BuildControls() = 0;
    virtual QWidget* lazyWindow() = 0;

  private:
    bool built_ = false;
};

// A window class over Base (QWidget, QDialog) with lazily built controls:
// showing it (show(), exec(), setVisible(true)) builds them first.
template <class Base>
class TLazyWindow : public Base, public LazyControls {
  public:
    using Base::Base;
    void setVisible(bool visible) override {
        if (visible) {
            EnsureBuilt();
        }
        Base::setVisible(visible);
    }

  protected:
    QWidget* lazyWindow() override { return this; }
};

// Builds the controls of a window now if it builds them lazily.
void EnsureControlsBuilt(QWidget* window);

// The controls of one page of a window, built when the page is first shown
// or when one of them is first used (through a LazyControl). The page widget
// itself, with its tab, exists from the start.
class PageControls {
  public:
    // The page widget and the function that builds its controls.
    void setBuilder(QWidget* page, std::function<void()> build);
    void EnsureBuilt();
    bool Built() const { return built_; }

  private:
    QWidget* page_ = nullptr;
    std::function<void()> build_;
    bool built_ = false;
};

// A page widget whose controls are built before it is first shown.
class TLazyPage : public QWidget {
    Q_OBJECT
  public:
    TLazyPage(PageControls& controls, QWidget* parent = nullptr)
        : QWidget(parent), controls_(controls) {}
    void setVisible(bool visible) override {
        if (visible) {
            controls_.EnsureBuilt();
        }
        QWidget::setVisible(visible);
    }

  private:
    PageControls& controls_;
};

// A window's pointer to a control of a lazily built page. Reading it builds
// the page first, so code that uses the control needs no extra step; code
// on the start-up path asks Built() of the page instead of reading it.
template <class T>
class LazyControl {
  public:
    explicit LazyControl(PageControls& page) : page_(&page) {}
    // A copy (as in a list of controls) is a use: it builds the page.
    LazyControl(const LazyControl& other) : page_(other.page_), control_(other.get()) {}
    LazyControl& operator=(const LazyControl&) = delete;
    LazyControl& operator=(T* control) {
        control_ = control;
        return *this;
    }
    T* get() const {
        page_->EnsureBuilt();
        return control_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

  private:
    PageControls* page_;
    T* control_ = nullptr;
};

// Creates a control as a child of parent with its objectName set.
template <class T, class... Args>
T* MakeControl(QWidget* parent, const char* name, Args&&... args) {
    T* c = new T(std::forward<Args>(args)..., parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// A flat button with a picture. With a group index of 0 it is a plain
// button. With a group index > 0 it stays down after a click; pressing a
// button releases the others of its group (same parent, same index); with
// AllowAllUp a click on the button that is down releases it.
class TSpeedButton : public QToolButton {
    Q_OBJECT
  public:
    explicit TSpeedButton(QWidget* parent = nullptr);
    void setGroupIndex(int index);
    int GroupIndex() const { return groupIndex_; }
    void setAllowAllUp(bool allow) { allowAllUp_ = allow; }
    bool AllowAllUp() const { return allowAllUp_; }
    // Sets the down state as the program does: no click handler runs.
    void setDown(bool down);
    void setCaption(const QString& caption);
    void setHint(const QString& hint) { SetHint(this, hint); }
    // Makes the button a toggle of its own: group index unique, all may be up.
    void makeToggle();

  protected:
    void nextCheckState() override;

  private:
    void releaseOthers();
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
};

class TLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TLabel(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

  private:
    QString caption_;
};

// A title with a three-dimensional look: the text raised over its shadow.
class TLabel3D : public QWidget {
    Q_OBJECT
  public:
    explicit TLabel3D(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString caption_;
};

class TButton : public QPushButton {
    Q_OBJECT
  public:
    explicit TButton(const QString& caption = QString(), QWidget* parent = nullptr);
    void setHint(const QString& hint) { SetHint(this, hint); }
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit TCheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
};

// The row of a dialog's buttons "&OK" (Button1, the default button) and
// "&Abbruch" (Button2), right-aligned, added to the layout; the dialog gets
// a fixed size.
void MakeOkCancelRow(QDialog* dialog, QBoxLayout* layout, TButton*& ok, TButton*& cancel);

// The four check boxes for "&", "<", ">" and the double quote of the dialogs
// that ask for entity options, named CheckBoxN to CheckBoxN+3 and added to
// the layout.
std::array<TCheckBox*, 4> MakeEntityOptionBoxes(QWidget* parent, QLayout* layout, int firstNumber);

class TRadioButton : public QRadioButton {
    Q_OBJECT
  public:
    explicit TRadioButton(const QString& caption = QString(), QWidget* parent = nullptr);
};

class TEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TEdit(QWidget* parent = nullptr);
    void setHint(const QString& hint) { SetHint(this, hint); }

  signals:
    void keyReleased(QKeyEvent* e);

  protected:
    void keyReleaseEvent(QKeyEvent* e) override;
};

// A multi-line text with a line list. Adding a line appends it as the last
// line; the text of the memo is each line followed by CR LF.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TMemo(QWidget* parent = nullptr);
    void LinesAdd(const QString& line);
    void LinesClear();
    int LineCount() const { return static_cast<int>(lines_.size()); }
    QString Line(int i) const { return lines_.at(i); }
    const QStringList& Lines() const { return lines_; }
    // Replaces all lines; CR LF, CR and LF separate them.
    void setLinesText(const QString& text);
    QString Text() const;

  private:
    void resyncFromView();
    QStringList lines_;
    bool updating_ = false;
};

// A combo box with the item list, an item index (-1: none) and a text. An
// editable one takes any typed text.
class TComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit TComboBox(bool editable = true, QWidget* parent = nullptr);
    void setText(const QString& text);
    void setItems(const QStringList& items);
    QStringList Items() const;
    // No item selected and an empty text.
    void clearSelection();
    void setHint(const QString& hint) { SetHint(this, hint); }
};

class TListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit TListBox(QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    QStringList Items() const;
};

// A group of radio buttons with one item index.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit TRadioGroup(const QString& caption = QString(), QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    int ItemIndex() const;
    void setItemIndex(int index);
    QString ItemText() const;

  signals:
    void clicked(int index);

  private:
    std::vector<QRadioButton*> buttons_;
};

class TSpinEdit : public QSpinBox {
    Q_OBJECT
  public:
    explicit TSpinEdit(QWidget* parent = nullptr);
};

// A grid of text cells addressed as (column, row); the first FixedRows rows
// are the header rows.
class TStringGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit TStringGrid(QWidget* parent = nullptr);
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString& text);
};

// Pages addressed by name; one page shown at a time.
class TNotebook : public QStackedWidget {
    Q_OBJECT
  public:
    explicit TNotebook(QWidget* parent = nullptr);
    QWidget* addPage(const QString& name);
    QString ActivePage() const;
    void setActivePage(const QString& name);
    QWidget* page(const QString& name) const;

  private:
    QStringList names_;
};

// Pages with tabs. A page the user picks emits pageChangedByUser; a page the
// program selects with setActivePageIndex does not.
class TPageControl : public QTabWidget {
    Q_OBJECT
  public:
    explicit TPageControl(QWidget* parent = nullptr);
    void setActivePageIndex(int index);
    void setActivePage(QWidget* page);

  signals:
    void pageChangedByUser(int index);

  private:
    bool programmatic_ = false;
};

// Status bar with text panels, each centred; the last takes the rest.
class TStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    explicit TStatusBar(QWidget* parent = nullptr);
    // Adds a panel; width 0 means: the rest of the bar.
    void addPanel(int width);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int i) const;
    void setPanelText(int i, const QString& text);

  private:
    std::vector<QLabel*> panels_;
};

// The small search animation of the message log: a magnifier passing over a
// file (FindFile) or a folder (FindFolder), frames 0 to 23, looping.
class TAnimate : public QWidget {
    Q_OBJECT
  public:
    enum CommonAVI { aviFindFile, aviFindFolder };
    explicit TAnimate(QWidget* parent = nullptr);
    void setCommonAVI(CommonAVI avi);
    CommonAVI CommonAvi() const { return avi_; }
    bool Active() const { return timer_.isActive(); }
    void setActive(bool active);
    int Frame() const { return frame_; }
    static constexpr int StopFrame = 23;
    QSize sizeHint() const override { return {80, 60}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    CommonAVI avi_ = aviFindFile;
    int frame_ = 0;
    QTimer timer_;
};
