#include "TarvoScrollerClass.h"

#include <algorithm>

void TarvoScrollerClass::Maximum(double value)
{
    mMaximum = value;
    mVisible = value > 0;
    if (!AutoHide)
        Show();
}

void TarvoScrollerClass::Value(double v)
{
    if (v == mValue)
        return;
    mValue = std::max(0.0, std::min(mMaximum, v));
    Show();
    Changed(*this);
}

void TarvoScrollerClass::setValue(double v)
{
    const double c = std::max(0.0, std::min(mMaximum, v));
    if (c == mValue)
        return;
    mValue = c;
    Show();
}

void TarvoScrollerClass::Show()
{
    if (mMaximum <= 0)
        return;
    mVisible = true;
    mOpacity = 80;
}

void TarvoScrollerClass::Hide(bool immediately)
{
    if (immediately) {
        mVisible = false;
        mOpacity = 0;
    }
}
