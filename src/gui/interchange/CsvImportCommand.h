#pragma once

#include <QObject>

class FileFolders;
class OrderDocument;
class OrderHistory;
class QWidget;

// "Файл" → "Импорт" → "Из CSV…": a spreadsheet's cut list added to the open
// order as one step of the undo history. Rows the catalogue cannot place are
// listed at once, and the user chooses to take the others or nothing.
class CsvImportCommand : public QObject
{
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("Импорт из CSV");
    static inline const QString Filter = QStringLiteral("Таблица CSV (*.csv);;Все файлы (*)");
    static inline const QString Heading = QStringLiteral("Строки, которые нельзя импортировать:");
    static inline const QString FileHeading = QStringLiteral("Файл не импортирован:");
    static inline const QString TakeOthers = QStringLiteral("Импортировать остальные строки (%1)?");
    static inline const QString TakeOthersButton = QStringLiteral("Импортировать остальные");

    CsvImportCommand(QWidget *window, OrderDocument &document, OrderHistory &history, FileFolders &folders);

    void Run();
    // The file chosen: true when panels went into the order.
    bool ImportFile(const QString &path);

Q_SIGNALS:
    // For the status bar.
    void imported(const QString &note);

private:
    QWidget *m_window;
    OrderDocument &m_document;
    OrderHistory &m_history;
    FileFolders &m_folders;
};
