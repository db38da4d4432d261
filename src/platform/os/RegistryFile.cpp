/*
 * Serves the registry calls from a parsed RegFile. openKey takes the hive of the current snapshot
 * or loads the file, and copies the key's values, so later reads need neither. Snapshots nest
 * through snapshotHive and must end in reverse order.
 */
#include "platform/os/ERegistryException.h"
#include "platform/os/RegFile.h"
#include "platform/os/Registry.h"

struct Registry::OpenKey
{
    RegFile::Values values;
};

namespace {

const RegFile *snapshotHive = nullptr;

} // namespace

struct Registry::Snapshot::Hive
{
    RegFile file;
    // The hive in force before this snapshot, null for the outermost; the destructor puts it back.
    const RegFile *outer;
};

Registry::Snapshot::Snapshot()
    : m_hive(std::make_unique<Hive>(Hive{RegFile::load(RegFile::location()), snapshotHive}))
{
    snapshotHive = &m_hive->file;
}

Registry::Snapshot::~Snapshot()
{
    snapshotHive = m_hive->outer;
}

Registry::Registry() = default;

Registry::~Registry() = default;

bool Registry::openKey(const QString &key)
{
    // A failed open must not leave the earlier key readable.
    closeKey();
    const RegFile loaded = snapshotHive ? RegFile() : RegFile::load(RegFile::location());
    const RegFile &hive = snapshotHive ? *snapshotHive : loaded;
    if (const RegFile::Values *values = hive.key(key))
        m_key = std::make_unique<OpenKey>(OpenKey{*values});
    return m_key != nullptr;
}

bool Registry::valueExists(const QString &valueName) const
{
    return m_key && m_key->values.contains(valueName.toLower());
}

qint32 Registry::readInteger(const QString &valueName) const
{
    const RegValue value = m_key ? m_key->values.value(valueName.toLower()) : RegValue();
    // Read into a four-byte buffer as the registry does: longer data fails before the type
    // is looked at.
    if (value.data.size() > 4)
        throw ERegistryException::failedToGetData(valueName);
    if (value.type != RegValue::DWord)
        throw ERegistryException::invalidDataType(valueName);
    quint32 number = 0;
    // The data is little-endian, so the highest byte comes first: 2C 01 00 00 gives 1 after i = 1,
    // then (1 << 8) | 0x2C = 300.
    for (qsizetype i = value.data.size() - 1; i >= 0; --i)
        number = (number << 8) | static_cast<quint8>(value.data[i]);
    return static_cast<qint32>(number);
}

void Registry::closeKey()
{
    m_key.reset();
}
