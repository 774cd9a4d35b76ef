#pragma once

#include "core/base/OwningList.h"
#include "core/base/Status.h"

#include <QString>

// An edge banding: an edge type in one colour, priced per running metre.
struct TMyTorec
{
    QString NTorec;
    QString NShem;
    int Width = 0; // thickness in millimetres; only the cut size reads it
    double Price = 0.0;

    // The directory's "no banding" entry has neither thickness nor price.
    bool Banded() const { return Width > 0 || Price > 0.0; }
    // "type|colour", the name under which orders store the edge banding.
    QString Key() const { return NTorec + u'|' + NShem; }
    // Key() == key, without building the key.
    bool HasKey(QStringView key) const
    {
        return key.size() == NTorec.size() + 1 + NShem.size() && key.startsWith(NTorec) && key[NTorec.size()] == u'|'
               && key.endsWith(NShem);
    }
};

// The edge bandings directory, "Torec.txt": type`colour`thickness`price.
class TTorecList : public OwningList<TMyTorec>
{
public:
    [[nodiscard]] Status Load(const QString &path);
    [[nodiscard]] Status Save(const QString &path) const;

    void Put(const TMyTorec &torec);
    TMyTorec *FindEdge(const QString &key);
    const TMyTorec *FindEdge(const QString &key) const;
};
