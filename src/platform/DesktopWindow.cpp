#include "DesktopWindow.h"

#include "Input.h"
#include "Picture.h"

#include <cmath>

DesktopWindow::DesktopWindow(QWidget* parent)
    : DesktopWindow(parent, Qt::Window)
{
}

DesktopWindow::DesktopWindow(QWidget* parent, Qt::WindowFlags flags)
    : DesktopUIControl(parent, flags)
{
}

DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::Show()
{
    show();
    raise();
    activateWindow();
}

int DesktopWindow::MouseX() const
{
    return MouseXIn(this);
}

int DesktopWindow::MouseY() const
{
    return MouseYIn(this);
}

int DesktopWindow::MouseXIn(const QWidget* window)
{
    return int(std::floor(window->mapFromGlobal(currentInputState().globalPosition).x()));
}

int DesktopWindow::MouseYIn(const QWidget* window)
{
    return int(std::floor(window->mapFromGlobal(currentInputState().globalPosition).y()));
}

DesktopUIControl* DesktopWindow::FocusIn(const QWidget* window)
{
    for (QWidget* w = window->focusWidget(); w && w != window; w = w->parentWidget()) {
        if (auto* control = qobject_cast<DesktopUIControl*>(w))
            return control;
    }
    return nullptr;
}

std::shared_ptr<Picture> DesktopWindow::BitmapForCaching(int width, int height) const
{
    return Picture::atScale(width, height, ScaleFactor());
}

DesktopContainer::DesktopContainer(QWidget* parent)
    : DesktopWindow(parent, Qt::Widget)
{
}

DesktopContainer::~DesktopContainer() = default;

void DesktopContainer::EmbedWithin(QWidget* parent, int left, int top, int width, int height)
{
    resize(width < 0 ? this->width() : width, height < 0 ? this->height() : height);
    setParent(parent);
    move(left, top);
    show();
}
