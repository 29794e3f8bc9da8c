// The framework's vector shapes, drawn by Graphics::DrawObject(shape, x, y). Identity objects: hold them
// through std::shared_ptr.
//
//   Object2D     X, Y (the shape's origin, added to DrawObject's point), Rotation (radians, about the
//   origin),
//                Scale (about the origin), FillColor, FillOpacity and BorderOpacity (0-100), BorderColor,
//                BorderWidth. Defaults: black, fill and border opacity 100, border width 1, scale 1.
//   FigureShape  a closed figure of the segments added by AddLine(x1, y1, x2, y2), relative to the origin
//   RectShape    Width x Height centred on its origin
//   Group2D      AddObject, Count, ObjectAt: shapes drawn in order, relative to the group's origin
#pragma once

#include "Color.h"

#include <memory>
#include <vector>

class QPainter;
class QPainterPath;

class Object2D {
public:
    Object2D();
    virtual ~Object2D();
    Object2D(const Object2D&) = delete;
    Object2D& operator=(const Object2D&) = delete;

    double X() const { return mX; }
    void X(double value) { mX = value; }
    double Y() const { return mY; }
    void Y(double value) { mY = value; }
    double Rotation() const { return mRotation; }
    void Rotation(double radians) { mRotation = radians; }
    double Scale() const { return mScale; }
    void Scale(double value) { mScale = value; }
    Color FillColor() const { return mFillColor; }
    void FillColor(Color value) { mFillColor = value; }
    double FillOpacity() const { return mFillOpacity; }
    void FillOpacity(double percent);
    Color BorderColor() const { return mBorderColor; }
    void BorderColor(Color value) { mBorderColor = value; }
    double BorderOpacity() const { return mBorderOpacity; }
    void BorderOpacity(double percent);
    double BorderWidth() const { return mBorderWidth; }
    void BorderWidth(double value) { mBorderWidth = value; }

    // Draws with the painter's origin at the point the shape is drawn at.
    void drawInto(QPainter& painter) const;

protected:
    // The outline in the shape's own coordinates.
    virtual const QPainterPath* outline() const = 0;
    virtual void drawChildren(QPainter&) const { }

private:
    double mX = 0;
    double mY = 0;
    double mRotation = 0;
    double mScale = 1;
    Color mFillColor = Colors::Black;
    double mFillOpacity = 100;
    Color mBorderColor = Colors::Black;
    double mBorderOpacity = 100;
    double mBorderWidth = 1;
};

class FigureShape : public Object2D {
public:
    FigureShape();
    ~FigureShape() override;
    void AddLine(double x1, double y1, double x2, double y2);

protected:
    const QPainterPath* outline() const override { return mPath.get(); }

private:
    std::unique_ptr<QPainterPath> mPath;
};

class RectShape : public Object2D {
public:
    RectShape();
    ~RectShape() override;
    double Width() const { return mWidth; }
    void Width(double value);
    double Height() const { return mHeight; }
    void Height(double value);

protected:
    const QPainterPath* outline() const override { return mPath.get(); }

private:
    void rebuild();
    double mWidth = 0;
    double mHeight = 0;
    std::unique_ptr<QPainterPath> mPath;
};

class Group2D : public Object2D {
public:
    Group2D();
    ~Group2D() override;
    void AddObject(std::shared_ptr<Object2D> object);
    int Count() const { return int(mObjects.size()); }
    std::shared_ptr<Object2D> ObjectAt(int index) const;

protected:
    const QPainterPath* outline() const override { return nullptr; }
    void drawChildren(QPainter& painter) const override;

private:
    std::vector<std::shared_ptr<Object2D>> mObjects;
};
