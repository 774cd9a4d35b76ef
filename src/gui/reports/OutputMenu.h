#pragma once

#include "Reports.h"

#include <QObject>

#include <functional>

class WindowLayoutRun;
class FileFolders;
class OrderDocument;
class Settings;
class QWidget;
class THowView;

// The commands of the menu "Вывод".
class OutputMenu : public QObject
{
    Q_OBJECT

public:
    // settings: the window's, which the page "Раскрой" of "Настройки" keeps;
    // referenceFolder: the folder whose stock a layout is recorded into.
    OutputMenu(QWidget *window, const OrderDocument &document, FileFolders &folders, const Settings &settings,
               const std::function<QString()> &referenceFolder);

    void PartsList(); // "Просмотр"
    void Statistics(); // "Статистика"
    void Boxes(); // "Короба"
    void Markups(); // "Наценки"
    void Labels(); // "Этикетки": one label per piece of every panel
    void CuttingDiagrams(); // "Карты раскроя"

Q_SIGNALS:
    // A report was saved as PDF: where, for the status bar.
    void fileWritten(const QString &note);

private:
    // Asks "Выводить стоимости?" when asked to; shows the warning or the preview.
    void Run(Reports::Kind kind, Reports::Options options);
    // The statistics and boxes reports: the warning for an empty order, or
    // the question about prices and then the report.
    void AskPricesAndRun(Reports::Kind kind, const QString &emptyOrder);
    Reports::Options Options() const;

    QWidget *m_window;
    const OrderDocument &m_document;
    THowView *m_options;
    FileFolders &m_folders;
    WindowLayoutRun *m_cutting;
};
