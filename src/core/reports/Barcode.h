#pragma once

#include <QList>
#include <QString>

// A one-row barcode as its dark bars, each a run of modules (the narrowest
// bar's width) from the left edge of the symbol, quiet zones not included.
struct Barcode
{
    struct Bar
    {
        int start = 0;
        int width = 0;
    };
    QList<Bar> bars;
    int modules = 0; // the symbol's whole width

    bool IsEmpty() const { return bars.isEmpty(); }

    // Code 128, encoded by the Zint library; empty when the text cannot be encoded.
    static Barcode Code128(const QString &text);
};
