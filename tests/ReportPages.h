#pragma once

#include "gui/reports/BandReport.h"

#include <QBuffer>
#include <QPdfWriter>

// The pages of a report as the PDF lays them out: with the PDF writer's
// metrics, at its resolution. The writer lives as long as the test, for the
// pages' texts keep it for their metrics.
inline QList<BandReport::Page> PdfPages(const BandReport::Layout &layout, QString *refusal = nullptr)
{
    static QBuffer buffer;
    static QPdfWriter *pdf = [] {
        buffer.open(QIODevice::WriteOnly);
        auto *writer = new QPdfWriter(&buffer);
        writer->setResolution(600);
        return writer;
    }();
    return BandReport::Paginate(layout, pdf, refusal);
}
