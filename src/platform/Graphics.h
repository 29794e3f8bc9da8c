// The framework's Graphics: drawing in points through one QPainter, on a widget, a Picture, a printer page
// or a PDF document.
//
//   Graphics(QPainter&, width, height)   over a painter someone else began (a widget's paint event)
//   Graphics(QPagedPaintDevice&)          begins its own painter on a printer or PDF writer; units are 1/72
//   in Picture::Graphics()                   a picture's own (Picture.h)
//
// State, each read by a getter and assigned by the setter of the same name: DrawingColor, PenSize,
// FontName ("System" = the application font, "SmallSystem" = its family a point smaller, else a family),
// FontSize (0 = that font's own size), FontUnit, Bold, Italic, Underline, CharacterSpacing (percent of
// the font size), Transparency (0 opaque .. 100 invisible), AntiAliased, ScaleX/ScaleY (device pixels per
// unit; assigning one rescales what is drawn after), smoothScaling (scaled pictures are interpolated).
// Width/Height: the drawing area in units.
//
// Drawing: FillRectangle, DrawRectangle, ClearRectangle, DrawLine, FillOval, DrawOval, FillRoundRectangle,
// DrawRoundRectangle (arc sizes are the corner ellipse's diameters), DrawPicture (at its own size in
// points, or a source rectangle in the picture's pixels stretched into a destination), DrawObject
// (Object2D.h), DrawText (text, x, baseline y, wrapWidth, condense), TextWidth, TextHeight (one line, or
// a text wrapped at a width), FontAscent.
//
// Rules: a framed rectangle or oval w x h drawn with pen size p covers x .. x + w - 1 with the pen inside
// the frame; a line's pen hangs right of and below its end points, so DrawLine(0, 5, 9, 5) covers pixels
// 0 .. 9 of row 5; text is drawn from its baseline.
//
// Shadows: setShadow(dx, dy, blur, color) has everything drawn after it cast a shadow dx right of and dy
// below it (units at the default scale, unaffected by ScaleX/ScaleY), blurred by a Gaussian of standard
// deviation blur / 2, in color (its transparency included); clearShadow switches it off. It is part of
// the state: RestoreState of a state saved before it switches it off. Each drawing casts its own shadow,
// inside the clip; ClearRectangle, painter() and textPainter() cast none.
//
// Clip(x, y, w, h) answers a child Graphics sharing this one's painter: its origin is (x, y), its drawing
// stays inside the rectangle (and inside this one's clip), it starts with this one's state, and nothing it
// changes reaches this one. It must not outlive the Graphics it came from. ClipToRectangle narrows this
// Graphics' own clip; SaveState/RestoreState keep and bring back the whole state, clip and origin included.
//
// painter() answers the QPainter with this state applied, for drawing this class does not offer (text
// layouts, paths); leave its state as found (bracket changes with save() and restore()). textPainter()
// does the same with the pen in a colour of the caller's, for lines shaped by TextShaping.h.
//
// Cost: state reaches the QPainter lazily, only what differs from what the painter holds, when something
// is drawn; drawing with unchanged state allocates nothing.
#pragma once

#include "Color.h"
#include "FontRequest.h"

#include <QString>
#include <memory>
#include <vector>

class Object2D;
class Picture;
class QPagedPaintDevice;
class QPainter;
class QRectF;
struct GraphicsSurface;
struct ResolvedFont;

class Graphics {
public:
    enum class FontUnits { Default = 0, Pixel = 1, Point = 2, Inch = 3, Millimeter = 4 };

    Graphics(QPainter& painter, double width, double height);
    explicit Graphics(QPagedPaintDevice& device);
    Graphics(Graphics&& other) noexcept;
    Graphics& operator=(Graphics&& other) noexcept;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    double Width() const;
    double Height() const;

    Color DrawingColor() const { return mState.drawingColor; }
    void DrawingColor(Color value) { mState.drawingColor = value; }
    double PenSize() const { return mState.penSize; }
    void PenSize(double value);
    QString FontName() const { return mState.fontName; }
    void FontName(const QString& value);
    double FontSize() const { return mState.fontSize; }
    void FontSize(double value);
    FontUnits FontUnit() const { return mState.fontUnit; }
    void FontUnit(FontUnits value);
    bool Bold() const { return mState.bold; }
    void Bold(bool value);
    bool Italic() const { return mState.italic; }
    void Italic(bool value);
    bool Underline() const { return mState.underline; }
    void Underline(bool value);
    double CharacterSpacing() const { return mState.characterSpacing; }
    void CharacterSpacing(double value);
    double Transparency() const { return mState.transparency; }
    void Transparency(double value);
    bool AntiAliased() const { return mState.antiAliased; }
    void AntiAliased(bool value) { mState.antiAliased = value; }
    double ScaleX() const { return mState.scaleX; }
    void ScaleX(double value);
    double ScaleY() const { return mState.scaleY; }
    void ScaleY(double value);
    bool smoothScaling() const { return mState.smooth; }
    void smoothScaling(bool value) { mState.smooth = value; }
    void setShadow(double offsetX, double offsetY, double blur, Color color);
    void clearShadow() { mState.shadow.on = false; }
    bool hasShadow() const { return mState.shadow.on; }

