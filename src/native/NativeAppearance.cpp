/*
 * Switches the whole application between a dark palette built here, the style's standard palette
 * and the palette it had before. The first switch away from the system stores the palette in
 * force; later switches leave that copy alone, and a return to the system puts it back and empties
 * the store.
 */
#include "NativeAppearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <optional>

namespace {
// The palette the application had before an appearance of our own replaced it.
std::optional<QPalette>& systemPalette()
{
    static std::optional<QPalette> palette;
    return palette;
}
} // namespace

QPalette NativeAppearance::darkPalette()
{
    QPalette p;
    const QColor window(45, 45, 45), base(30, 30, 30), text(230, 230, 230), disabled(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(70, 70, 70));
    p.setColor(QPalette::Midlight, QColor(60, 60, 60));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(90, 160, 240));
    // setColor without a group writes all three groups, so the disabled greys must come after the
    // general colours or they would be overwritten.
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

void NativeAppearance::setApplicationAppearance(Name name)
{
    // Null without an application object or with one that is not a QApplication; the call then
    // changes nothing.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    std::optional<QPalette>& saved = systemPalette();
    switch (name) {
    case Name::System:
        if (saved) {
            QApplication::setPalette(*saved);
            saved.reset();
        }
        return;
    case Name::Light:
    case Name::Dark:
        // Going from Light to Dark must not save the light palette as the system's.
        if (!saved)
            saved = QApplication::palette();
        QApplication::setPalette(
            name == Name::Dark ? darkPalette() : QApplication::style()->standardPalette());
        return;
    }
}
