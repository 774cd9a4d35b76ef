#pragma once

#include "CutStage.h"
#include "CuttingRequest.h"

#include <QList>
#include <QStringList>

// A piece on a sheet, in millimetres from the sheet's corner: x along the
// sheet's length, y across it; the piece covers [x, x + length) × [y, y + width)
// with its length and width as it lies.
struct PlacedPiece
{
    int line = 0; // in its group's cut list
    int copy = 0; // which piece of the line, from 0
    int x = 0;
    int y = 0;
    int length = 0;
    int width = 0;
    bool turned = false;
};

// A saw cut: a band one kerf wide from (x, y), running `length` along the
// sheet's length (`along`) or across it, at its `CutStage`. The first-stage
// cuts are numbered from 1 in the order the saw makes them.
struct PlanCut
{
    int stage = 0;
    int number = 0;
    bool along = true;
    int x = 0;
    int y = 0;
    int length = 0;
};

struct PlanRect
{
    int x = 0;
    int y = 0;
    int length = 0;
    int width = 0;
};

struct PlanSheet
{
    int stock = 0; // of the job's sheets
    int length = 0;
    int width = 0;
    QList<PlacedPiece> pieces; // in the order the saw frees them
    QList<PlanCut> cuts; // in the order the saw makes them
    QList<PlanRect> offcuts; // the leftovers worth keeping

    qint64 PieceArea() const;
    qint64 Area() const { return static_cast<qint64>(length) * width; }
    // The sheet with the lines of its cuts: a trim narrower than the kerf
    // has its line past the near edges.
    PlanRect Extent() const;
};

// One material's layout and its figures.
struct MaterialPlan
{
    CuttingJob job;
    QList<PlanSheet> sheets;
    // Why nothing is laid out for the material (a piece larger than its
    // sheets, too few sheets in stock); empty when it is.
    QStringList problems;

    qint64 PieceArea() const;
    qint64 SheetArea() const;
    // The pieces' area over the sheets', in per cent.
    double Yield() const;
    int Cuts() const;
    qint64 CutLength() const; // millimetres
    QList<PlanRect> Offcuts() const;
};

struct CuttingPlan
{
    QList<MaterialPlan> materials;
    int kerf = 0; // of the saw that cuts it, which tells where a part begins after a cut
    bool cancelled = false;
    bool timedOut = false; // the clock stopped the search before its work was done

    QStringList Problems() const;
    int SheetCount() const;
    // The materials the sheet directory names no sheet for that the plan
    // cuts from the default sheet, or leaves out with it theirs to take, in
    // one warning; empty when there are none (offcuts took them all).
    QString DefaultSheetWarning() const;
};
