#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One line of a cut list: pieces of one size, as the saw cuts them.
struct CutLine
{
    QString name;
    int length = 0;
    int width = 0;
    int count = 0;
    // The number of the line's first piece in the parts list and on the
    // labels; 0 when the source gives none, and the pieces are then named by
    // the label, or by the line's row, and their copy.
    qint64 firstNumber = 0;
    int row = 0;
    // Edge banding on sides 1 to 4 as the labels number them: the two
    // lengths are sides 1 and 4, the two widths sides 3 and 2.
    bool banded[4] = {false, false, false, false};
    // The user's own number for the line when it is not one per piece
    // ("1" for three pieces, "А-7"): kept, the copies after it.
    QString label = {};
    // With several orders laid out together: the input's number from 1,
    // which leads every piece number ("2-17"), and the order's name; 0 and
    // empty for one.
    int input = 0;
    QString order = {};

    // "17"; "1/2" for the second piece of a line labelled "1"; "4/2" for the
    // second piece of row 4 without numbers.
    QString Number(int copy) const;
    // "5", or "5–8": the numbers of all its pieces.
    QString Numbers() const;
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
    // The pieces one layout takes in all: the search holds each of them, and
    // beyond this a list is a slip, not a workshop's order.
    static constexpr qint64 MaxPieces = 2'000'000;
    // Orders laid out together on one set of sheets: a workshop groups a
    // day's or a week's small orders, not hundreds.
    static constexpr qsizetype MaxInputs = 100;

    QList<CutGroup> groups;
    // What the reader found doubtful but kept (numbers two rows share).
    QStringList warnings;

    // The group of that material, made at the end if there is none yet; a
    // list read from a spreadsheet matches the names ignoring letter case,
    // as the reference folder's types are matched, and keeps the first spelling.
    CutGroup &Group(const QString &type, const QString &colour, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    qint64 PieceCount() const;
    // Adds the pieces of another input laid out with these, each material's
    // to its group (names matched ignoring letter case), its lines numbered
    // by the input and named by its order, its warnings by the order too.
    void Add(const CutList &other, int input, const QString &order);
    // Empty, or why the list is more than one layout takes, naming the
    // line at which the pieces pass the limit.
    QString OverLimit() const;

private:
    QHash<QString, qsizetype> m_index; // type and colour, to the group
};
