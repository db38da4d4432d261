#pragma once

#include <QFont>
#include <QStringList>

// A typeface of the design with the faces that stand in for it, in order, where it is not
// installed. Its fonts name the installed ones of these: for a name it does not have, Qt
// works out the system's list of fallback fonts (a sort of every installed font) before it
// tries the stand-ins, and once more for the stand-in it takes, each list costing about as
// much as loading a font. Where none is installed, the fonts name the design's face with the
// stand-ins as Qt's substitutes for it, and Qt takes the nearest face it finds.
class InstalledFace
{
public:
    InstalledFace(const QString &family, const QStringList &standIns, QFont::StyleHint hint);

    QFont font(int pixelHeight, bool bold) const;
    const QStringList &families() const { return m_families; }

private:
    QStringList m_families;
    QFont::StyleHint m_hint;
};
