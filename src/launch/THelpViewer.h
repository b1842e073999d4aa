#pragma once
// The program's help window: the German help pages compiled into the
// program, with back, forward and the contents.

#include <QString>
#include <QUrl>
#include <QWidget>
#include <vector>

#include "platform/Platform.h"

class QKeyEvent;
class QTextBrowser;
class QToolButton;

// One help topic: its context number (0 for the contents), its jump id and
// its page among the compiled-in help pages.
struct HelpTopic {
    int context;
    QString id;
    QString page;
};

class THelpViewer : public QWidget {
    Q_OBJECT
  public:
    explicit THelpViewer(QWidget* parent = nullptr);

    // Every topic, the contents first.
    static const std::vector<HelpTopic>& Topics();
    // The page of a help request: the contents, the topic with the jump id,
    // or the topic of the context number; the contents for a jump id or a
    // number without a topic.
    static QUrl TopicUrl(const HelpRequest& request);

    // Shows the window with the topic of the request.
    void ShowTopic(const HelpRequest& request);
    void ShowContents();

    QTextBrowser* Browser1;
    QToolButton* ContentsButton;
    QToolButton* BackButton;
    QToolButton* ForwardButton;

  protected:
    // Escape closes the window.
    void keyPressEvent(QKeyEvent* event) override;
};

// The help context of a control for F1: its own "helpContext" number, else
// that of the nearest control around it in the same window, the window's
// included; 0 when none has one.
int HelpContextFor(QWidget* w);
