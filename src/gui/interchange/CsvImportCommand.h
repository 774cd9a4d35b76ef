#pragma once

#include "core/interchange/CsvImport.h"

#include <QObject>

class FileFolders;
class OrderDocument;
class OrderHistory;
class Settings;
class QWidget;

// "Файл" → "Импорт" → "Из CSV…": a spreadsheet's cut list added to the open
// order as one step of the undo history. Rows the catalogue cannot place are
// listed at once, and the user chooses to take the others or nothing. A
// list whose header names a required column otherwise is read through the
// columns the user matches, remembered for the next list with that header.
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

    CsvImportCommand(QWidget *window, OrderDocument &document, OrderHistory &history, FileFolders &folders,
                     Settings &settings);

    void Run();
    // The file chosen: true when panels went into the order.
    bool ImportFile(const QString &path);

Q_SIGNALS:
    // For the status bar.
    void imported(const QString &note);

private:
    CsvImport::Reading Read(const QByteArray &bytes, const CsvImport::Columns &columns = {}) const;
    // The list read through the columns matched before, or those the user
    // matches now; false when the user cancels.
    bool MatchColumns(const QByteArray &bytes, CsvImport::Reading *reading);

    QWidget *m_window;
    OrderDocument &m_document;
    OrderHistory &m_history;
    FileFolders &m_folders;
    Settings &m_settings;
};
