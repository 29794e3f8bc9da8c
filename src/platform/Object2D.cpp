/*
 * Draws vector shapes by moving the painter into a shape's own coordinates, painting its outline
 * there and then its children. drawInto is the fixed sequence, and the subclasses supply the
 * outline or the children. A group has no outline and calls drawInto on its members, so its
 * position, rotation and scale combine with theirs, while its colours and opacities do not reach
 * them.
 */
#include "Object2D.h"

#include "Exceptions.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

Object2D::Object2D() = default;
Object2D::~Object2D() = default;

void Object2D::FillOpacity(double percent)
{
    mFillOpacity = std::clamp(percent, 0.0, 100.0);
}
void Object2D::BorderOpacity(double percent)
{
    mBorderOpacity = std::clamp(percent, 0.0, 100.0);
}

void Object2D::drawInto(QPainter& painter) const
{
    painter.save();
    painter.translate(mX, mY);
    if (mRotation != 0)
        painter.rotate(mRotation * 180.0 / M_PI);
    // Scaling is the last change to the painter, so it acts first on the points: with X 10, scale
    // 2 and no rotation, local x 3 lands at 16.
    if (mScale != 1)
        painter.scale(mScale, mScale);
    if (const QPainterPath* path = outline(); path && !path->isEmpty()) {
        if (mFillOpacity > 0) {
            QColor fill = mFillColor.toQColor();
            // The opacity multiplies the colour's own alpha: alpha 0.5 at 50 percent gives 0.25.
            fill.setAlphaF(fill.alphaF() * mFillOpacity / 100.0);
            painter.fillPath(*path, fill);
        }
        if (mBorderOpacity > 0 && mBorderWidth > 0) {
            QColor border = mBorderColor.toQColor();
            border.setAlphaF(border.alphaF() * mBorderOpacity / 100.0);
            painter.strokePath(*path, QPen(border, mBorderWidth));
        }
    }
    drawChildren(painter);
    painter.restore();
}

FigureShape::FigureShape()
    : mPath(std::make_unique<QPainterPath>())
{
}

// Defined here because unique_ptr must see the complete QPainterPath, which the header only
// declares.
FigureShape::~FigureShape() = default;

// Segments that continue where the last one ended extend the outline; others start a new part of it.
void FigureShape::AddLine(double x1, double y1, double x2, double y2)
{
    if (mPath->isEmpty() || mPath->currentPosition() != QPointF(x1, y1))
        mPath->moveTo(x1, y1);
    mPath->lineTo(x2, y2);
}

RectShape::RectShape()
    : mPath(std::make_unique<QPainterPath>())
{
}

RectShape::~RectShape() = default;

void RectShape::Width(double value)
{
    mWidth = value;
    rebuild();
}

void RectShape::Height(double value)
{
    mHeight = value;
    rebuild();
}

void RectShape::rebuild()
{
    *mPath = QPainterPath();
    // Width 4 and height 2 span (-2, -1) to (2, 1); if either is zero or negative the path stays
    // empty and nothing is drawn.
    if (mWidth > 0 && mHeight > 0)
        mPath->addRect(QRectF(-mWidth / 2, -mHeight / 2, mWidth, mHeight));
}

Group2D::Group2D() = default;
Group2D::~Group2D() = default;

void Group2D::AddObject(std::shared_ptr<Object2D> object)
{
    // drawChildren calls through the pointers unchecked, so null is refused on entry.
    if (!object)
        throw NilObjectException(QStringLiteral("Group2D.AddObject needs an object"));
    // A group inside itself would make drawChildren recurse without end.
    if (object.get() == this)
        throw InvalidArgumentException(QStringLiteral("A group cannot hold itself"));
    mObjects.push_back(std::move(object));
}

std::shared_ptr<Object2D> Group2D::ObjectAt(int index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("No object at index %1").arg(index));
    return mObjects[size_t(index)];
}

void Group2D::drawChildren(QPainter& painter) const
{
    for (const auto& object : mObjects)
        object->drawInto(painter);
}
