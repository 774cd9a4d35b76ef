#include "FileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace {
bool s_testMode = false;
QStringList s_answers;
} // namespace

bool FileDialog::TakeAnswer(QString *path)
{
    if (!s_testMode)
        return false;
    *path = s_answers.isEmpty() ? QString() : s_answers.takeFirst();
    return true;
}

QString FileDialog::GetOpenFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    QString path;
    if (TakeAnswer(&path))
        return path;
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString FileDialog::GetSaveFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    QString path;
    if (TakeAnswer(&path))
        return path;
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

void FileDialog::SetTestMode(bool on)
{
    s_testMode = on;
    s_answers.clear();
}

void FileDialog::QueueAnswer(const QString &path)
{
    s_answers.append(path);
}
