#include "DbfHooks.h"

#include <QFileInfo>

#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <unistd.h>

namespace DbfHooks {

namespace {

// Finds "name" in its folder ignoring letter case when it is not there as
// written; of several spellings, the first in name order, as a sorted
// listing gives it. The folder is walked with readdir: shapelib asks for
// each table's ".cpg" in two spellings, mostly absent, and a listing
// through the toolkit would look up every entry of the optimizer's folder.
QByteArray ResolveCase(const char *filename)
{
    if (::access(filename, F_OK) == 0)
        return QByteArray(filename);
    const QFileInfo info(QFile::decodeName(filename));
    const QString wanted = info.fileName();
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return QByteArray(filename);
    QByteArray found;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_type == DT_DIR)
            continue;
        const QByteArray name(entry->d_name);
        if ((found.isEmpty() || name < found) && QFile::decodeName(name).compare(wanted, Qt::CaseInsensitive) == 0)
            found = name;
    }
    ::closedir(dir);
    return found.isEmpty() ? QByteArray(filename) : folder + '/' + found;
}

SAFile DiskOpen(const char *filename, const char *access)
{
    return reinterpret_cast<SAFile>(std::fopen(ResolveCase(filename).constData(), access));
}

SAOffset DiskRead(void *p, SAOffset size, SAOffset count, SAFile file)
{
    return std::fread(p, size, count, reinterpret_cast<FILE *>(file));
}

SAOffset DiskWrite(void *p, SAOffset size, SAOffset count, SAFile file)
{
    return std::fwrite(p, size, count, reinterpret_cast<FILE *>(file));
}

SAOffset DiskSeek(SAFile file, SAOffset offset, int whence)
{
    return SAOffset(std::fseek(reinterpret_cast<FILE *>(file), long(offset), whence));
}

SAOffset DiskTell(SAFile file)
{
    return SAOffset(std::ftell(reinterpret_cast<FILE *>(file)));
}

int DiskFlush(SAFile file)
{
    return std::fflush(reinterpret_cast<FILE *>(file));
}

int DiskClose(SAFile file)
{
    return std::fclose(reinterpret_cast<FILE *>(file));
}

int DiskRemove(const char *filename)
{
    return std::remove(ResolveCase(filename).constData());
}

void Silent(const char *) {}

// dBase numbers always have a decimal point, whatever the machine's locale.
double Atof(const char *text)
{
    return QByteArray(text).trimmed().toDouble();
}

thread_local MemoryFolder *t_folder = nullptr;

struct MemoryHandle
{
    QByteArray *data;
    qint64 position = 0;
};

MemoryHandle *Mem(SAFile file)
{
    return reinterpret_cast<MemoryHandle *>(file);
}

SAFile MemoryOpen(const char *filename, const char *access)
{
    const bool create = access[0] == 'w';
    QByteArray *data = t_folder->File(QByteArray(filename), create);
    if (!data)
        return nullptr;
    if (create)
        data->clear();
    return reinterpret_cast<SAFile>(new MemoryHandle{data});
}

SAOffset MemoryRead(void *p, SAOffset size, SAOffset count, SAFile file)
{
    MemoryHandle *h = Mem(file);
    if (size == 0)
        return 0;
    const qint64 available = qMax<qint64>(0, h->data->size() - h->position);
    const qint64 whole = qMin<qint64>(qint64(count), available / qint64(size));
    if (whole == 0)
        return 0;
    std::memcpy(p, h->data->constData() + h->position, size_t(whole) * size);
    h->position += whole * qint64(size);
    return SAOffset(whole);
}

SAOffset MemoryWrite(void *p, SAOffset size, SAOffset count, SAFile file)
{
    MemoryHandle *h = Mem(file);
    const qint64 bytes = qint64(size * count);
    // A table without fields writes their empty list from no buffer at all.
    if (bytes == 0)
        return count;
    const qint64 end = h->position + bytes;
    if (end > h->data->size()) {
        if (end > h->data->capacity())
            h->data->reserve(qMax(end, h->data->capacity() * 2));
        h->data->resize(end);
    }
    std::memcpy(h->data->data() + h->position, p, size_t(bytes));
    h->position = end;
    return count;
}

SAOffset MemorySeek(SAFile file, SAOffset offset, int whence)
{
    MemoryHandle *h = Mem(file);
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? h->position : h->data->size();
    h->position = base + qint64(offset);
    if (h->position > h->data->size())
        h->data->resize(h->position, '\0');
    return 0;
}

SAOffset MemoryTell(SAFile file)
{
    return SAOffset(Mem(file)->position);
}

int MemoryFlush(SAFile)
{
    return 0;
}

int MemoryClose(SAFile file)
{
    delete Mem(file);
    return 0;
}

int MemoryRemove(const char *filename)
{
    t_folder->Remove(QByteArray(filename));
    return 0;
}

void MemoryError(const char *message)
{
    t_folder->SetError(QString::fromLocal8Bit(message));
}

} // namespace

SAHooks CaseInsensitiveFiles()
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = DiskOpen;
    hooks.FRead = DiskRead;
    hooks.FWrite = DiskWrite;
    hooks.FSeek = DiskSeek;
    hooks.FTell = DiskTell;
    hooks.FFlush = DiskFlush;
    hooks.FClose = DiskClose;
    hooks.Remove = DiskRemove;
    hooks.Error = Silent;
    hooks.Atof = Atof;
    return hooks;
}

MemoryFolder::MemoryFolder()
{
    Q_ASSERT(!t_folder);
    t_folder = this;
}

MemoryFolder::~MemoryFolder()
{
    t_folder = nullptr;
}

SAHooks MemoryFolder::Hooks() const
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = MemoryOpen;
    hooks.FRead = MemoryRead;
    hooks.FWrite = MemoryWrite;
    hooks.FSeek = MemorySeek;
    hooks.FTell = MemoryTell;
    hooks.FFlush = MemoryFlush;
    hooks.FClose = MemoryClose;
    hooks.Remove = MemoryRemove;
    hooks.Error = MemoryError;
    hooks.Atof = Atof;
    return hooks;
}

QByteArray *MemoryFolder::File(const QByteArray &name, bool create)
{
    auto found = m_files.find(name);
    if (found == m_files.end()) {
        if (!create)
            return nullptr;
        found = m_files.emplace(name, QByteArray()).first;
    }
    return &found->second;
}

QByteArray MemoryFolder::Take(const QByteArray &name)
{
    const auto found = m_files.find(name);
    if (found == m_files.end())
        return {};
    QByteArray data = std::move(found->second);
    m_files.erase(found);
    return data;
}

} // namespace DbfHooks
