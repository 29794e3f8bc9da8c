#include "NativeMetrics.h"

#include <QApplication>
#include <QFontInfo>
#include <QStyle>
#include <QStyleOptionHeader>

namespace {
double pointSize(const QFont& font)
{
    // A font given in pixels has no point size of its own.
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

QFont tableHeaderFont()
{
    return QApplication::font("QHeaderView");
}
} // namespace

double NativeMetrics::systemFontSize()
{
    return pointSize(QApplication::font());
}

double NativeMetrics::tableHeaderFontSize()
{
    return pointSize(tableHeaderFont());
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
