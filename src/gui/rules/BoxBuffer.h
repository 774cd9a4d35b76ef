#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;

// The box buffer under the box fields: box lines and their toolbar.
class BoxBuffer : public QWidget
{
    Q_OBJECT

public:
    static inline const QString Filter = QStringLiteral("Файлы коробов (*.box)");

    explicit BoxBuffer(QWidget *parent = nullptr);

    QStringList Lines() const;
    void SetLines(const QStringList &lines);
    void Append(const QString &line);
    int CurrentRow() const;
    void SetLine(int row, const QString &line);
    void RemoveLine(int row);

Q_SIGNALS:
    void putRequested();
    void overwriteRequested();
    void deleteRequested();
    void clearRequested();
    void saveRequested();
    void openRequested();
    void unfoldRequested();
    void lineActivated(int row);

private:
    QListWidget *m_list;
};
