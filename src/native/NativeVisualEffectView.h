// A stand-in for the platform's vibrancy view: a widget placed behind other widgets (or in front of
// them, for a title-bar strip) through which the window's own colour shows where a control paints its
// background clear.
//
// The platform blurs whatever lies behind such a view. Qt has no blur-behind, so nothing is blurred
// here: the view fills itself with its palette's window colour at a fixed opacity. Its material and
// blending mode are kept and answered as the platform's are; they do not change the fill.
//
// Like a native view it follows its superview's size by its autoresizing mask, in the platform's terms:
// the flexible parts of an axis (the margin before, the size, the margin after) share a change of the
// superview's size in proportion to their extents. It never takes the pointer.
#pragma once

#include "Geometry.h"

#include <QPointer>
#include <QWidget>

class NativeVisualEffectView : public QWidget {
    Q_OBJECT
public:
    // The platform's autoresizing bits, named for top-down coordinates.
    enum AutoresizingMask {
        NotSizable = 0,
        FlexibleLeftMargin = 1,
        WidthSizable = 2,
        FlexibleRightMargin = 4,
        FlexibleBottomMargin = 8,
        HeightSizable = 16,
        FlexibleTopMargin = 32,
    };
    enum class Position { Below, Above };

    // The share of the window colour in the fill.
    static constexpr double fillOpacity = 0.8;

    explicit NativeVisualEffectView(const Rect& frame);
    ~NativeVisualEffectView() override;

    // In the superview's pixels.
    Rect frame() const { return mFrame; }
    void setFrame(const Rect& frame);
    qint64 material() const { return mMaterial; }
    void setMaterial(qint64 material);
    // 0 blends with what lies behind the window, 1 with the window's content.
    int blendingMode() const { return mBlendingMode; }
    void setBlendingMode(int mode) { mBlendingMode = mode; }
    int autoresizingMask() const { return mAutoresizingMask; }
    void setAutoresizingMask(int mask) { mAutoresizingMask = mask; }

    // Makes the view a subview of superview, shown, behind (Below) or in front of (Above) the sibling
    // relativeTo, or of every other subview when relativeTo is null.
    void addToSuperview(QWidget* superview, Position position, QWidget* relativeTo);
    // Keeps the frame of that sibling as it moves and resizes (whatever moves it: its locks, a layout,
    // the window's menu bar arriving), in place of the autoresizing mask.
    void followFrameOf(QWidget* sibling);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followSuperviewResize(const QSize& oldSize, const QSize& newSize);

    Rect mFrame;
    QPointer<QWidget> mFollowed;
    QSize mSuperviewSize; // as last seen, to measure its next resize
    qint64 mMaterial = 0;
    int mBlendingMode = 0;
    int mAutoresizingMask = NotSizable;
};
