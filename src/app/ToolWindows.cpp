/*
 * Ties a window's visibility to its flag in the shared state and its toggle button. Opening sets
 * both directly in show(), while closing only asks: close() sends a close event, and eventFilter()
 * updates flag and button once the window has accepted it. A window that was not registered with
 * add() is ignored.
 */
#include "app/ToolWindows.h"

#include <QCloseEvent>
#include <QWidget>

#include "platform/Controls.h"

ToolWindows::ToolWindows(MainState& state, QObject* parent) : QObject(parent), state_(state) {}

void ToolWindows::add(Binding binding) {
    binding.window->installEventFilter(this);
    bindings_.push_back(std::move(binding));
}

// The pointer leads into the vector, so a later add() may invalidate it.
ToolWindows::Binding* ToolWindows::find(const QObject* window) {
    for (Binding& b : bindings_) {
        if (b.window == window) {
            return &b;
        }
    }
    return nullptr;
}

const ToolWindows::Binding* ToolWindows::find(const QObject* window) const {
    return const_cast<ToolWindows*>(this)->find(window);
}

bool ToolWindows::isShown(QWidget* window) const {
    const Binding* b = find(window);
    return b != nullptr && state_.*(b->flag) != 0;
}

void ToolWindows::toggle(QWidget* window) {
    if (isShown(window)) {
        window->close();
    } else {
        show(window);
    }
}

void ToolWindows::show(QWidget* window) {
    Binding* b = find(window);
    if (b == nullptr) {
        return;
    }
    if (b->beforeShow) {
        b->beforeShow();
    }
    window->show();
    state_.*(b->flag) = 1;
    b->toggle()->setDown(true);
}

void ToolWindows::pageChanged(bool editorPage) {
    for (Binding& b : bindings_) {
        // A ComesWithEditor window is closed here too, so its before-show step runs again when the
        // second loop reopens it.
        if (b.pageChange != Stays && state_.*(b.flag) == 1) {
            b.window->close();
        }
    }
    if (!editorPage) {
        return;
    }
    for (Binding& b : bindings_) {
        if (b.pageChange == ComesWithEditor) {
            show(b.window);
        }
    }
}

void ToolWindows::closeShown() {
    for (Binding& b : bindings_) {
        if (state_.*(b.flag) == 1) {
            b.window->close();
        }
    }
}

bool ToolWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Close) {
        return QObject::eventFilter(watched, event);
    }
    Binding* b = find(watched);
    if (b == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    // The window's own close handler decides first; the flag and the toggle
    // follow only a close that it accepted.
    watched->event(event);
    if (event->isAccepted()) {
        state_.*(b->flag) = 0;
        b->toggle()->setDown(false);
    }
    // The handler has already run through the direct event() call; returning false would deliver
    // the same close to the window a second time.
    return true;
}
