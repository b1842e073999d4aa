#pragma once
// The tool windows of the main window and their toggle buttons.
//
// Each tool window is registered once with its toggle button, its flag in
// the main-window state and how a page change of the main window treats it:
//   toggle(w)            shows the window when its flag is 0, else closes it
//   show(w)              runs the window's before-show step (the Tag
//                        assistant collapses), shows it, sets the flag to 1
//                        and presses the toggle
//   every accepted close of a registered window (its own close box or
//   button, the toggle, a page change, program close) sets the flag to 0 and
//   releases the toggle, after the window's own close handler ran
//   pageChanged(editor)  closes every window that a page change closes, then
//                        shows the window that comes up with the editor page
//                        when the editor page is the new page
//   closeShown()         closes every shown window in the order of
//                        registration (the close of the program)

#include <QObject>
#include <functional>
#include <vector>

#include "shell/MainState.h"

class QWidget;
class TSpeedButton;

class ToolWindows : public QObject {
    Q_OBJECT
  public:
    enum PageChange {
        Stays,            // a page change leaves the window as it is
        Closes,           // a page change closes the window
        ComesWithEditor,  // closes, and comes up again with the editor page
    };
    struct Binding {
        QWidget* window = nullptr;
        // The toggle button, asked for when it is pressed or released (the
        // page that holds it may be built later than the window).
        std::function<TSpeedButton*()> toggle;
        int MainState::*flag = nullptr;
        PageChange pageChange = Stays;
        std::function<void()> beforeShow;  // may be empty
    };

    explicit ToolWindows(MainState& state, QObject* parent = nullptr);

    void add(Binding binding);
    void toggle(QWidget* window);
    void show(QWidget* window);
    void pageChanged(bool editorPage);
    void closeShown();
    bool isShown(QWidget* window) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Binding* find(const QObject* window);
    const Binding* find(const QObject* window) const;

    MainState& state_;
    std::vector<Binding> bindings_;
};
