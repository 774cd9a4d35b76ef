#pragma once

#include <QDialog>

class QLineEdit;

// "Путь к справочникам": the folder of the reference directories as the user
// types it (relative to the program's data folder, or absolute).
class TPathToSpr : public QDialog
{
    Q_OBJECT

public:
    explicit TPathToSpr(QWidget *parent = nullptr);

    QString FolderText() const;
    void SetFolderText(const QString &text);

private:
    void ChooseFolder();

    QLineEdit *m_folder;
};
