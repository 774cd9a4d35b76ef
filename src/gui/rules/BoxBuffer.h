#pragma once

#include <QWidget>

class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QMenu;

// The box buffer under the box fields: box lines and their toolbar. A line
// goes into the box fields with a double-click, Enter or Space; its menu
// offers the toolbar's commands.
class BoxBuffer : public QWidget
{
    Q_OBJECT

public:
    static inline const QString Filter = QStringLiteral("Файлы коробов (*.box)");

    explicit BoxBuffer(QWidget *parent = nullptr);

    QStringList Lines() const;
    // The text of one line; empty beyond the last.
    QString Line(int row) const;
    // Lines read from a box file remember the file and their line there,
    // until they are overwritten, so that a message about one can name them.
    void SetLines(const QStringList &lines, const QString &fileName = QString());
    // "file «NAME», line N" for a line as read from a file; empty otherwise.
    QString Origin(int row) const;
    void Append(const QString &line);
    int CurrentRow() const;
    void SetLine(int row, const QString &line);
    void RemoveLine(int row);
    // True while the buffer holds boxes that no box file has: put or
    // overwritten since it was last saved or opened.
    bool HasUnsavedBoxes() const;
    void MarkSaved() { m_unsaved = false; }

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
    QMenu *BuildMenu();
    QHBoxLayout *BuildButtons(QMenu *menu);

    QListWidget *m_list;
    bool m_unsaved = false;
};
