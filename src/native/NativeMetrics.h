// Measures of the platform's standard controls: the system font size, and the table header measured
// through the style the way a table view lays its header sections out.
#pragma once

class QWidget;

namespace NativeMetrics {
// The platform's standard font size in points: the application font's.
double systemFontSize();
// The size of a table header's titles, in points.
double tableHeaderFontSize();
// The height of a standard table header for a table in widget, in widget's style.
int tableHeaderHeight(const QWidget& widget);
} // namespace NativeMetrics
