#pragma once

#include <QHash>
#include <QList>
#include <QString>

// One line of a cut list: pieces of one size, as the saw cuts them.
struct CutLine
{
    QString name;
    int length = 0;
    int width = 0;
    int count = 0;
    // The number of the line's first piece in the parts list and on the
    // labels; 0 when the source gives none, and the pieces are then named by
    // the line's row and their copy.
    qint64 firstNumber = 0;
    int row = 0;
    // Edge banding on sides 1 to 4 as the labels number them: the two
    // lengths are sides 1 and 4, the two widths sides 3 and 2.
    bool banded[4] = {false, false, false, false};

    // "17", or "4/2" for the second piece of row 4 without numbers.
    QString Number(int copy) const;
};

// The pieces of one material, which are laid out on that material's sheets.
struct CutGroup
{
    QString type; // material type; empty for rows of a cut list that name none
    QString colour;
    QList<CutLine> lines;

    // "type colour", as the plan and the messages name the material.
    QString Name() const;
    qint64 PieceCount() const;
};

// The pieces to lay out, by material in order of first appearance.
struct CutList
{
    QList<CutGroup> groups;

    // The group of that material, made at the end if there is none yet.
    CutGroup &Group(const QString &type, const QString &colour);
    qint64 PieceCount() const;

private:
    QHash<QString, qsizetype> m_index; // type and colour, to the group
};
