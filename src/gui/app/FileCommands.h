#pragma once

#include <QObject>

class TMain;
struct OpenResult;

// The commands of the menu "Файл" that start, open and save orders.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    static inline const QString OpenFilter = QStringLiteral("Ральвекс 3 (*.zk3);;Ральвекс 1 (*.zak)");
    static inline const QString SaveFilter = QStringLiteral("Ральвекс 3 (*.zk3)");
    static inline const QString ReopenFailed = QStringLiteral("Ошибка открытия файла!");

    explicit FileCommands(TMain &main);

    void New();
    void Open();
    // Opens a file chosen outside the open dialog (the command line).
    void OpenChosen(const QString &path);
    void Reopen(const QString &path);
    // True when the order was written.
    bool Save();
    bool SaveAs();

private:
    // Shows what went wrong; true when the order opened.
    bool Report(const QString &path, const OpenResult &result, bool fromReopenList);
    void Finish();
    bool Write(const QString &path);

    TMain &m_main;
};
