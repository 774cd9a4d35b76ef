#pragma once

#include <QObject>

class BoxesTab;
class TEditKolPanels;
class TMain;
struct BoxLine;

// The boxes tab's commands: building a box, the rule's composition and
// defaults, and the box buffer with its files.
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

    explicit BoxCommands(TMain &main);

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

private:
    BoxesTab *Tab() const;
    // Builds the tab's box; true when it went into the order. The box choice
    // and the totals follow unless the caller refreshes them itself.
    bool Build(bool refresh = true);
    // False, with the reasons shown, when the box's texts cannot go into a
    // box line.
    bool TextsStorable();
    // "*" in place of a name that clashes in the buffer, if the user agrees.
    bool ResolveClash(QString *key, int exceptRow);

    TMain &m_main;
    TEditKolPanels *m_countDialog;
};
