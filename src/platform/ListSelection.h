// The framework's pair of interfaces for selection listeners. A control that has a selection implements
// listSelectionNotifier; an object that wants to hear of its changes implements
// listSelectionNotificationReceiver and is added to the control, which holds it strongly.
#pragma once

#include <memory>

class listSelectionNotificationReceiver {
public:
    virtual ~listSelectionNotificationReceiver() = default;
    virtual void SelectionChanged() = 0;
    virtual void SelectionChanging() = 0;
};

class listSelectionNotifier {
public:
    virtual void AddListSelectionNotificationReceiver(
        const std::shared_ptr<listSelectionNotificationReceiver>& receiver)
        = 0;
    virtual void RemoveListSelectionNotificationReceiver(
        const std::shared_ptr<listSelectionNotificationReceiver>& receiver)
        = 0;

protected:
    ~listSelectionNotifier() = default;
};
