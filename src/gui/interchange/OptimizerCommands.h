#pragma once

#include <QObject>

class OrderDocument;
class QAction;
class QWidget;
class Settings;
class TToZarpel;

// The commands that meet the cutting optimizer: "Экспорт" → "В "2D-Zarpel""
// and "Связь с "2D-Zarpel"", and the check that decides whether the export
// can run.
class OptimizerCommands : public QObject
{
    Q_OBJECT

public:
    static inline const QString ReduceQuestion =
        QStringLiteral("Занижать размеры детали под торцовки?\nЗанижения будут взяты из 2D-Zarpel.");
    static inline const QString StartQuestion = QStringLiteral("Экспортирование закончено, запустить \"2D-Zarpel\"?");
    static inline const QString ProgramNotFound = QStringLiteral("Файл запуска 2D-Zarpel не найден!");

    // exportAction is the export command, enabled while the tables can be read.
    OptimizerCommands(QWidget *window, const OrderDocument &document, Settings &settings, QAction *exportAction);

    TToZarpel *Dialog() const { return m_dialog; }

    // Enables the export exactly when both folders hold readable tables;
    // says nothing either way.
    void EnableExportIfReadable();
    void ExportToOptimizer();
    // The folders of the optimizer's tables, "Связь с "2D-Zarpel"".
    void EditOptimizerLink();

Q_SIGNALS:
    // The table was written: where, for the status bar.
    void fileWritten(const QString &note);

private:
    void StartOptimizer();

    QWidget *m_window;
    const OrderDocument &m_document;
    QAction *m_exportAction;
    TToZarpel *m_dialog;
};
