#include "TMyPaz.h"

#include "NumberText.h"
#include "TextFile.h"

Status TMyPaz::Load(const QString &path)
{
    QStringList lines;
    const Status status = TextFile::ReadLines(path, &lines);
    if (!status)
        return status;
    double price = 0.0;
    if (lines.isEmpty() || !NumberText::ToDouble(lines.first(), &price))
        price = 0.0;
    Price = price;
    return Status::Ok();
}

Status TMyPaz::Save(const QString &path) const
{
    return TextFile::WriteLines(path, {NumberText::FromDouble(Price)});
}
