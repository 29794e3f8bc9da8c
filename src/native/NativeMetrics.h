// Measures of the platform's table header, through the style the way a table view lays its header
// sections out.
#pragma once

class QWidget;

namespace NativeMetrics {
// The size of a table header's titles, in the framework's units.
double tableHeaderFontSize();
// The height of a standard table header for a table in widget, in widget's style.
int tableHeaderHeight(const QWidget& widget);
} // namespace NativeMetrics
