#pragma once

#include <QStringList>

#include <functional>

// How descriptions are composed from the values of a tab: the items to
// output in their order, joined by the separator.
struct DescriptionSetup
{
    QStringList available;
    QStringList output;
    QString separator;
    bool automatic = false;
};

// The two setups, for loose panels and for boxes, kept in the section
// "SettDescr" of the window-state file.
struct DescriptionSettings
{
    static inline const QStringList PanelItems{QStringLiteral("Длина"), QStringLiteral("Ширина"), QStringLiteral("Паз"),
                                               QStringLiteral("Цветовая схема"), QStringLiteral("Количество")};
    static inline const QStringList BoxItems{QStringLiteral("Цветовая схема"), QStringLiteral("Правило"),
                                             QStringLiteral("Высота"),         QStringLiteral("Ширина"),
                                             QStringLiteral("Глубина"),        QStringLiteral("Количество")};

    DescriptionSetup panels;
    DescriptionSetup boxes;
    QString activePage;
};

namespace DescriptionComposer {

// Each output item's value followed by the separator, the last separator cut.
QString Compose(const DescriptionSetup &setup, const std::function<QString(const QString &item)> &valueOf);

} // namespace DescriptionComposer
