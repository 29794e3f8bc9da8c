// The framework's colour: &hAARRGGBB where AA is transparency (00 opaque, FF fully transparent).
// &hFFFFFFFF is a real value; the grid reads it as "unset". Converts to QColor only where it is drawn.
#pragma once

#include <QtGlobal>

class QColor;
class QString;

class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(quint32 argb)
        : mValue(argb)
    {
    }

    // Components 0-255; alpha is transparency (0 opaque).
    static Color RGB(int red, int green, int blue, int alpha = 0);
    // Hue, saturation and value 0-1; alpha is transparency 0-255.
    static Color HSV(double hue, double saturation, double value, int alpha = 0);
    static Color fromQColor(const QColor& color);
    // True when the application is shown in a dark appearance: its palette's window colour is darker than
    // its window text.
    static bool IsDarkMode();
    // The system's colour picker, starting at value with the prompt as its title (alpha offered when
    // useAlpha): True with the chosen colour in value, False with value untouched when the user cancels.
    // Defined with its test seam in ColorDialog.h.
    static bool SelectedFromDialog(Color& value, const QString& prompt, bool useAlpha = false);

    constexpr quint32 value() const { return mValue; }
    int Red() const { return (mValue >> 16) & 0xFF; }
    int Green() const { return (mValue >> 8) & 0xFF; }
    int Blue() const { return mValue & 0xFF; }
    int Alpha() const { return (mValue >> 24) & 0xFF; }
    double Hue() const;
    double Saturation() const;
    double Value() const;

    QColor toQColor() const;

    constexpr bool operator==(const Color&) const = default;

private:
    quint32 mValue = 0;
};

namespace Colors {
inline constexpr Color Unset { 0xFFFFFFFFu };
inline constexpr Color Black { 0x00000000u };
inline constexpr Color White { 0x00FFFFFFu };
} // namespace Colors
