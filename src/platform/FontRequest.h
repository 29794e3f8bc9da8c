// A font as asked for by name, size and style, before it is resolved for a device (TextShaping.h).
#pragma once

#include <QString>

struct FontRequest {
    QString family; // an installed family; empty for the application font's
    double size = 0; // units; 0 or less for the application font's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double spacing = 0; // units added after each character
    bool operator==(const FontRequest&) const = default;
};
