// The grid's own words, looked up in the application's translations under the context "Tabulon" (the
// keys "Tabulon.kHide" and "Tabulon.kShow" are context "Tabulon", texts "kHide" and "kShow"), with the
// base text where no translation exists.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace TarvoTabulon {

inline QString tabulonText(const char* key, const char* base)
{
    const QString text = QCoreApplication::translate("Tabulon", key);
    return text == QLatin1String(key) ? QString::fromLatin1(base) : text;
}

// The labels of a group row's link that hides its rows, and shows them again.
inline QString localizedHideText()
{
    return tabulonText("kHide", "Hide");
}
inline QString localizedShowText()
{
    return tabulonText("kShow", "Show");
}

} // namespace TarvoTabulon
