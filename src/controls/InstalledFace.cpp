#include "controls/InstalledFace.h"

#include <QFontDatabase>

namespace {

// As Qt's font matching finds a family: by its name in any case, with at least one style.
bool installed(const QString &family)
{
    return !QFontDatabase::styles(family).isEmpty();
}

} // namespace

InstalledFace::InstalledFace(const QString &family, const QStringList &standIns,
                             QFont::StyleHint hint)
    : m_hint(hint)
{
    for (const QString &name : QStringList{family} + standIns)
        if (installed(name))
            m_families.append(name);
    if (m_families.isEmpty()) {
        QFont::insertSubstitutions(family, standIns);
        m_families.append(family);
    }
}

QFont InstalledFace::font(int pixelHeight, bool bold) const
{
    QFont font(m_families.first());
    font.setFamilies(m_families);
    font.setStyleHint(m_hint);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
