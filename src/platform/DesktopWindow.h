// The framework's window, and the container that embeds controls in a window or another container. Both are
// controls too (DesktopUIControl.h): Opening, Closing, the input events and the properties are theirs.
//
// DesktopWindow: a top-level window (or, given a parent, a window of its own over that parent).
//   Title, Show, Hide, Close (Closing for the window, then for its controls, outer ones first)
//   MouseX/MouseY     the pointer relative to the window, from the seam of Input.h
//   Focus             the control that holds the keyboard focus (or contains the widget that does), or Nil
// MouseXIn, MouseYIn and FocusIn answer the same of any Qt window, for a control placed in one.
//   ScaleFactor       device pixels per point
//   BitmapForCaching(width, height)   a picture of that many points backed at ScaleFactor
//
// DesktopContainer: a window's worth of controls placed inside a parent like a control.
//   EmbedWithin(parent, left, top, width, height)   width and height below 0 keep the container's own
#pragma once

#include "DesktopUIControl.h"

#include <memory>

class Picture;

class DesktopWindow : public DesktopUIControl {
    Q_OBJECT
public:
    explicit DesktopWindow(QWidget* parent = nullptr);
    ~DesktopWindow() override;

    QString Title() const { return windowTitle(); }
    void Title(const QString& value) { setWindowTitle(value); }
    void Show();
    void Hide() { hide(); }
    void Close() { close(); }
    int MouseX() const;
    int MouseY() const;
    DesktopUIControl* Focus() const { return FocusIn(this); }
    static int MouseXIn(const QWidget* window);
    static int MouseYIn(const QWidget* window);
    static DesktopUIControl* FocusIn(const QWidget* window);
    double ScaleFactor() const { return devicePixelRatioF(); }
    std::shared_ptr<Picture> BitmapForCaching(int width, int height) const;

protected:
    DesktopWindow(QWidget* parent, Qt::WindowFlags flags);
};

class DesktopContainer : public DesktopWindow {
    Q_OBJECT
public:
    explicit DesktopContainer(QWidget* parent = nullptr);
    ~DesktopContainer() override;

    void EmbedWithin(QWidget* parent, int left, int top, int width = -1, int height = -1);
};
