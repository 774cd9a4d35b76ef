#pragma once

#include <QString>

#include <functional>

// Directory records are referred to by the order's panels, so a directory
// may only be rebuilt while the order is empty. Before an editor opens, the
// user is asked to let the order be saved and closed.
struct CloseOrderStep
{
    static inline const QString Question =
        QStringLiteral("Перед изменением справочника необходимо закрыть заказ; заказ будет сохранен, продолжить?");

    std::function<int()> panelCount;
    std::function<bool(const QString &question)> confirm;
    // Saves the order; false when the user cancelled or the save failed.
    std::function<bool()> save;
    // Empties the order and makes it untitled.
    std::function<void()> closeOrder;

    // True when the caller may go on.
    bool Run() const;
};