    void FillRectangle(double x, double y, double width, double height);
    void DrawRectangle(double x, double y, double width, double height);
    // To transparent on a picture; to the widget's background on a widget; to white on a page.
    void ClearRectangle(double x, double y, double width, double height);
    void DrawLine(double x1, double y1, double x2, double y2);
    void FillOval(double x, double y, double width, double height);
    void DrawOval(double x, double y, double width, double height);
    void FillRoundRectangle(
        double x, double y, double width, double height, double arcWidth, double arcHeight);
    void DrawRoundRectangle(
        double x, double y, double width, double height, double arcWidth, double arcHeight);
    void DrawPicture(const Picture& picture, double x, double y);
    void DrawPicture(const Picture& picture,
        double x,
        double y,
        double width,
        double height,
        double sourceX,
        double sourceY,
        double sourceWidth,
        double sourceHeight);
    void DrawObject(const Object2D& object, double x, double y);

    // wrapWidth 0: one line as given (line breaks still start new lines). wrapWidth > 0: wrapped at that
    // width, or with condense one line shortened with an ellipsis to fit it.
    void DrawText(const QString& text, double x, double y, double wrapWidth = 0, bool condense = false);
    double TextWidth(const QString& text);
    // The height of one line: ascent, descent and leading.
    double TextHeight();
    double TextHeight(const QString& text, double wrapWidth);
    double FontAscent();

    Graphics Clip(double x, double y, double width, double height);
    void ClipToRectangle(double x, double y, double width, double height);
    void SaveState();
    void RestoreState();

    QPainter& painter();
    // For text laid out elsewhere (TextShaping.h): the painter with this state applied but its pen in
    // `color`, null when there is nothing to draw on; and a font resolved for what this Graphics draws on.
    QPainter* textPainter(Color color);
    std::shared_ptr<const ResolvedFont> resolvedFont(const FontRequest& request) const;
    void NextPage();
    bool isPdf() const;

private:
    friend class Picture;
    // Lives in a Graphics and in every state it saved; copying it is a few reference counts.
    struct State {
        Color drawingColor = Colors::Black;
        double penSize = 1;
        QString fontName;
        double fontSize = 0;
        FontUnits fontUnit = FontUnits::Default;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        double characterSpacing = 0;
        double transparency = 0;
        bool antiAliased = true;
        bool smooth = true;
        double scaleX = 1;
        double scaleY = 1;
        // Where this Graphics' (0, 0) lies and what it may draw on, in the surface's base units.
        double originX = 0;
        double originY = 0;
        bool hasClip = false;
        double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
        // The font last resolved and what it was asked for; fontCurrent false until it is next needed,
        // when a request like the last one keeps it.
        std::shared_ptr<const ResolvedFont> font;
        FontRequest fontAsked;
        bool fontCurrent = false;
        struct Shadow {
            bool on = false;
            double offsetX = 0, offsetY = 0, blur = 0;
            Color color;
        } shadow;
    };
    enum class Use { Fill, Stroke, Text, Image };

    Graphics(std::shared_ptr<GraphicsSurface> surface, double baseWidth, double baseHeight, State state);
    static std::shared_ptr<GraphicsSurface> surfaceForImage(class QImage& image);
    void restartOnImage(double scaleX, double scaleY);
    void suspend();
    void forgetImage();

    QPainter* prepare(Use use);
    const ResolvedFont& font();
    void fontChanged() { mState.fontCurrent = false; }
    // Sets state's clip to this Graphics' clip narrowed to a rectangle of its units.
    void narrowClip(State& state, double x, double y, double width, double height) const;
    double relativeScaleX() const;
    double relativeScaleY() const;
    // On paper, the part of the page this Graphics may draw on, from top to bottom in its units; false
    // elsewhere (the painter's own clip is not known).
    bool shownRows(double& top, double& bottom) const;
    void fillShape(int shape, double x, double y, double w, double h, double arcW, double arcH);
    void strokeShape(int shape, double x, double y, double w, double h, double arcW, double arcH);
    // With a shadow in force, runs draw on a Graphics over a transparent layer of what bounds (in units;
    // null: all of this Graphics) covers, then draws the layer's shadow and the layer here, and answers
    // true; without one answers false and draws nothing.
    template <typename Draw>
    bool drawShadowed(const QRectF* bounds, Draw&& draw);

    std::shared_ptr<GraphicsSurface> mSurface;
    State mState;
    std::vector<State> mSaved;
    double mBaseWidth = 0;
    double mBaseHeight = 0;
};
