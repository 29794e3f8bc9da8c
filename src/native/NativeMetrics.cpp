#include "NativeMetrics.h"

#include "TextShaping.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionHeader>

namespace {
QFont tableHeaderFont()
{
    return QApplication::font("QHeaderView");
}
} // namespace

double NativeMetrics::tableHeaderFontSize()
{
    return fontSizeInUnits(tableHeaderFont());
}

int NativeMetrics::tableHeaderHeight(const QWidget& widget)
{
    QStyleOptionHeader option;
    option.initFrom(&widget);
    option.orientation = Qt::Horizontal;
    option.text = QStringLiteral("X");
    // A header section is measured with its title bold, so that a highlighted title fits too.
    QFont font = tableHeaderFont();
    font.setBold(true);
    option.fontMetrics = QFontMetrics(font);
    return widget.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &widget).height();
}
