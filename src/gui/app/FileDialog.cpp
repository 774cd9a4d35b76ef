#include "FileDialog.h"

#include "MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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

QString FileDialog::GetSavePath(QWidget *parent, const QString &caption, const QString &filter,
                                const QString &extension)
{
    QString path = GetSaveFileName(parent, caption, filter);
    if (path.isEmpty() || QFileInfo(path).fileName().toLower().contains(extension))
        return path;
    path += extension;
    // The dialog asked about the name as typed, not about this one.
    if (QFileInfo::exists(path)
        && MessageBox::Question(parent,
                                QStringLiteral("Файл %1 уже существует. Заменить его?").arg(QDir::toNativeSeparators(path)),
                                QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return {};
    return path;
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
