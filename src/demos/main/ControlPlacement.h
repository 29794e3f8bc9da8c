// The main demonstration's layouts (the window's and the options panel's) place their controls alike:
// named, at a place given as left, top, width, height and tab index.
#pragma once

#include "DesktopCheckBox.h"
#include "DesktopLabel.h"

#include <QString>

namespace ControlPlacement {

struct Place {
    int left, top, width, height, tabIndex;
};

template <typename C> C* placed(C* control, const char* name, Place place)
{
    control->setObjectName(QLatin1String(name));
    control->Left(place.left);
    control->Top(place.top);
    control->Width(place.width);
    control->Height(place.height);
    control->TabIndex(place.tabIndex);
    return control;
}

inline DesktopCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, Place place)
{
    auto* c = placed(new DesktopCheckBox(parent), name, place);
    c->Caption(QString::fromUtf8(caption));
    return c;
}

// Black text, as the layouts' labels all have.
inline DesktopLabel* label(QWidget* parent, const char* name, const char* text, Place place, bool multiline = false)
{
    auto* l = placed(new DesktopLabel(parent), name, place);
    l->TextColor(Colors::Black);
    l->Text(QString::fromUtf8(text));
    l->Multiline(multiline);
    return l;
}

} // namespace ControlPlacement
