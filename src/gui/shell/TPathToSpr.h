#pragma once

#include <QDialog>

class QLineEdit;

// "Путь к справочникам": the folder of the reference directories as the user
// types it (relative to the program's data folder, or absolute).
class TPathToSpr : public QDialog
{
    Q_OBJECT

public:
    // baseFolder: where a relative folder text starts (the program's data folder).
    explicit TPathToSpr(const QString &baseFolder, QWidget *parent = nullptr);

    QString FolderText() const;
    void SetFolderText(const QString &text);

private:
    void ChooseFolder();

    QString m_baseFolder;
    QLineEdit *m_folder;
};
