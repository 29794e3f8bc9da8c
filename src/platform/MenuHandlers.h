// Menu handlers by item name, as controls, windows and the application keep them (DesktopMenuBar.h):
// names compare without regard to case, and adding a name again replaces its handler.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class MenuHandlers {
public:
    void add(const QString& name, std::function<bool()> handler)
    {
        for (auto& [itemName, existing] : mHandlers) {
            if (itemName.compare(name, Qt::CaseInsensitive) == 0) {
                existing = std::move(handler);
                return;
            }
        }
        mHandlers.emplace_back(name, std::move(handler));
    }

    // The handler of that name, or null.
    const std::function<bool()>* find(const QString& name) const
    {
        for (const auto& [itemName, handler] : mHandlers) {
            if (handler && itemName.compare(name, Qt::CaseInsensitive) == 0)
                return &handler;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<QString, std::function<bool()>>> mHandlers;
};
