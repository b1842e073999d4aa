/*
 * Wraps the application's style so that the two tool-bar extension pictures are created when first
 * needed instead of when the style is asked for them. The style's standardIcon returns an icon
 * whose engine holds a function; the first drawing or size query runs it, and the engine then
 * passes requests on to the resulting icon. Other standard pictures come straight from the wrapped
 * style.
 */
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <functional>

namespace {

// An icon whose pictures are made when one is first asked for.
class DeferredIconEngine : public QIconEngine {
  public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Answered without making the icon, so a mere null check does not trigger the work. It stays
    // false even if make_ returns a null icon.
    bool isNull() override { return false; }
    QIconEngine* clone() const override {
        // A copy of a finished engine reuses its icon; a copy of an unfinished one will run make_
        // for itself.
        auto* copy = new DeferredIconEngine(make_);
        copy->icon_ = icon_;
        copy->made_ = made_;
        return copy;
    }

  private:
    const QIcon& icon() {
        // A separate flag is needed because icon_.isNull() could not tell "not made yet" from
        // "made, but null", and make_ would run again on each request.
        if (!made_) {
            icon_ = make_();
            made_ = true;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
    bool made_ = false;
};

class ProgramStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton) {
            return QProxyStyle::standardIcon(which, option, widget);
        }
        // The option and the widget are read when the picture is made; of
        // the option only the layout direction matters for these pictures.
        const bool withOption = option != nullptr;
        QStyleOption copy;
        if (withOption) {
            // The caller's option may be gone when the function runs, so its base fields are
            // copied, not its address.
            copy = *option;
        }
        QPointer<const QWidget> owner(widget);
        // Both pointers turn null if their object is destroyed first: without the widget the
        // picture is still made, without the base style the icon is empty.
        QPointer<QStyle> base(baseStyle());
        return QIcon(new DeferredIconEngine([which, withOption, copy, owner, base] {
            return base ? base->standardIcon(which, withOption ? &copy : nullptr, owner.data())
                        : QIcon();
        }));
    }
};

}  // namespace

QStyle* MakeProgramStyle(QStyle* base) {
    return new ProgramStyle(base);
}

void InstallProgramStyle(QApplication& app) {
    Q_UNUSED(app);
    // QProxyStyle takes ownership of the current style, which must live on beneath the new one. A
    // second call would add another wrapper around the first.
    QApplication::setStyle(MakeProgramStyle(QApplication::style()));
}
