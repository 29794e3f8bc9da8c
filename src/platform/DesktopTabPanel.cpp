/*
 * Keeps a QTabBar and a vector of plain child widgets in step: tab i belongs to mPanels[i], since
 * AddPanel appends to both. A change of the current tab, by click or by code, comes back through
 * currentChanged to showSelected. Panels and frame both take their rectangle from panelRect, which
 * leaves the tab row free at the top.
 */
#include "DesktopTabPanel.h"

#include "Exceptions.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

DesktopTabPanel::DesktopTabPanel(QWidget* parent)
    : TextStyledControl(parent)
    , mTabs(new QTabBar(this))
{
    adoptInner(mTabs);
    mTabs->setDrawBase(false);
    connect(mTabs, &QTabBar::currentChanged, this, [this] { showSelected(); });
}

DesktopTabPanel::~DesktopTabPanel() = default;

// A panel is laid out as soon as it exists, so that controls placed on it land where they belong.
void DesktopTabPanel::AddPanel(const QString& caption)
{
    auto* panel = new QWidget(this);
    panel->setGeometry(panelRect());
    // The first addTab makes its tab current and emits currentChanged at once, so the panel must
    // be in mPanels by then.
    mPanels.push_back(panel);
    mTabs->addTab(caption);
    mTabs->setGeometry(0, 0, width(), mTabs->sizeHint().height());
    for (QWidget* each : mPanels)
        each->setGeometry(panelRect());
    // A later tab does not become current and emits nothing; without this call its panel would
    // appear together with its parent.
    showSelected();
}

int DesktopTabPanel::SelectedPanelIndex() const
{
    return mTabs->currentIndex();
}

void DesktopTabPanel::SelectedPanelIndex(int index)
{
    if (index < 0 || index >= PanelCount())
        throw OutOfBoundsException(QStringLiteral("No panel %1").arg(index));
    mTabs->setCurrentIndex(index);
}

QWidget* DesktopTabPanel::panel(int index) const
{
    if (index < 0 || index >= PanelCount())
        throw OutOfBoundsException(QStringLiteral("No panel %1").arg(index));
    return mPanels[size_t(index)];
}

QRect DesktopTabPanel::panelRect() const
{
    // With a row 30 high, a control 200 high leaves 170 for the panel, and one 20 high leaves 0.
    const int top = mTabs->count() > 0 ? mTabs->sizeHint().height() : 0;
    return QRect(0, top, width(), std::max(0, height() - top));
}

void DesktopTabPanel::showSelected()
{
    const int selected = mTabs->currentIndex();
    for (int i = 0; i < PanelCount(); ++i)
        mPanels[size_t(i)]->setVisible(i == selected);
}

void DesktopTabPanel::resizeEvent(QResizeEvent* event)
{
    TextStyledControl::resizeEvent(event);
    mTabs->setGeometry(0, 0, width(), mTabs->sizeHint().height());
    for (QWidget* panel : mPanels)
        panel->setGeometry(panelRect());
}

void DesktopTabPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = panelRect();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

#include "moc_DesktopTabPanel.cpp"
