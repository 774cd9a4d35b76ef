#pragma once

#include <QObject>

class BoxesTab;
class FileFolders;
class OrderDocument;
class OrderEdit;
class OrderHistory;
class TEditKolPanels;
namespace BoxUnfolding {
class OrderBoxNames;
}
class QWidget;
struct BoxLine;

// The boxes tab's commands: building a box, the rule's composition and
// defaults, and the box buffer with its files. Boxes go into the order
// document through the undo history; unfolding the buffer is one step.
class BoxCommands : public QObject
{
    Q_OBJECT

public:
    static inline const QString NameInBuffer =
        QStringLiteral("Короб с таким названием уже есть в буфере, нажмите Yes для добавления короба с именем по "
                       "умолчанию, NO - для отмены.");
    static inline const QString BufferHeading =
        QStringLiteral("Помещение короба в буфер невозможно по следующим причинам:");
    static inline const QString NothingSelected = QStringLiteral("Ничего не выделено!");
    static inline const QString UnsavedBuffer = QStringLiteral("Короба в буфере не сохранены в файл. ");

    BoxCommands(QWidget *window, OrderDocument &document, OrderHistory &history, BoxesTab &tab, FileFolders &folders);

    void Add();
    void RuleSelected();
    void ApplyDefaults(bool withDimensions);
    void EditCount(int row);

    void Put();
    void Overwrite();
    void DeleteLine();
    void Clear();
    void SaveAs();
    void Open();
    void Unfold();
    // Loads a buffer line into the tab; false (with the message shown) when
    // its numbers cannot be read.
    bool LoadLine(int row);
    // True when the window may close: the buffer holds no box that is in no
    // file, or the user saved them or chose to leave them.
    bool MayCloseWithBuffer();

Q_SIGNALS:
    // A box file was written: where, for the status bar.
    void fileWritten(const QString &note);
    // The tab holds another rule or a box from the buffer, set by the program
    // rather than typed: its description may be due.
    void boxReplaced();

private:
    BoxesTab *Tab() const { return &m_tab; }
    // Builds the tab's box into the step; true when it went in. A refusal is
    // shown over the given window.
    // names, while unfolding, stands in for walks of the order.
    bool Build(OrderEdit &step, QWidget *over, BoxUnfolding::OrderBoxNames *names = nullptr);
    bool Load(int row, QWidget *over, const BoxUnfolding::OrderBoxNames *names = nullptr);
    // False, with the reasons shown, when the box's texts cannot go into a
    // box line.
    bool TextsStorable();
    // "*" in place of a name that clashes in the buffer, if the user agrees.
    bool ResolveClash(QString *key, int exceptRow);
    bool MayDropBuffer(const QString &question);

    QWidget *m_window;
    OrderDocument &m_document;
    OrderHistory &m_history;
    BoxesTab &m_tab;
    TEditKolPanels *m_countDialog;
    FileFolders &m_folders;
    // The box file the buffer was last opened from or saved to: its name is
    // the one to suggest when the buffer is saved again.
    QString m_bufferFile;
};
