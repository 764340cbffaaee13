#pragma once
// Controls the form definition uses beyond the stock widgets.
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>

// A tab control whose tabs have the size and caption font that each page asks
// for with the dynamic properties TabWidth, TabHeight and TabFontSize (pixels;
// a missing or zero font size keeps the style's font). A caption that needs
// more room than its width, as under a large desktop font, widens its tab.
// It draws no frame around the pages, so a page fills the control below the
// tab strip.
class TTabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TTabControl(QWidget* parent = nullptr);
};

class TTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TTabBar(QTabWidget* owner);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;

private:
    QFont CaptionFont(int index) const;

    QTabWidget* owner_;
};

namespace platform {

// A transparent square pixmap of `logical` device-independent pixels drawn at
// the device pixel ratio dpr, so pictures painted into it in logical
// coordinates stay crisp on a HiDPI screen.
QPixmap BlankPicture(int logical, qreal dpr);
// The arrow picture of the conversion buttons: a black triangle pointing
// right on a transparent ground, 21 x 21 logical pixels.
QPixmap ArrowPicture(qreal dpr = 1.0);
// Shows the arrow picture in an image that lies on a button, letting the
// button take the clicks.
void ShowArrowPicture(QLabel* image);

// A font of the application's family at the given pixel size.
QFont FontOfSize(int pixels);

}  // namespace platform
