#pragma once

#include <QMainWindow>
#include <QString>

class QDataWidgetMapper;
class QLineEdit;
class QSqlTableModel;
class QWidget;

// The gifts window as a Qt developer writes it with Qt's own data-aware classes: the same size,
// menus, three tool-bar actions and three pages (the taxpayer's gift lines in a QTableView on a
// QSqlTableModel, the partner's share through a QDataWidgetMapper, the overview from Tot_Pga),
// on the same SQLite file opened through Qt SQL with WAL and synchronous=FULL. Its close
// submits both models, runs the two recalculation statements and writes the total back.
class PeerWindow : public QMainWindow
{
public:
    PeerWindow(const QString &file, int taxpayer, QSize size);
    ~PeerWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void openDatabase(const QString &file);
    void buildMenus();
    QWidget *buildGiftsPage();
    QWidget *buildSharePage();
    QWidget *buildOverviewPage();
    void fillOverview();
    double shareOfPartner() const;
    bool exec(const QString &sql, const QVariantList &values);

    QString m_connection;
    int m_taxpayer;
    double m_total = 0;
    QSqlTableModel *m_gifts = nullptr;
    QSqlTableModel *m_share = nullptr;
    QDataWidgetMapper *m_shareMapper = nullptr;
    QLineEdit *m_overview[5] = {};
};
