#include "HostReport.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const QString reportConnection = QStringLiteral("giften-host-report");

QString amount(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
}

} // namespace

void HostReport::print(const QString &databaseFile, QTextStream &out)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), reportConnection);
        db.setDatabaseName(databaseFile);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral(
            "SELECT b.ID, b.CORRESP_NAAM, b.FISCAAL_PARTNER, "
            "(SELECT count(*) FROM Pga_Giften g WHERE g.ID = b.ID), "
            "t.NORM_GIFTEN, t.GIFTEN_PU, t.GIFTEN_AANDEELPAR, t.DR_GIFTEN, "
            "(SELECT PGA_GIFTEN FROM B_Totalen e WHERE e.ID = b.ID) "
            "FROM Belplichtige b LEFT JOIN Tot_Pga t ON t.ID = b.ID ORDER BY b.ID"));
        out << "ID  Naam                 Partner  Regels  Normaal   Periodiek  Aandeel %"
               "  Drempel   PGA_GIFTEN\n";
        while (q.next()) {
            out << QString::number(q.value(0).toInt()).leftJustified(4)
                << q.value(1).toString().leftJustified(21) << q.value(2).toString().leftJustified(9)
                << QString::number(q.value(3).toInt()).leftJustified(8)
                << amount(q.value(4)).leftJustified(10) << amount(q.value(5)).leftJustified(11)
                << amount(q.value(6)).leftJustified(11) << amount(q.value(7)).leftJustified(10)
                << amount(q.value(8)) << "\n";
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(reportConnection);
}
