// The application's appearance: light, dark, or whatever the system gives. Qt 6.4 cannot ask the
// platform for a colour scheme, so the light and dark appearances are palettes set on the application,
// and following the system puts back the palette the application had before the first of them. Setting
// the application palette tells every widget (a palette change event), as a change of appearance does.
#pragma once

class QPalette;

namespace NativeAppearance {
enum class Name { System, Light, Dark };

void setApplicationAppearance(Name name);
// The dark palette set for Name::Dark.
QPalette darkPalette();
} // namespace NativeAppearance
