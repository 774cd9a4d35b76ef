#pragma once

#include <QObject>

class FileFolders;
class OrderDocument;
class QWidget;
class ReopenMenu;
struct OpenResult;

// The commands of the menu "Файл" that start, open and save orders, and
// the close-the-order step that every directory change runs first.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    static inline const QString SaveFilter = QStringLiteral("Ральвекс 3 (*.zk3)");
    static inline const QString ReopenFailed = QStringLiteral("Ошибка открытия файла!");
    static inline const QString SaveChanges = QStringLiteral("Сохранить изменения в заказе?");
    static inline const QString ReplaceOtherFile =
        QStringLiteral("Файл «%1» - не файл заказа. Записать заказ на его место?");
    static inline const QString ChangedOnDisk =
        QStringLiteral("Заказ «%1» изменен на диске после открытия. Перезаписать?");

    FileCommands(QWidget *window, OrderDocument &document, ReopenMenu &reopen, FileFolders &folders);

    void New();
    void Open();
    // Opens a file chosen outside the open dialog (the command line).
    void OpenChosen(const QString &path);
    void Reopen(const QString &path);
    // Before the order is dropped: unsaved changes are offered for saving
    // with the question given (Да, Нет, Отмена). True when the caller may
    // drop the order: it was saved, or the user chose not to keep it.
    bool MayDropOrder(const QString &question);
    // True when the order was written.
    bool Save();
    bool SaveAs();
    // Asks, saves and empties the order before a directory may change; true
    // when the caller may go on.
    bool CloseOrderBeforeEdit();

Q_SIGNALS:
    // An order was opened or saved: the reopen list and the window's state
    // are worth writing now, not only at exit.
    void orderFileUsed();

private:
    // Shows what went wrong; true when the order opened.
    bool Report(const QString &path, const OpenResult &result, bool fromReopenList);
    void OpenFile(const QString &path);
    bool Write(const QString &path);

    QWidget *m_window;
    OrderDocument &m_document;
    ReopenMenu &m_reopen;
    FileFolders &m_folders;
};
