/*
 * Holds what the text controls share: colours, alignment, and a key filter that runs before the
 * inner widget sees a key. A subclass makes its Qt widget and passes it to adoptTextWidget before
 * any colour is set, because the colour setters write to inner(). It reports changes of its text
 * through raiseTextChanged, which runs the handlers inside guarded.
 */
#include "DesktopTextControl.h"

#include "DesktopMenuBar.h"
#include "Guard.h"

#include <QKeyEvent>

Qt::Alignment horizontalAlignment(int textAlignment)
{
    switch (textAlignment) {
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    // Not only 0 and 1 but any unknown number aligns left.
    default:
        return Qt::AlignLeft;
    }
}

DesktopTextControl::DesktopTextControl(QWidget* parent)
    : TextStyledControl(parent)
{
    AllowTabs(false);
}

DesktopTextControl::~DesktopTextControl() = default;

void DesktopTextControl::adoptTextWidget(QWidget* widget)
{
    adoptInner(widget);
    widget->setFocusPolicy(Qt::StrongFocus);
}

void DesktopTextControl::TextAlignment(int value)
{
    mTextAlignment = value;
    applyAlignment(horizontalAlignment(value));
}

void DesktopTextControl::TextColor(Color value)
{
    mTextColor = value;
    // Changing one role in a copy of the current palette keeps the colour set by BackgroundColor.
    QPalette palette = inner()->palette();
    palette.setColor(QPalette::Text, value.toQColor());
    inner()->setPalette(palette);
}

void DesktopTextControl::BackgroundColor(Color value)
{
    mBackgroundColor = value;
    QPalette palette = inner()->palette();
    palette.setColor(QPalette::Base, value.toQColor());
    inner()->setPalette(palette);
}

void DesktopTextControl::raiseTextChanged()
{
    guarded([this] { TextChanged(); });
}

bool DesktopTextControl::filterInnerEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return TextStyledControl::filterInnerEvent(event);
    auto* key = static_cast<QKeyEvent*>(event);
    static const std::pair<QKeySequence::StandardKey, const char*> editKeys[] = {
        { QKeySequence::Cut, "EditCut" },
        { QKeySequence::Copy, "EditCopy" },
        { QKeySequence::Paste, "EditPaste" },
        { QKeySequence::SelectAll, "EditSelectAll" },
        { QKeySequence::Undo, "EditUndo" },
    };
    for (const auto& [keys, name] : editKeys) {
        // Without a handler on this control the key is not taken here and goes on to the base
        // filter below.
        if (key->matches(keys) && menuHandler(QLatin1String(name))) {
            runMenuCommand(QLatin1String(name), window());
            return true;
        }
    }
    const bool tab = key->key() == Qt::Key_Tab
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (!tab || !AllowTabs())
        return TextStyledControl::filterInnerEvent(event);
    // KeyDown comes first; the tab is typed only if no handler took the key and the text may be
    // changed.
    if (!raiseKeyDown(key) && !ReadOnly())
        SelectedText(QStringLiteral("\t"));
    // Taken in either case, or the inner widget would act on the same Tab as well.
    return true;
}

#include "moc_DesktopTextControl.cpp"
