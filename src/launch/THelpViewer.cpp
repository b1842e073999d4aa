/*
 * Displays the built-in help pages in a small browser window with history. A request names a topic
 * by context number or id, or asks for the contents; TopicUrl looks it up in the table of Topics
 * and ShowTopic loads the page and brings the window forward. HelpContextFor supplies the context
 * number for F1 by searching upward from a control. The main window creates one viewer on first
 * use and keeps it as its child.
 */
#include "launch/THelpViewer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Controls.h"

// The help pages are resources of the program's library: register them
// before the first page is shown.
static void InitHelpResources() {
    static bool done = false;
    if (!done) {
        // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside the
        // unnamed one below.
        Q_INIT_RESOURCE(help);
        done = true;
    }
}

namespace {

const QString kContents = QStringLiteral("topic_inhalt");

}  // namespace

// The first entry has to stay the contents page, since TopicUrl falls back to it. The numbers are
// the values of the "helpContext" property, and each id serves both as jump target and as anchor
// in its page.
const std::vector<HelpTopic>& THelpViewer::Topics() {
    static const std::vector<HelpTopic> topics = {
        {0, kContents, QStringLiteral("inhalt.html")},
        {1, QStringLiteral("topic_hauptfenster"), QStringLiteral("hauptfenster.html")},
        {2, QStringLiteral("topic_konvertiere"), QStringLiteral("konvertiere.html")},
        {3, QStringLiteral("topic_htmlarzt"), QStringLiteral("htmlarzt.html")},
        {4, QStringLiteral("topic_txt2html"), QStringLiteral("txt2html.html")},
        {5, QStringLiteral("topic_editor"), QStringLiteral("editor.html")},
        {6, QStringLiteral("topic_gatmail"), QStringLiteral("gatmail.html")},
        {7, QStringLiteral("topic_gatlinks"), QStringLiteral("gatlinks.html")},
        {8, QStringLiteral("topic_projektmanager"), QStringLiteral("projektmanager.html")},
        {9, QStringLiteral("topic_tagassistent"), QStringLiteral("tagassistent.html")},
        {10, QStringLiteral("topic_quicktags"), QStringLiteral("quicktags.html")},
        {11, QStringLiteral("topic_scriptbaustein"), QStringLiteral("scriptbaustein.html")},
        {12, QStringLiteral("topic_javascript"), QStringLiteral("javascript.html")},
    };
    return topics;
}

// Context 3 gives qrc:/help/htmlarzt.html#topic_htmlarzt. A number or id that is not in the table
// gives the contents page, so there is a page for every request.
QUrl THelpViewer::TopicUrl(const HelpRequest& request) {
    const HelpTopic* found = &Topics().front();
    for (const HelpTopic& t : Topics()) {
        bool match = false;
        switch (request.kind) {
            case HelpRequest::Kind::Contents:
                // No entry matches, which leaves the contents page chosen above.
                break;
            case HelpRequest::Kind::JumpId:
                match = t.id == request.topicId;
                break;
            case HelpRequest::Kind::Context:
                // 0 means "no number", as in HelpContextFor, so it is kept out of the comparison.
                match = t.context != 0 && t.context == request.context;
                break;
        }
        if (match) {
            found = &t;
            break;
        }
    }
    QUrl url(QStringLiteral("qrc:/help/") + found->page);
    url.setFragment(found->id);
    return url;
}

// Qt::Window makes it a separate window, while the parent still owns it and can find it among its
// children.
THelpViewer::THelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    InitHelpResources();
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Ostrel Quillora Pro - Hilfe"));
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Adds each button to the bar as it is made, so the order of the calls is the order from left
    // to right.
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    ContentsButton = button("ContentsButton", QStringLiteral("&Inhalt"));
    BackButton = button("BackButton", QStringLiteral("&Zurück"));
    ForwardButton = button("ForwardButton", QStringLiteral("&Vor"));
    bar->addStretch(1);
    column->addLayout(bar);
    Browser1 = new QTextBrowser(this);
    Browser1->setObjectName(QStringLiteral("Browser1"));
    Browser1->setOpenLinks(true);
    // Links between the help pages open in this window; none are passed on to the system's
    // browser.
    Browser1->setOpenExternalLinks(false);
    column->addWidget(Browser1, 1);
    // There is no history yet. From here on the two signals connected below switch the buttons.
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    connect(ContentsButton, &QToolButton::clicked, this, &THelpViewer::ShowContents);
    connect(BackButton, &QToolButton::clicked, Browser1, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser1, &QTextBrowser::forward);
    connect(Browser1, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(Browser1, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
    // Alt+Left and Alt+Right as in every browser.
    auto* back = new QAction(this);
    back->setShortcut(QKeySequence::Back);
    connect(back, &QAction::triggered, Browser1, &QTextBrowser::backward);
    // A shortcut works once its action belongs to a widget; here it is active while the viewer is
    // the active window.
    addAction(back);
    auto* forward = new QAction(this);
    forward->setShortcut(QKeySequence::Forward);
    connect(forward, &QAction::triggered, Browser1, &QTextBrowser::forward);
    addAction(forward);
    resize(640, 560);
    // First placed beside the main window's right edge, under its tool
    // bars, as the tool windows are; not over the menu in the screen's corner.
    if (parent != nullptr) {
        PlaceWhenFirstShown(this, [](const QWidget& w) {
            const QRect r = w.parentWidget()->geometry();
            // With a main window from x 100 to 1099 and its top at 50, a viewer 640 wide goes to
            // 1099 - 640 - 24 = 435, 180. If the main window is too narrow for that, the left
            // edges line up.
            return QPoint(qMax(r.left(), r.right() - w.width() - 24), r.top() + 130);
        });
    }
}

void THelpViewer::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not close on Escape by itself as a dialog does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void THelpViewer::ShowTopic(const HelpRequest& request) {
    QUrl url = TopicUrl(request);
    // The same page again adds no step to the history.
    if (Browser1->source() != url) {
        Browser1->setSource(url);
    }
    if (!isVisible()) {
        show();
    }
    // An open viewer may lie behind other windows, and show() would not bring it forward.
    raise();
    activateWindow();
}

void THelpViewer::ShowContents() {
    HelpRequest r;
    r.kind = HelpRequest::Kind::Contents;
    ShowTopic(r);
}

// Returns the nearest positive number on the way from w up to its window, or 0 if there is none or
// w is null. A missing property makes toInt() report failure and the search goes on.
int HelpContextFor(QWidget* w) {
    for (; w != nullptr; w = w->parentWidget()) {
        bool ok = false;
        int context = w->property("helpContext").toInt(&ok);
        if (ok && context > 0) {
            return context;
        }
        // Tested after the window's own number was read. Stopping here keeps a dialog without a
        // number from taking over the 1 of the main window that is its parent.
        if (w->isWindow()) {
            break;
        }
    }
    return 0;
}
