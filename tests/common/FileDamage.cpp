/*
 * Damages SQLite files at chosen places. The helpers ask the open database for its page size and
 * root pages and turn these into byte offsets; the damage functions then change a byte array in
 * memory, and applyTo() writes it back. SQLite stores its numbers big-endian, hence the
 * conversions.
 */
#include "FileDamage.h"

#include "TempDatabase.h"

#include <QFile>
#include <QtEndian>

namespace {

int pageSize(TempDatabase &db)
{
    return db.scalar(QStringLiteral("PRAGMA page_size")).toInt();
}

int rootPage(TempDatabase &db, const QString &name)
{
    return db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {name})
        .toInt();
}

// The byte offset of a page's b-tree header (page 1 starts with the file header).
qsizetype pageHeader(int page, int pageSize)
{
    // With pages of 4096 bytes, page 3 gives 8192 and page 1 gives 100.
    return qsizetype(page - 1) * pageSize + (page == 1 ? 100 : 0);
}

// The first leaf of the lines' index: the left child of the first cell of its interior root.
int firstIndexLeaf(TempDatabase &db, const QByteArray &bytes)
{
    const int size = pageSize(db);
    const int root = rootPage(db, QStringLiteral("Pga_Giften.Index_Pga_Giften"));
    const qsizetype header = pageHeader(root, size);
    // 0x02 marks an interior index page; with any other type the root is taken to be the leaf
    // itself.
    if (bytes[header] != char(0x02))
        return root;
    // An interior page's header is 12 bytes long and the cell offsets follow it. They count from
    // the start of the page, not from the header, and a cell begins with its left child's page
    // number. This goes down one level, so the index may have two levels at most.
    const quint16 cell = qFromBigEndian<quint16>(bytes.constData() + header + 12);
    return int(qFromBigEndian<quint32>(bytes.constData() + qsizetype(root - 1) * size + cell));
}

} // namespace

// A file that cannot be opened gives an empty array; storedBytesOf() relies on that when there is
// no WAL.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray storedBytesOf(const QString &file)
{
    return bytesOf(file) + bytesOf(file + QStringLiteral("-wal"));
}

void writeBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void LinePageDamage::noiseOverTablePage(TempDatabase &db, QByteArray &bytes)
{
    const int page = rootPage(db, QStringLiteral("Pga_Giften"));
    const int size = pageSize(db);
    // The pattern is the same on each run. Its first byte, 0xA5, is no valid b-tree page type.
    for (int i = 0; i < size; ++i)
        bytes[qsizetype(page - 1) * size + i] = char(0xA5 ^ (i * 7));
}

void LinePageDamage::halveIndexLeaf(TempDatabase &db, QByteArray &bytes)
{
    const qsizetype header = pageHeader(firstIndexLeaf(db, bytes), pageSize(db));
    const quint16 cells = qFromBigEndian<quint16>(bytes.constData() + header + 3);
    // Only the count changes, for instance from 101 to 50; the keys themselves stay on the page.
    qToBigEndian<quint16>(cells / 2, bytes.data() + header + 3);
}

void LinePageDamage::freelistOnIndexLeaf(TempDatabase &db, QByteArray &bytes)
{
    // Bytes 32 to 35 of the file header hold the first free-list page, bytes 36 to 39 the number
    // of free pages.
    qToBigEndian<quint32>(quint32(firstIndexLeaf(db, bytes)), bytes.data() + 32);
    qToBigEndian<quint32>(1, bytes.data() + 36);
}

qsizetype linePagesStart(TempDatabase &db)
{
    // If the highest root page is 9, this is 9 * 4096 = 36864, where page 10 starts.
    return db.scalar(QStringLiteral("SELECT max(rootpage) FROM sqlite_master")).toLongLong()
           * pageSize(db);
}

void flipRandomBits(QByteArray &bytes, qsizetype from, int count, std::mt19937 &random)
{
    std::uniform_int_distribution<qsizetype> bits(from * 8, bytes.size() * 8 - 1);
    for (int i = 0; i < count; ++i) {
        const qsizetype bit = bits(random);
        // Bit 83 is bit 3 of byte 10. A bit drawn twice is flipped back.
        bytes[bit / 8] = char(bytes[bit / 8] ^ (1 << (bit % 8)));
    }
}

const std::vector<FileDamage> &FileDamage::all()
{
    static const std::vector<FileDamage> damages = {
        {"Empty", [](TempDatabase &, QByteArray &b) { b.clear(); },
         "Database van alias ZYL08 niet te openen\n%1 is leeg: file is not a database"},
        {"Truncated", [](TempDatabase &, QByteArray &b) { b.truncate(b.size() / 2 + 100); },
         "Database van alias ZYL08 niet te openen\ndatabase disk image is malformed"},
        {"GarbageHeader", [](TempDatabase &, QByteArray &b) { b.replace(0, 16, "Geen database!!"); },
         "Database van alias ZYL08 niet te openen\nfile is not a database"},
        {"DamagedPage", LinePageDamage::noiseOverTablePage,
         "Database van alias ZYL08 niet te openen\ndatabase disk image is malformed: "
         "*** in database main *** Page 4: btreeInitPage() returns error code 11"},
    };
    return damages;
}

QByteArray FileDamage::applyTo(TempDatabase &db, Journal journal) const
{
    const bool wal = journal == Journal::Wal;
    db.exec(wal ? QStringLiteral("PRAGMA journal_mode=WAL")
                : QStringLiteral("PRAGMA journal_mode=DELETE"));
    if (wal)
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QByteArray bytes = bytesOf(db.file());
    // Needs the connection still open, as the damage may ask it for page numbers; closing
    // therefore comes after.
    damage(db, bytes);
    if (wal)
        db.raw().close();
    writeBytes(db.file(), bytes);
    return bytes;
}
