// Sizing native-looking scroll bars under GTK. Neither function does anything on this platform, so
// the canvas keeps its own fixed scroll-bar size.
#pragma once

#include <QString>

namespace PlatformSupportTVK {

inline bool isGTK32()
{
    return false;
}

// Leaves width and height as the caller gave them.
inline void GTKSizeTheme(const QString& stylePath, int& width, int& height, bool horizontal)
{
    Q_UNUSED(stylePath);
    Q_UNUSED(width);
    Q_UNUSED(height);
    Q_UNUSED(horizontal);
}

} // namespace PlatformSupportTVK
